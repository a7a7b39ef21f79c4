// The engine side of the translator: a renderer writes the syntax tree in one engine's
// SQL. The translator picks the renderer of its connection's engine.
#pragma once

#include <memory>
#include <vector>

#include "db/export.h"
#include "parser.h"
#include "translator.h"

namespace db {
class Connection;
}

namespace db::dialect {

// One statement in the engine's SQL, with the sequences it reads (bound after the binds,
// in this order): each statement of a block draws its own values.
struct TAVRO_DB_EXPORT Rendered {
    QString sql;
    std::vector<SequenceUse> sequences;
};

// What a renderer works from: the source text and its tokens (for messages and DDL),
// the bind names in slot order, the catalog that qualifies columns of outer joins.
struct TAVRO_DB_EXPORT RenderInput {
    const QString& sql;
    const std::vector<Token>& tokens;
    const QStringList& params;
    Connection* catalog = nullptr;
};

class TAVRO_DB_EXPORT Renderer {
public:
    virtual ~Renderer() = default;
    // A query, an INSERT, UPDATE or DELETE, DDL, or the arguments of a procedure call
    // (a one-row SELECT; empty without arguments).
    virtual Rendered render(const Stmt& s) = 0;
    // Whether stored procedures run on the server: a call is then a statement of its
    // own; otherwise the client runs the registered routine with the arguments' values.
    virtual bool callsOnServer() const { return false; }
};

}  // namespace db::dialect
