// A disk that fills up on demand: a wrapper of the engine's default file system under which,
// while `full` is set, every write to a database file, its log or its journal fails as a
// full disk does. Temporary files are elsewhere and still written. Installed as the
// default for the rest of the process.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testsupport {

class FullDisk {
public:
    // Runs its setup once per process through a static initialiser. It copies the engine's default
    // file system so that every call except opening a file goes straight to it, and registers the
    // copy as the new default. Call it before opening the databases the test wants to fill, since
    // only files opened through this wrapper are affected.
    static void install() {
        static const bool done = [] {
            real() = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs vfs = *real();
            vfs.zName = "tavro-full-disk";
            // Each open file's block holds the File wrapper followed by the real file's own
            // handle, so the size SQLite allocates must cover both.
            vfs.szOsFile = int(sizeof(File)) + real()->szOsFile;
            vfs.xOpen = &open;
            return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
        }();
        (void)done;
    }
    // Process-wide switch, atomic so any thread may flip it while connections are writing; it is
    // read on every write.
    static std::atomic<bool>& full() {
        static std::atomic<bool> f{false};
        return f;
    }

private:
    // `base` must stay the first member so that SQLite's sqlite3_file pointer can be cast to File.
    // The real handle lives directly after the struct, at this + 1.
    struct File {
        sqlite3_file base;
        bool onDisk;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // Zeroes the wrapper, then opens the real file into the space after it. If that fails, or the
    // real file sets no methods, base.pMethods stays null and the wrapper is returned unused.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        File* file = self(f);
        std::memset(file, 0, sizeof(File));
        const int rc = real()->xOpen(real(), name, file->real(), flags, out);
        if (rc != SQLITE_OK || !file->real()->pMethods) return rc;
        // Only the main database, its WAL and its main journal are marked. Temporary files and
        // other journals keep writing while `full` is set.
        file->onDisk =
            (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        // Built on first use and shared by every wrapped file.
        static const sqlite3_io_methods methods = wrapped();
        file->base.pMethods = &methods;
        return rc;
    }
    // Each call goes to the wrapped file's own methods.
    static const sqlite3_io_methods* inner(sqlite3_file* f) { return self(f)->real()->pMethods; }
    static sqlite3_io_methods wrapped() {
        sqlite3_io_methods m{};
        // Version 3 because the shared-memory and memory-map methods are all forwarded.
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) { return inner(f)->xClose(self(f)->real()); };
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return inner(f)->xRead(self(f)->real(), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            // A write fails only when the file is marked and the switch is on. Reads, truncates
            // and syncs still reach the disk.
            if (self(f)->onDisk && full()) return SQLITE_FULL;
            return inner(f)->xWrite(self(f)->real(), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return inner(f)->xTruncate(self(f)->real(), n);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return inner(f)->xSync(self(f)->real(), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return inner(f)->xFileSize(self(f)->real(), n);
        };
        m.xLock = [](sqlite3_file* f, int l) { return inner(f)->xLock(self(f)->real(), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->xUnlock(self(f)->real(), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return inner(f)->xCheckReservedLock(self(f)->real(), r);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return inner(f)->xFileControl(self(f)->real(), op, a);
        };
        m.xSectorSize = [](sqlite3_file* f) { return inner(f)->xSectorSize(self(f)->real()); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->xDeviceCharacteristics(self(f)->real());
        };
        m.xShmMap = [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
            return inner(f)->xShmMap(self(f)->real(), pg, sz, ext, p);
        };
        m.xShmLock = [](sqlite3_file* f, int off, int n, int fl) {
            return inner(f)->xShmLock(self(f)->real(), off, n, fl);
        };
        // Forwarded without a result, since xShmBarrier returns nothing.
        m.xShmBarrier = [](sqlite3_file* f) { inner(f)->xShmBarrier(self(f)->real()); };
        m.xShmUnmap = [](sqlite3_file* f, int del) {
            return inner(f)->xShmUnmap(self(f)->real(), del);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return inner(f)->xFetch(self(f)->real(), o, n, p);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return inner(f)->xUnfetch(self(f)->real(), o, p);
        };
        return m;
    }
};

}  // namespace testsupport
