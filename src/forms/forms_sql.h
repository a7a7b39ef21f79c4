// The statements of the form framework, each built in one place: the windows send what
// these return, and the statement corpus test runs the same texts.
#pragma once

#include <QString>
#include <QStringList>

#include "db/dialect/translator.h"

namespace forms {

// The marker lines after which a WHERE line and an ORDER BY line are put or cut.
inline QString SqlMarcaWhere() {
    return QStringLiteral("/* Clausula WHERE */");
}
inline QString SqlMarcaOrderBy() {
    return QStringLiteral("/* Clausula ORDER BY */");
}

// The user's rights on the current window: 1 denies.
inline QString SqlDireitos() {
    return QStringLiteral(
        "SELECT NVL(tavro.pkg_tavro.get_NO_INSERT,0) NO_INSERT, "
        "NVL(tavro.pkg_tavro.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(tavro.pkg_tavro.get_NO_DELETE,0) NO_DELETE from DUAL");
}

// A list's statement ordered by a title click: the first click ascending, the next one on
// the same column descending.
inline QString SqlOrdemTitulo(const QString& sql, const QString& column) {
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = sql.contains(QStringLiteral("ORDER BY ") + column + asc)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : asc;
    const qsizetype marker = sql.indexOf(SqlMarcaOrderBy());
    QString head = marker >= 0 ? sql.left(marker)
                               : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
    // The line break before the marker is written again below: the text keeps its size.
    while (head.endsWith(u'\n') || head.endsWith(u'\r')) head.chop(1);
    return head + u'\n' + SqlMarcaOrderBy() + u'\n' + QStringLiteral("ORDER BY ") + column +
           direction;
}

// One record of a list read again by its key column (bound as :pChaveUnica).
inline QStringList SqlAtualizaRegistro(const QString& sqlInicial, const QString& chave) {
    return {QStringLiteral("SELECT * FROM ( ") + sqlInicial + QStringLiteral(" )"),
            QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :pChaveUnica")};
}

// The modify statement that writes nothing: the cache takes the values read as its own.
inline QString SqlSemAlteracao() {
    return QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY");
}

// The lookup dialogs' layout around the caller's statement; a search replaces the lines
// after the WHERE marker, a title click those after the ORDER BY marker.
inline QStringList SqlPesquisa(const QString& sql) {
    return {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), SqlMarcaWhere(),
            SqlMarcaOrderBy()};
}
// The report lookup's layout, its rows named T.
inline QStringList SqlPesquisaRelatorio(const QString& sql) {
    return {QStringLiteral("SELECT T.*  FROM ("), sql, QStringLiteral(") T "), SqlMarcaWhere(),
            SqlMarcaOrderBy()};
}

namespace detail {
inline qsizetype lastLineWith(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker)) return i;
    return -1;
}
}  // namespace detail

// The search word's comparison; the word is always a quoted literal.
inline QString SqlPredicado(const QString& operador, const QString& valor) {
    const QString v = valor.trimmed();
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + db::quotedLiteral(u'%' + v + u'%') + u' ';
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + db::quotedLiteral(v + u'%') + u' ';
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + db::quotedLiteral(u'%' + v) + u' ';
    return operador + u' ' + db::quotedLiteral(v) + u' ';
}

// The layout with the search `column predicate` in place of the previous one; unchanged
// without both markers.
inline QStringList SqlPesquisaBusca(QStringList lines, const QString& condicao) {
    const qsizetype w = detail::lastLineWith(lines, SqlMarcaWhere());
    const qsizetype o = detail::lastLineWith(lines, SqlMarcaOrderBy());
    if (w < 0 || o < 0) return lines;
    if (o > w) lines.remove(w, o - w);
    lines.insert(w, SqlMarcaWhere());
    lines.insert(w + 1, QStringLiteral("WHERE ") + condicao);
    return lines;
}

// The layout ordered by one result column, in place of the previous order.
inline QStringList SqlPesquisaOrdem(QStringList lines, const QString& fieldName) {
    const qsizetype o = detail::lastLineWith(lines, SqlMarcaOrderBy());
    if (o >= 0) lines.resize(o);
    lines << SqlMarcaOrderBy() << QStringLiteral("ORDER BY ") + db::quotedName(fieldName);
    return lines;
}

// The filter builder's ORDER BY part, from the chosen columns already joined.
inline QString SqlFiltroOrdem(const QString& orderBy) {
    return SqlMarcaOrderBy() + QStringLiteral(" order by ") + orderBy;
}

// The list's statement narrowed by the user's condition and ordered; the test run that
// guards the condition reads no row.
inline QString SqlFiltro(const QString& sqlMainTable, const QString& condicao, const QString& ordem,
                         bool testRun) {
    const QString base = QStringLiteral("SELECT * FROM ( ") + sqlMainTable + QStringLiteral(") X");
    const QString where = QStringLiteral(" where ") + condicao.trimmed();
    if (testRun)
        return base +
               (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                                   : where + QStringLiteral(" and 1 = 0")) +
               ordem;
    return base + (condicao.isEmpty() ? QString() : where) + ordem;
}

// The accounting inconsistencies recorded for the session.
inline QStringList SqlInconsistencias() {
    return {QStringLiteral("select i.*,"),
            QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
            QStringLiteral("  from tavro_fis.inconsistencia_contabilizacao i"),
            QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")};
}

}  // namespace forms
