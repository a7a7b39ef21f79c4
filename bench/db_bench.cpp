// Benchmarks of the database client, each set against a baseline run in the same process:
// the translation of the company list (cold against cached), the first page of a large
// table through the dataset, a full scan through the dataset against the SQLite engine
// used directly, and a list read again against its first reading. main() prints the
// ratios after the runs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "db/database.h"
#include "db/dialect/translator.h"
#include "db/executor.h"
#include "db/query.h"
#include "db/sqlite/sqlite_driver.h"
#include "support/company_query.h"

namespace {

// ---------------------------------------------------------------------------------------
// Data sets: temporary database files, built once per process.

using benchsupport::kPageRows;
// The million-row file serves only firstPage; the 200,000-row file serves the full scans,
// readAgain and the memory comparison main prints after the runs.
constexpr int kLargeRows = 1'000'000;
constexpr int kScanRows = 200'000;

// Written in the client's dialect and run through db::Executor, so the client decides the engine
// table; the raw statements below reach that table as "TAVRO_FIN__CEP".
const char* const kCreateCep =
    "CREATE TABLE TAVRO_FIN.CEP (CEP VARCHAR2(9) PRIMARY KEY, LOGRADOURO VARCHAR2(100), "
    "CODIGO_CIDADE NUMBER, "
    "BAIRRO VARCHAR2(60), UF VARCHAR2(2), COMPLEMENTO VARCHAR2(60), TIPO VARCHAR2(10), ATIVO "
    "NUMBER)";

// Postal codes in scrambled order (the key order differs from the insertion order), with
// accented texts, empty complements on a third of the rows, numbers as integers.
std::string fillCepSql(int rows) {
    // The recursive CTE yields i = 0 up to rows - 1, and k = (i * 48271 + 12345) % 100000000
    // scrambles them: i = 0 gives k = 12345 and the key '00012-345', i = 1 gives k = 60616 and
    // '00060-616'. Because 48271 is odd and not a multiple of 5, it shares no factor with 10^8, so
    // distinct i below 10^8 give distinct k and the primary key never collides.
    return "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
           std::to_string(rows) +
           ")\n"
           "INSERT INTO \"TAVRO_FIN__CEP\"\n"
           "SELECT printf('%05d-%03d', k / 1000, k % 1000),\n"
           "       CASE i % 4 WHEN 0 THEN 'Rua' WHEN 1 THEN 'Avenida' WHEN 2 THEN 'Travessa' ELSE "
           "'Alameda' END\n"
           "         || printf(' Projetada %d, lado %s', i % 5000, CASE i % 2 WHEN 0 THEN 'par' "
           "ELSE 'ímpar' END),\n"
           "       5000000 + i % 5570,\n"
           "       printf('Jardim São João %d', i % 300),\n"
           "       substr('SPRJMGMSPRSCBAGO', 1 + 2 * (i % 8), 2),\n"
           "       CASE WHEN i % 3 = 0 THEN NULL ELSE printf('Lote %d', i % 100) END,\n"
           "       CASE i % 2 WHEN 0 THEN 'URBANO' ELSE 'RURAL' END,\n"
           "       i % 10 <> 0\n"
           "  FROM (SELECT i, (i * 48271 + 12345) % 100000000 AS k FROM n)";
}

// Runs SQL through sqlite3_exec, bypassing the client. On failure the engine's message, or a fixed
// text when none was given, is freed and rethrown as a std::runtime_error.
void execRaw(sqlite3* h, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "sqlite3_exec failed";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

// One database file holding TAVRO_FIN.CEP with `rows` rows, reached through a named
// database object; the table is made by the client, the rows by the engine in one
// transaction.
class CepFile {
public:
    CepFile(const QString& name, int rows) {
        if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
        path_ = dir_.filePath(name + ".db");
        {
            // The building connection lives only in this block, so it is closed before database_
            // opens the same file by its path.
            auto conn = db::SqliteConnection::open(path_);
            db::Executor(*conn).execute(QString::fromLatin1(kCreateCep));
            sqlite3* h = conn->handle();
            // A negative cache_size is in KiB, so this gives the building connection a 256 MiB
            // page cache for the bulk insert; the setting ends with that connection.
            execRaw(h, "PRAGMA cache_size = -262144");
            execRaw(h, "BEGIN");
            execRaw(h, fillCepSql(rows));
            execRaw(h, "COMMIT");
            // Moves any write-ahead log content into the database file and truncates the log
            // before the file is opened again, including by the read-only handles further down.
            execRaw(h, "PRAGMA wal_checkpoint(TRUNCATE)");
        }
        database_ = std::make_unique<db::Database>(name);
        // The database object reaches the file through its path. Its name is what
        // Query::setDatabaseName and Database::find look up.
        database_->setParams({QStringLiteral("SERVER NAME=") + path_});
        database_->open();
    }

    QString name() const { return database_->name(); }
    const QString& path() const { return path_; }

private:
    // Declared first so it is destroyed last: members go in reverse order, so database_ is gone
    // before the directory and its file are removed.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<db::Database> database_;  // closed before the directory goes
};

// Built on first use, so a run filtered to the translation benchmarks never builds either file.
// main resets both before benchmark::Shutdown.
std::unique_ptr<CepFile> gLarge, gScan;

CepFile& largeFile() {
    if (!gLarge) gLarge = std::make_unique<CepFile>(QStringLiteral("BENCH"), kLargeRows);
    return *gLarge;
}

CepFile& scanFile() {
    if (!gScan) gScan = std::make_unique<CepFile>(QStringLiteral("BENCH_SCAN"), kScanRows);
    return *gScan;
}

// What the dataset held after its last full scan, against the rows' own bytes.
size_t gStoreBytes = 0;
// Rows counted by the last dataset scan. Zero tells main that BM_ScanDataset did not run, so no
// memory line is printed.
qint64 gStoreRows = 0;

// Bytes of the rows as values: the texts' UTF-8 lengths plus 8 per number.
size_t rawRowBytes(const QString& path, qint64* rows) {
    // Opens a separate read-only handle, apart from the dataset. sqlite3_open_v2 can hand back a
    // handle even when it fails, so the handle is closed on that path too.
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(h);
        throw std::runtime_error("cannot open the scan file");
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM \"TAVRO_FIN__CEP\"", -1, &st, nullptr);
    size_t total = 0;
    *rows = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++*rows;
        for (int i = 0; i < n; ++i) {
            // NULLs add nothing, numbers count 8 and texts their UTF-8 length. For example, a row
            // holding the 9-byte key, one integer and the text 'ímpar' counts 9 + 8 + 6 bytes, the
            // accented letter taking two.
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    total += 8;
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB:
                    total += size_t(sqlite3_column_bytes(st, i));
                    break;
                default:
                    break;
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    return total;
}

// ---------------------------------------------------------------------------------------
// 1. Translation of the company list.

void BM_TranslateCold(benchmark::State& state) {
    // A fresh translator is made each iteration, so no translation carries over from one iteration
    // to the next.
    const QString text = sqlcorpus::companyQuery();
    try {
        for (auto _ : state) {
            db::Translator translator(nullptr);
            db::Translation tr = translator.translate(text);
            benchmark::DoNotOptimize(tr);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_TranslateCold)->Unit(benchmark::kMicrosecond);

void BM_TranslateCached(benchmark::State& state) {
    const QString text = sqlcorpus::companyQuery();
    try {
        // Declared before conn, so the connection is destroyed first, while its file still exists.
        QTemporaryDir dir;
        auto conn = db::SqliteConnection::open(dir.filePath(QStringLiteral("translate.db")));
        // An untimed first translation of the same text, so every timed call repeats a text this
        // connection has already translated.
        conn->translate(text);
        for (auto _ : state) {
            auto tr = conn->translate(text);
            benchmark::DoNotOptimize(tr);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_TranslateCached)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------
// 2. Open and first page of a 1,000,000-row table.

void firstPage(benchmark::State& state, const char* sql) {
    try {
        // The first call builds the million-row file, outside the timed loop.
        CepFile& file = largeFile();
        db::Query q;
        q.setDatabaseName(file.name());
        q.setSqlText(QString::fromLatin1(sql));
        qint64 fetched = 0;
        for (auto _ : state) {
            q.open();
            benchsupport::readFirstPage(q);
            fetched = q.rowsFetched();
            q.close();
        }
        // The rows the dataset had fetched once its first page was read, from the last iteration.
        // This shows how much reading one page cost in rows.
        state.counters["fetched"] = double(fetched);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
// The fill's scrambling makes key order differ from insertion order. The two captures therefore
// differ only in whether the first page must come in key order.
BENCHMARK_CAPTURE(firstPage, ordered, "SELECT * FROM TAVRO_FIN.CEP ORDER BY CEP")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstPage, unordered, "SELECT * FROM TAVRO_FIN.CEP")
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------
// 3. Full scan: the dataset against the engine used directly.

// A few repetitions of a few scans each; the ratio takes the medians.
constexpr int kScanIterations = 4;
// Four scans per repetition and three repetitions, so each side runs twelve scans; SecondsReporter
// keeps the median of the three repetitions.
constexpr int kScanRepetitions = 3;

void BM_ScanDataset(benchmark::State& state) {
    try {
        CepFile& file = scanFile();
        db::Query q;
        q.setDatabaseName(file.name());
        q.setSqlText(QStringLiteral("SELECT * FROM TAVRO_FIN.CEP"));
        for (auto _ : state) {
            q.open();
            const int fields = q.fieldCount();
            qint64 rows = 0;
            for (q.first(); !q.eof(); q.next()) {
                for (int i = 0; i < fields; ++i) {
                    db::Value v = q.field(i)->value();
                    benchmark::DoNotOptimize(v);
                }
                ++rows;
            }
            // Read before close(), while the dataset still holds every scanned row.
            gStoreBytes = q.storeBytes();
            gStoreRows = rows;
            q.close();
        }
        state.counters["rows"] = double(gStoreRows);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
// Fixed iteration counts, the same as BM_ScanRaw's, so both sides of the ratio scan equally often.
BENCHMARK(BM_ScanDataset)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kScanIterations)
    ->Repetitions(kScanRepetitions)
    ->ReportAggregatesOnly(true);

// The baseline opens its own read-only handle on the same file, outside the timed loop. NOMUTEX
// drops the engine's per-connection locking, as only this thread uses the handle.
void BM_ScanRaw(benchmark::State& state) {
    sqlite3* h = nullptr;
    try {
        CepFile& file = scanFile();
        if (sqlite3_open_v2(file.path().toUtf8().constData(), &h,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        qint64 rows = 0;
        for (auto _ : state) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, "SELECT * FROM \"TAVRO_FIN__CEP\"", -1, &st, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(h));
            const int n = sqlite3_column_count(st);
            rows = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < n; ++i) {
                    // Each value is read with the accessor for its storage type: texts are
                    // converted to QString, blobs are copied and NULLs are skipped.
                    switch (sqlite3_column_type(st, i)) {
                        case SQLITE_INTEGER: {
                            qint64 v = sqlite3_column_int64(st, i);
                            benchmark::DoNotOptimize(v);
                            break;
                        }
                        case SQLITE_FLOAT: {
                            double v = sqlite3_column_double(st, i);
                            benchmark::DoNotOptimize(v);
                            break;
                        }
                        case SQLITE_TEXT: {
                            QString v = QString::fromUtf8(
                                reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                sqlite3_column_bytes(st, i));
                            benchmark::DoNotOptimize(v);
                            break;
                        }
                        case SQLITE_BLOB: {
                            QByteArray v(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                         sqlite3_column_bytes(st, i));
                            benchmark::DoNotOptimize(v);
                            break;
                        }
                        default:
                            break;
                    }
                }
                ++rows;
            }
            sqlite3_finalize(st);
        }
        state.counters["rows"] = double(rows);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    // Reached both on success and after a skip. Closing a null handle, which is what is left when
    // the file was never opened, does nothing.
    sqlite3_close_v2(h);
}
BENCHMARK(BM_ScanRaw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kScanIterations)
    ->Repetitions(kScanRepetitions)
    ->ReportAggregatesOnly(true);

// ---------------------------------------------------------------------------------------
// 4. A list of 10,000 rows read again after letting its read go (its rows rebuilt, the
// current record found by its key), against reading those rows the first time.

constexpr int kHeldRows = 10'000;

// With again set, the query opens once before the loop and moves to record kHeldRows, so each
// iteration only releases the held read and asks for one more row. Without it, each iteration
// opens, reads to that record and closes.
void readAgain(benchmark::State& state, bool again) {
    try {
        CepFile& file = scanFile();
        db::Query q;
        q.setDatabaseName(file.name());
        q.setSqlText(QStringLiteral("SELECT * FROM TAVRO_FIN.CEP ORDER BY CEP"));
        // The connection of the same named database the query uses, so suspendCursors acts on the
        // query's own read.
        db::Connection& conn = db::Database::find(file.name())->connection();
        if (again) {
            q.open();
            q.setRecNo(kHeldRows);
        }
        for (auto _ : state) {
            if (again) {
                conn.suspendCursors();  // as a commit or the idle release does
                // The first fetch after the suspension is the step that rebuilds the rows and
                // finds the current record again.
                q.fetchMore(1);
            } else {
                q.open();
                q.setRecNo(kHeldRows);
                q.close();
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
// Five repetitions each. main compares the medians under the names "readAgain/first" and
// "readAgain/again".
BENCHMARK_CAPTURE(readAgain, first, false)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(readAgain, again, true)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colour codes are used only when stdout is a terminal, so redirected output stays plain.
    benchsupport::SecondsReporter reporter(isatty(fileno(stdout))
                                               ? benchmark::ConsoleReporter::OO_ColorTabular
                                               : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The keys are registered names, with "function/capture" for BENCHMARK_CAPTURE. seconds()
    // gives -1 for a run that was filtered out or skipped, and the checks below treat that as
    // absent.
    const double cold = reporter.seconds("BM_TranslateCold");
    const double cached = reporter.seconds("BM_TranslateCached");
    const double ordered = reporter.seconds("firstPage/ordered");
    const double unordered = reporter.seconds("firstPage/unordered");
    const double scanOurs = reporter.seconds("BM_ScanDataset");
    const double scanRaw = reporter.seconds("BM_ScanRaw");
    const double readFirst = reporter.seconds("readAgain/first");
    const double readAgainTime = reporter.seconds("readAgain/again");

    std::printf("\n");
    if (cold > 0) std::printf("translation, cold:             %10.1f us\n", cold * 1e6);
    if (cached > 0) std::printf("translation, cached:           %10.3f us\n", cached * 1e6);
    if (cold > 0 && cached > 0)
        std::printf("translation, cold / cached:    %10.0f x\n", cold / cached);
    if (ordered > 0)
        std::printf("first page of %d rows, ordered:   %7.3f ms\n", kLargeRows, ordered * 1e3);
    if (unordered > 0)
        std::printf("first page of %d rows, unordered: %7.3f ms\n", kLargeRows, unordered * 1e3);
    // Dataset time over engine time: for example, 1.50 means the dataset's scan took half again as
    // long as the raw engine scan.
    if (scanOurs > 0 && scanRaw > 0)
        std::printf("full scan of %d rows, dataset / raw engine: %.2f (%.1f ms / %.1f ms)\n",
                    kScanRows, scanOurs / scanRaw, scanOurs * 1e3, scanRaw * 1e3);
    if (readFirst > 0 && readAgainTime > 0)
        std::printf("%d rows held, read again / read first: %.2f (%.1f ms / %.1f ms)\n", kHeldRows,
                    readAgainTime / readFirst, readAgainTime * 1e3, readFirst * 1e3);
    // The raw byte count is taken here, after every timed run, by a fresh read of the scan file.
    // For example, 30,000,000 store bytes over 15,000,000 row bytes prints 2.00.
    if (gStoreRows > 0 && gScan) {
        qint64 rows = 0;
        const size_t raw = rawRowBytes(gScan->path(), &rows);
        std::printf(
            "memory after the full scan, store / row bytes: %.2f (%zu bytes / %zu bytes, %lld "
            "rows)\n",
            double(gStoreBytes) / double(raw), gStoreBytes, raw, static_cast<long long>(rows));
    }

    // Closes both databases and removes their directories before the library shuts down.
    gLarge.reset();
    gScan.reset();
    benchmark::Shutdown();
    return 0;
}
