// A fresh ERP database for one test, on the engine this test process runs on: an SQLite
// file, or (TAVRO_TEST_ENGINE=postgresql) a new database on the test server that
// TAVRO_PG_URI names, copied from a template made once per server and schema, dropped
// when the test ends.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "db/connection.h"

namespace testsupport {

// Whether this process's tests run on PostgreSQL.
bool onServer();

// A new database on the test server that TAVRO_PG_URI names, empty or copied from a
// template, dropped when it goes.
class ServerDatabase {
public:
    explicit ServerDatabase(const QString& templateName = {});
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    const QString& uri() const { return uri_; }

private:
    QString name_, uri_;
};

class ErpDatabase {
public:
    // The stand-in's schema and reference data, and the demo companies when asked.
    explicit ErpDatabase(bool demo = false);
    ~ErpDatabase();
    ErpDatabase(const ErpDatabase&) = delete;
    ErpDatabase& operator=(const ErpDatabase&) = delete;

    // Where it is: a file path or a postgresql:// URI.
    const QString& target() const { return target_; }
    // A connection of its own (as erpdb::open gives it).
    std::unique_ptr<db::Connection> open() const;
    // A folder for the test's other files.
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString target_;
    std::optional<ServerDatabase> server_;
};

}  // namespace testsupport
