// The engine functions SQLite calls back into the client: Oracle's built-ins (ORA_*,
// sqlite_builtins.cpp) and the routines registered with the client.
#pragma once

#include "db/export.h"

struct sqlite3_context;
struct sqlite3_value;

namespace db {

class SqliteConnection;

namespace sqlite {

// Registers Oracle's built-ins on the connection's handle; they read its session.
TAVRO_DB_EXPORT void registerBuiltins(SqliteConnection* conn);
// The aggregates among them (sqlite_aggregates.cpp), the regular expressions
// (sqlite_regexp.cpp).
void registerAggregates(SqliteConnection* conn);
void registerRegexp(SqliteConnection* conn);

// Runs a routine registered with the client; its user data is the connection and the
// routine (std::pair<SqliteConnection*, const Routine*>).
TAVRO_DB_EXPORT void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace sqlite
}  // namespace db
