/*
 * Reads a semicolon-separated text table of ICMS benefit rows and writes one state's rows as the
 * service's JSON answer. Tabela::le goes line by line, skipping blank and '#' lines, and checks
 * each row's fields. It rewrites the dates against a given day and rejects a repeated code, state
 * and CST. Any bad line throws and stops the whole read. resposta keeps the rows of one exact
 * state code. Empty dates are written as the text "null", an empty operation as JSON null, and a
 * state with no rows as a count.
 */
#include "tavro_fiscal_tabela.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <stdexcept>

namespace fiscal {

namespace {

// The message holds the path and the line number in the file.
[[noreturn]] void falha(const QString& caminho, int linha, const QString& motivo) {
    throw std::runtime_error(
        QStringLiteral("%1, linha %2: %3").arg(caminho).arg(linha).arg(motivo).toStdString());
}

// "today", "today-N" or "today+N" days, with an optional time, as a date of the table.
std::optional<QString> relativa(const QString& texto, const QDate& hoje) {
    // The sign with one to five digits is optional, and so is a time after a single space. For
    // example, "today-3 08:30:00" gives the day three days before hoje at 08:30:00.
    static const QRegularExpression forma(
        QStringLiteral("^today(?:([+-])([0-9]{1,5}))?(?: ([0-9]{2}:[0-9]{2}:[0-9]{2}))?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    // With no digits captured, toInt gives 0, so "today" means hoje itself.
    const int dias = m.captured(2).toInt();
    const QDate dia = hoje.addDays(m.captured(1) == u"-" ? -dias : dias);
    const QTime hora = m.captured(3).isEmpty()
                           ? QTime(0, 0)
                           : QTime::fromString(m.captured(3), QStringLiteral("HH:mm:ss"));
    // A time such as 25:00:00 fits the pattern but makes an invalid QTime, so the line is
    // rejected.
    if (!dia.isValid() || !hora.isValid()) return std::nullopt;
    return dia.toString(QStringLiteral("yyyy-MM-dd ")) + hora.toString(QStringLiteral("HH:mm:ss"));
}

// A date of the table as the service writes it; empty stays empty.
std::optional<QString> data(const QString& texto, const QDate& hoje) {
    if (texto.isEmpty()) return QString();
    if (texto.startsWith(u"today")) return relativa(texto, hoje);
    // The full timestamp is tried first; a date alone gets midnight, so "yyyy-MM-dd" comes back
    // followed by " 00:00:00".
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(texto, QLatin1String(formato));
        if (d.isValid()) return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return std::nullopt;
}

Beneficio linha(const QStringList& campos, const QString& caminho, int numero, const QDate& hoje) {
    static const QRegularExpression uf(QStringLiteral("^[A-Z]{2}$"));
    static const QRegularExpression cst(QStringLiteral("^[0-9]{2,3}$"));
    static const QRegularExpression codigo(QStringLiteral("^[A-Z0-9]{1,10}$"));
    // An eighth field is allowed, but only the first seven are read.
    if (campos.size() < 7 || campos.size() > 8) falha(caminho, numero, "7 ou 8 campos esperados");
    Beneficio b{campos[0], campos[1], campos[2], campos[3], {}, {}, {}};
    if (!uf.match(b.uf).hasMatch()) falha(caminho, numero, "UF inválida");
    if (!cst.match(b.cst).hasMatch()) falha(caminho, numero, "CST inválido");
    if (!codigo.match(b.codigo).hasMatch()) falha(caminho, numero, "código inválido");
    // The comparison is case-sensitive, so "i" is rejected.
    if (!QStringList{"", "I", "F", "A"}.contains(b.operacao))
        falha(caminho, numero, "operação inválida (I, F, A ou vazia)");
    // Columns 4, 5 and 6 fill the start, end and last-update dates, in that order.
    QString* datas[] = {&b.inicio, &b.fim, &b.atualizacao};
    for (int i = 0; i < 3; ++i) {
        const auto d = data(campos[4 + i], hoje);
        if (!d) falha(caminho, numero, "data inválida: " + campos[4 + i]);
        *datas[i] = *d;
    }
    return b;
}

QJsonValue textoOuNull(const QString& texto, bool data) {
    if (!texto.isEmpty()) return texto;
    return data ? QJsonValue(QStringLiteral("null")) : QJsonValue(QJsonValue::Null);
}

}  // namespace

Tabela Tabela::le(const QString& caminho, const QDate& hoje) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(caminho, arquivo.errorString()).toStdString());
    Tabela tabela;
    QSet<QString> chaves;
    int numero = 0;
    while (!arquivo.atEnd()) {
        ++numero;
        // Trimming drops a trailing "\r" and surrounding spaces before the blank and comment
        // checks.
        const QString texto = QString::fromUtf8(arquivo.readLine()).trimmed();
        // numero counts skipped lines too, so errors name the file's real line.
        if (texto.isEmpty() || texto.startsWith(u'#')) continue;
        QStringList campos = texto.split(u';');
        for (QString& c : campos) c = c.trimmed();
        const Beneficio b = linha(campos, caminho, numero, hoje);
        // The code, state and CST identify a row of the client's copy.
        const QString chave = b.codigo + u'|' + b.uf + u'|' + b.cst;
        // Rejected even when the other fields differ.
        if (chaves.contains(chave)) falha(caminho, numero, "código repetido para a mesma UF e CST");
        chaves.insert(chave);
        tabela.beneficios_ << b;
    }
    return tabela;
}

QByteArray Tabela::resposta(const QString& uf) const {
    QJsonArray lista;
    for (const Beneficio& b : beneficios_) {
        // The match is exact and case-sensitive; responde upper-cases the requested state first.
        if (b.uf != uf) continue;
        lista << QJsonObject{{"codigo_beneficio", b.codigo},
                             {"uf", b.uf},
                             {"cst", b.cst},
                             {"operacao", textoOuNull(b.operacao, false)},
                             {"inicio_vigencia", textoOuNull(b.inicio, true)},
                             {"fim_vigencia", textoOuNull(b.fim, true)},
                             {"data_ultima_atualizacao", textoOuNull(b.atualizacao, true)}};
    }
    // The service answers a state it has nothing for with a count instead of a list.
    const QJsonArray result = lista.isEmpty() ? QJsonArray{0} : QJsonArray{lista};
    // Written as compact JSON under "result"; a state without rows gives {"result":[0]}.
    return QJsonDocument(QJsonObject{{"result", result}}).toJson(QJsonDocument::Compact);
}

}  // namespace fiscal
