// The ERP database stand-in: its schemas, stored routines, reference data and demo
// data, on the client's SQLite engine.
#pragma once

#include <QString>
#include <memory>

#include "db/connection.h"
#include "db/sqlite/sqlite_driver.h"
#include "erpdb/export.h"

namespace erpdb {

// Version of the schema this program creates; recorded in TAVRO.VERSAO_ESQUEMA. A
// database of an older version is brought up to it when opened; version 2 added the
// companies' change history.
constexpr int kSchemaVersion = 2;

// Registers the ERP's stored routines with the client (once per process). They keep their
// state in the connection's session: "USER" (the login, set by whoever opens the
// connection: users' rights follow it), "EMPRESA" (current company), "ROLE",
// "NLS_DATE_FORMAT".
TAVRO_ERPDB_EXPORT void registerRoutines();

// Runs a script of Oracle-dialect statements (';'-terminated, blocks with END;).
TAVRO_ERPDB_EXPORT void runScript(db::Connection& conn, const QString& script);

// The version recorded in the database; 0 when it has no ERP schema.
TAVRO_ERPDB_EXPORT int schemaVersion(db::Connection& conn);

// Creates the schemas with their reference data in an empty database, in one transaction.
TAVRO_ERPDB_EXPORT void createSchema(db::Connection& conn);
// Adds the demo companies, charts of accounts and registers, in one transaction.
TAVRO_ERPDB_EXPORT void addDemoData(db::Connection& conn);

// Opens an ERP database file, creating it (schemas and reference data, and the demo data
// when asked) in one transaction when it is missing or empty; `demo` also adds the demo
// data to an ERP database without any company. Refuses a file of a newer schema version,
// and a file that holds other tables and no ERP schema, unless `intoOtherFile` asks for
// the schemas to be added to it; a refused file is left untouched.
TAVRO_ERPDB_EXPORT std::unique_ptr<db::SqliteConnection> openDatabase(const QString& path,
                                                                      bool demo = false,
                                                                      bool intoOtherFile = false);
// An ERP database wherever it is: an SQLite file as openDatabase opens it, or a
// PostgreSQL server's database ("postgresql://..."), created in it the same way when it
// has no ERP schema yet.
TAVRO_ERPDB_EXPORT std::unique_ptr<db::Connection> open(const QString& target, bool demo = false,
                                                        bool intoOtherFile = false);
// The same on an open connection.
TAVRO_ERPDB_EXPORT void ensureSchema(db::Connection& conn, bool demo = false);

// Failed online accounting postings: a test or a tool stages the inconsistencies the
// next grava_inconsistencia of this session records.
TAVRO_ERPDB_EXPORT void stageInconsistency(db::Connection& conn, double empresa, double chave,
                                           const QString& especie, const QString& documento,
                                           const QString& descricao);

// The session parameters the ERP's main program hands the module when it starts: the
// database it opened (never with a password), the user, the language and the company.
TAVRO_ERPDB_EXPORT void writeSessionHandshake(db::Connection& conn, const QString& target,
                                              const QString& user, int language, int company);

}  // namespace erpdb

namespace erpdb {

// Large data sets for benchmarks and load tests, made by the engine in one transaction:
// postal codes (over the reference cities), companies (with their state and country) and
// accounts spread over those companies. Keys continue after the rows already there.
struct TAVRO_ERPDB_EXPORT LargeData {
    int ceps = 0;
    int companies = 0;
    int accounts = 0;
};
TAVRO_ERPDB_EXPORT void generateLargeData(db::Connection& conn, const LargeData& sizes);

}  // namespace erpdb
