#include "engines.h"

#include "db/dialect/tokenizer.h"
#include "db/postgres/postgres_driver.h"
#include "db/postgres/postgres_renderer.h"
#include "db/sqlite/sqlite_driver.h"
#include "db/sqlite/sqlite_renderer.h"

namespace db {

bool isServerTarget(const QString& target) {
    return target.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           target.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::unique_ptr<Connection> openConnection(const QString& target) {
    if (isServerTarget(target)) return PostgresConnection::open(target);
    return SqliteConnection::open(target);
}

std::unique_ptr<dialect::Renderer> rendererFor(const Connection* connection,
                                               const dialect::RenderInput& in) {
    // A null connection counts as SQLite, so only a connection whose engine is None reaches the
    // failure below, and `connection` is never null there.
    switch (connection ? connection->engine() : DbError::Engine::Sqlite) {
        case DbError::Engine::Sqlite:
            return std::make_unique<dialect::SqliteRenderer>(in);
        case DbError::Engine::Postgres:
            return std::make_unique<dialect::PostgresRenderer>(in);
        case DbError::Engine::None:
            break;
    }
    dialect::fail(QStringLiteral("Não há tradução do dialeto Oracle para o banco %1")
                      .arg(connection->driverName()));
}

}  // namespace db
