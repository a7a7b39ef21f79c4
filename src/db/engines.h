// The one place that knows both engines: the connection a target opens and the dialect
// renderer of a connection's engine. The rest of the client sees only `Connection`.
#pragma once

#include <QString>
#include <memory>

#include "db/export.h"

namespace db {

class Connection;

namespace dialect {
class Renderer;
struct RenderInput;
}  // namespace dialect

// Where a database is: "postgresql://..." (or "postgres://...") is a PostgreSQL server,
// anything else an SQLite file.
TAVRO_DB_EXPORT bool isServerTarget(const QString& target);
// Opens a connection to that database; raises DbError.
TAVRO_DB_EXPORT std::unique_ptr<Connection> openConnection(const QString& target);
// The renderer of the connection's engine (chosen by `Connection::engine()`); without a
// connection, SQLite's.
TAVRO_DB_EXPORT std::unique_ptr<dialect::Renderer> rendererFor(const Connection* connection,
                                                               const dialect::RenderInput& in);

}  // namespace db
