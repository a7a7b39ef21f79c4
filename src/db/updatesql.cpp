/*
 * Runs one of a dataset's write statements for a single cached row. apply takes the statement list
 * through sql, translates the joined text for the dataset's connection and fills each named
 * parameter from the new or the old values by field index. It then runs the statement and raises a
 * DbError marked RowChanged unless exactly one row was touched.
 */
#include "updatesql.h"

#include "database.h"
#include "db/dialect/translator.h"
#include "executor.h"
#include "query.h"

namespace db {

// Returns the list itself, so callers edit a kind's statements through it; a kind outside the enum
// falls back to the modify list.
QStringList& UpdateSQL::sql(UpdateKind k) {
    switch (k) {
        case UpdateKind::Modify:
            return modifySql;
        case UpdateKind::Insert:
            return insertSql;
        case UpdateKind::Delete:
            return deleteSql;
    }
    return modifySql;
}

void UpdateSQL::apply(Query& ds, UpdateKind kind, const QVector<Value>& newValues,
                      const QVector<Value>& oldValues) {
    const QString text = sql(kind).join(u'\n');
    if (text.trimmed().isEmpty())
        throw DbError(QStringLiteral("Comando de %1 não definido para %2")
                          .arg(kind == UpdateKind::Modify   ? "alteração"
                               : kind == UpdateKind::Insert ? "inclusão"
                                                            : "exclusão",
                               ds.objectName()));
    Database* db = ds.database();
    if (!db)
        throw DbError(QStringLiteral("Banco de dados '%1' não encontrado").arg(ds.databaseName()));
    Connection& conn = db->connection();
    auto tr = conn.translate(text);
    QVector<Value> binds;
    for (const QString& name : tr->params) {
        // A name OLD_X, with the prefix in any case, binds oldValues at the index of field X; any
        // other name binds newValues at its own field's index.
        bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field* f = ds.findField(old ? name.mid(4) : name);
        if (!f)
            throw DbError(QStringLiteral("Parâmetro :%1 sem campo correspondente em %2")
                              .arg(name, ds.objectName()));
        const QVector<Value>& src = old ? oldValues : newValues;
        // A field whose index lies past the end of the given values binds null rather than
        // failing.
        binds << (f->index() < src.size() ? src[f->index()] : Value());
    }
    qint64 changed = Executor(conn).run(*tr, binds);
    // Exactly one row is written: anything else means the row changed under us.
    if (changed != 1) {
        DbError changedUnderUs(QStringLiteral("Falha na gravação: %1 registro(s) afetado(s) em vez "
                                              "de 1; o registro pode ter sido "
                                              "alterado ou excluído por outro usuário")
                                   .arg(changed));
        // The kind lets callers tell a lost or changed row apart from other write errors.
        changedUnderUs.setKind(DbError::Kind::RowChanged);
        throw changedUnderUs;
    }
}

}  // namespace db
