/*
 * Keeps one process-wide list of routines, keyed by their upper-cased qualified name. Each running
 * routine gets a context that runs SQL through a new Executor on its connection. Adding a name
 * already held replaces that routine in place, so pointers returned by find stay valid. Every add
 * raises the version.
 */
#include "routines.h"

#include "connection.h"
#include "dialect/translator.h"
#include "executor.h"

namespace db {

RoutineContext::RoutineContext(Connection& c) : conn_(c) {}

Session& RoutineContext::session() {
    return conn_.session();
}

QVector<Value> RoutineContext::query(const QString& oracleSql, const QVector<Value>& binds) {
    return Executor(conn_).queryRow(oracleSql, binds);
}

qint64 RoutineContext::execute(const QString& oracleSql, const QVector<Value>& binds) {
    return Executor(conn_).execute(oracleSql, binds);
}

// Upper-cases the name and turns each dot into two underscores: "a.b.f" becomes "A__B__F".
QString Routine::engineName() const {
    QString n = name.toUpper();
    n.replace(u'.', QLatin1String("__"));
    return n;
}

RoutineRegistry& RoutineRegistry::instance() {
    static RoutineRegistry registry;
    return registry;
}

void RoutineRegistry::add(Routine routine) {
    routine.name = routine.name.toUpper();
    for (auto& r : routines_) {
        if (r->name == routine.name) {
            *r = std::move(routine);
            ++version_;
            return;
        }
    }
    routines_.push_back(std::make_shared<Routine>(std::move(routine)));
    ++version_;
}

const Routine* RoutineRegistry::find(const QString& qualifiedName) const {
    const QString key = qualifiedName.toUpper();
    for (const auto& r : routines_)
        if (r->name == key) return r.get();
    return nullptr;
}

QString setRoleSql(const QString& role, const QString& password) {
    return QStringLiteral("SET ROLE %1 IDENTIFIED BY %2")
        .arg(quotedName(role.toUpper()), quotedName(password));
}

}  // namespace db
