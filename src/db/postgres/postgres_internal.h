// What the PostgreSQL connection and its statements share: results, round trips, and the
// shapes of the statements prepared lately.
#pragma once

#include <libpq-fe.h>

#include <QByteArrayList>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

#include "db/dialect/caches.h"
#include "db/export.h"
#include "postgres_driver.h"

namespace db::pg {

// Every statement in a transaction runs in a savepoint of its own, so a failing one is
// undone alone and the transaction goes on, as on Oracle (PostgreSQL would abort it).
constexpr char kStatementSavepoint[] = "tavro_statement";

struct TAVRO_DB_EXPORT ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

inline bool failed(const PGresult* res) {
    if (!res) return true;
    ExecStatusType s = PQresultStatus(res);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

// One command's result in pipeline mode, read up to its end.
inline Result pipelineResult(PGconn* pg) {
    Result res(PQgetResult(pg));
    if (res)
        while (PGresult* more = PQgetResult(pg)) PQclear(more);
    return res;
}

// The commands that `send` sends, `count` of them, in one round trip (libpq's pipeline
// mode): after `lead` (commands whose results do not matter), between the statement's
// savepoint and its release when one is named. Their results, or none when the pipeline
// could not be used. A failure skips what follows it and leaves the savepoint for the
// caller to roll back to; a failed savepoint comes back as the first result.
template <typename Send>
std::vector<Result> inOneRoundTrip(PGconn* pg, const QByteArrayList& lead,
                                   const QByteArray& savepoint, int count, Send send) {
    std::vector<Result> results;
    if (!PQenterPipelineMode(pg)) return results;
    const auto command = [&](const QByteArray& text) {
        return PQsendQueryParams(pg, text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) !=
               0;
    };
    const bool guarded = !savepoint.isEmpty();
    bool sent = true;
    for (const QByteArray& text : lead) sent = sent && command(text);
    if (sent && (!guarded || command("SAVEPOINT " + savepoint)) && send() &&
        (!guarded || command("RELEASE SAVEPOINT " + savepoint)) && PQpipelineSync(pg)) {
        for (qsizetype i = 0; i < lead.size(); ++i) pipelineResult(pg);
        Result opened = guarded ? pipelineResult(pg) : Result();
        for (int i = 0; i < count; ++i) results.push_back(pipelineResult(pg));
        Result released = guarded ? pipelineResult(pg) : Result();
        Result sync(PQgetResult(pg));
        if (guarded && failed(opened.get())) results.front() = std::move(opened);
    }
    if (!PQexitPipelineMode(pg)) results.clear();
    return results;
}

// What Parse and Describe told of a statement text. A writing statement stays prepared on
// the server under serverName for as long as its shape is in use or kept.
struct TAVRO_DB_EXPORT Shape {
    QByteArray serverName;  // empty: the text is sent with each run
    bool untyped = false;   // the server cannot infer the binds' types from the text alone
    int params = 0;
    QStringList names;
    std::vector<Oid> types;
    std::vector<int> modifiers;
};

// The shapes of the statements run lately, by text and bind types. The windows run the same
// statements again and again, and each Parse and Describe is a round trip to the server.
class TAVRO_DB_EXPORT ShapeCache {
public:
    std::shared_ptr<const Shape> find(const QByteArray& key) {
        const std::shared_ptr<const Shape>* shape = kept_.find(key);
        return shape ? *shape : nullptr;
    }
    void keep(const QByteArray& key, std::shared_ptr<const Shape> shape) {
        if (auto evicted = kept_.keep(key, std::move(shape))) retire(*evicted);
    }
    // Forgets every shape: a statement may have changed the tables.
    void clear() {
        for (const std::shared_ptr<const Shape>& shape : kept_.takeAll()) retire(shape);
    }
    // DEALLOCATE for the server statements of shapes forgotten and no longer in use.
    QByteArrayList dropped() {
        QByteArrayList commands;
        for (auto it = retired_.begin(); it != retired_.end();) {
            if (it->use_count() > 1) {
                ++it;
                continue;
            }
            commands << "DEALLOCATE " + (*it)->serverName;
            it = retired_.erase(it);
        }
        return commands;
    }

private:
    void retire(const std::shared_ptr<const Shape>& shape) {
        if (!shape->serverName.isEmpty()) retired_.push_back(shape);
    }
    static constexpr qsizetype kCapacity = 128;
    dialect::RecentlyUsed<QByteArray, std::shared_ptr<const Shape>> kept_{kCapacity};
    std::vector<std::shared_ptr<const Shape>> retired_;
};

std::unique_ptr<Statement> makeStatement(PostgresConnection* conn, const QString& engineSql);

}  // namespace db::pg
