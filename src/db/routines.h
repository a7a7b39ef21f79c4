// Stored routines of the ERP's database (packages, schema-level functions, SET ROLE),
// as the client sees them: the translator recognises their names in the SQL text and
// the driver runs them. The database stand-in registers its routines here.
#pragma once

#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "db/export.h"
#include "value.h"

namespace db {

class Connection;
class Session;

// What a routine sees when it runs: its connection (to read or write tables through
// the client, in the caller's transaction) and that connection's session.
class TAVRO_DB_EXPORT RoutineContext {
public:
    explicit RoutineContext(Connection& c);
    Connection& connection() { return conn_; }
    Session& session();
    // Runs Oracle-dialect SQL on the connection; binds are positional (:1, :2 ... or any
    // names, taken in order of first appearance). Returns the first row, if any.
    QVector<Value> query(const QString& oracleSql, const QVector<Value>& binds = {});
    qint64 execute(const QString& oracleSql, const QVector<Value>& binds = {});

private:
    Connection& conn_;
};

struct TAVRO_DB_EXPORT Routine {
    enum class Kind { Function, Procedure };
    QString name;  // qualified and upper case: "TAVRO.PKG_TAVRO.GET_EMPRESA"
    Kind kind = Kind::Function;
    int minArgs = 0;
    int maxArgs = 0;
    std::function<Value(RoutineContext&, const QVector<Value>& args)> body;

    // The name the engine knows the function by: "TAVRO__PKG_TAVRO__GET_EMPRESA".
    QString engineName() const;
};

using RoleHandler =
    std::function<void(RoutineContext&, const QString& role, const QString& password)>;

class TAVRO_DB_EXPORT RoutineRegistry {
public:
    static RoutineRegistry& instance();

    void add(Routine routine);
    const Routine* find(const QString& qualifiedName) const;  // any case
    const std::vector<std::shared_ptr<Routine>>& all() const { return routines_; }
    // Grows whenever a routine is added: drivers register what is new on each connection.
    int version() const { return version_; }

    void setRoleHandler(RoleHandler h) { roleHandler_ = std::move(h); }
    const RoleHandler& roleHandler() const { return roleHandler_; }

private:
    std::vector<std::shared_ptr<Routine>> routines_;
    int version_ = 0;
    RoleHandler roleHandler_;
};

// "SET ROLE role IDENTIFIED BY password" with both as quoted names, so that whatever a
// setting holds (quotes, a backslash, a semicolon) stays part of the name or the secret.
// The role is the upper-cased name, as the database keeps it.
TAVRO_DB_EXPORT QString setRoleSql(const QString& role, const QString& password);

}  // namespace db
