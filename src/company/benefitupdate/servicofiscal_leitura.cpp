// Reading the fiscal web service's answer: no window, no database, no network, so that
// the fuzz target can feed it anything.
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "db/value.h"
#include "servicofiscal.h"

namespace company {

namespace {

// Every character outside 7-bit ASCII becomes "?", as the service's answer was always read.
QByteArray seteBits(const QByteArray& resposta) {
    // The bytes are decoded as UTF-8 first, so each character counts once however many bytes it
    // took; a broken sequence decodes to a replacement character, which also ends up as "?".
    const QString texto = QString::fromUtf8(resposta);
    QByteArray ascii;
    ascii.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A character beyond the 16-bit range takes two UTF-16 units, so the pair is stepped over
        // as one and gives one "?". Example: "é" (2 bytes) becomes "?", and a 4-byte character (a
        // surrogate pair) also becomes a single "?".
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
        ascii += c.unicode() < 0x80 ? char(c.unicode()) : '?';
    }
    return ascii;
}

// Only a string or a JSON null gets through. A missing member and a member of any other type
// (number, boolean, array, object) are refused with different messages, naming the member.
QJsonValue membro(const QJsonObject& objeto, const QString& nome) {
    const QJsonValue valor = objeto.value(nome);
    if (valor.isString() || valor.isNull()) return valor;
    throw db::Error(valor.isUndefined()
                        ? QStringLiteral("Falta o membro \"%1\" num benefício da resposta do "
                                         "serviço fiscal.")
                              .arg(nome)
                        : QStringLiteral("O membro \"%1\" de um benefício da resposta do serviço "
                                         "fiscal não é um texto.")
                              .arg(nome));
}

// A JSON null member reads as an empty text here; only the dates treat null specially.
QString texto(const QJsonObject& objeto, const QString& nome) {
    return membro(objeto, nome).toString();
}

// A JSON null date reads as the text "null" would.
double dataHora(const QJsonObject& objeto, const QString& nome) {
    const QJsonValue valor = membro(objeto, nome);
    // A string goes through TextoParaDataHora, so the text "null" also gives 0 and any other
    // malformed text throws.
    return valor.isNull() ? 0 : TextoParaDataHora(valor.toString());
}

// The members are read in this fixed order, so the first missing or wrongly typed one in that
// order is the one the error names. A throw here leaves leBeneficiosWS without a result, not with
// a partial list.
BeneficioWS beneficio(const QJsonValue& item) {
    if (!item.isObject())
        throw db::Error(
            QStringLiteral("Um benefício da resposta do serviço fiscal não é um "
                           "objeto JSON."));
    const QJsonObject o = item.toObject();
    BeneficioWS b;
    b.codigo_beneficio = texto(o, QStringLiteral("codigo_beneficio"));
    b.uf = texto(o, QStringLiteral("uf"));
    b.cst = texto(o, QStringLiteral("cst"));
    b.operacao = texto(o, QStringLiteral("operacao"));
    b.inicio_vigencia = dataHora(o, QStringLiteral("inicio_vigencia"));
    b.fim_vigencia = dataHora(o, QStringLiteral("fim_vigencia"));
    b.data_ultima_atualizacao = dataHora(o, QStringLiteral("data_ultima_atualizacao"));
    return b;
}

// The parser's fault in Portuguese: its own text is English.
QString defeitoJson(QJsonParseError::ParseError e) {
    // Reached only with a real parse error. Any code not listed, including a future one, falls to
    // the generic text.
    switch (e) {
        case QJsonParseError::UnterminatedObject:
            return QStringLiteral("objeto sem o \"}\" final");
        case QJsonParseError::MissingNameSeparator:
            return QStringLiteral("falta o \":\" depois de um nome");
        case QJsonParseError::UnterminatedArray:
            return QStringLiteral("lista sem o \"]\" final");
        case QJsonParseError::MissingValueSeparator:
            return QStringLiteral("falta a \",\" entre dois valores");
        case QJsonParseError::IllegalValue:
            return QStringLiteral("valor inválido");
        case QJsonParseError::TerminationByNumber:
            return QStringLiteral("o texto termina no meio de um número");
        case QJsonParseError::IllegalNumber:
            return QStringLiteral("número inválido");
        case QJsonParseError::IllegalEscapeSequence:
            return QStringLiteral("sequência de escape inválida");
        case QJsonParseError::IllegalUTF8String:
            return QStringLiteral("texto com UTF-8 inválido");
        case QJsonParseError::UnterminatedString:
            return QStringLiteral("texto sem as aspas finais");
        case QJsonParseError::MissingObject:
            return QStringLiteral("falta o objeto");
        case QJsonParseError::DeepNesting:
            return QStringLiteral("aninhamento profundo demais");
        case QJsonParseError::DocumentTooLarge:
            return QStringLiteral("documento grande demais");
        case QJsonParseError::GarbageAtEnd:
            return QStringLiteral("há texto depois do fim do documento");
        default:
            return QStringLiteral("erro de sintaxe");
    }
}

}  // namespace

LeituraBeneficiosWS leBeneficiosWS(const QByteArray& resposta) {
    QJsonParseError erro;
    // The parse error's offset counts positions in the 7-bit text, not in the raw answer. Example:
    // a raw "é" is 2 bytes but 1 character here, so every offset after it is one lower than the
    // byte position.
    const QJsonDocument documento = QJsonDocument::fromJson(seteBits(resposta), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw db::Error(QStringLiteral("A resposta do serviço fiscal não é um JSON válido: %1 "
                                       "(posição %2).")
                            .arg(defeitoJson(erro.error))
                            .arg(erro.offset));
    if (!documento.isObject())
        throw db::Error(QStringLiteral("A resposta do serviço fiscal não é um objeto JSON."));
    // A missing "result" and one of another type give the same message.
    const QJsonValue result = documento.object().value(QStringLiteral("result"));
    if (!result.isArray())
        throw db::Error(QStringLiteral("A resposta do serviço fiscal não tem a lista \"result\"."));
    LeituraBeneficiosWS leitura;
    // The expected shape is {"result": [[{...}, ...], ...]}, a list of lists of benefit objects.
    // Reading stops at the first element that is not a list; benefits of earlier lists are kept
    // and later elements are not looked at. An empty "result" gives no benefits and
    // elementoNaoLista false.
    for (const QJsonValue& elemento : result.toArray()) {
        if (!elemento.isArray()) {
            leitura.elementoNaoLista = true;
            break;
        }
        for (const QJsonValue& item : elemento.toArray()) leitura.beneficios << beneficio(item);
    }
    return leitura;
}

double TextoParaDataHora(const QString& texto) {
    // The comparison is exact: "NULL" or " null" are not taken as zero. Being shorter than 19
    // characters, they are refused below.
    if (texto == u"null") return 0;
    // A text under 19 characters is invalid from the start; the lambda then reads no characters,
    // so no index goes past the end. Characters after the 19th are ignored.
    bool valido = texto.size() >= 19;
    // The digits at their places (counted from 1); the separators are not looked at.
    auto numero = [&](qsizetype inicio, qsizetype tamanho) {
        int n = 0;
        // Once a character fails, valido stays false and every later call reads nothing and
        // returns 0. Those values are never used, since the check below throws.
        for (qsizetype i = inicio - 1; valido && i < inicio - 1 + tamanho; ++i) {
            valido = texto[i] >= u'0' && texto[i] <= u'9';
            n = n * 10 + (texto[i].unicode() - u'0');
        }
        return n;
    };
    const int ano = numero(1, 4), mes = numero(6, 2), dia = numero(9, 2);
    const int hora = numero(12, 2), minuto = numero(15, 2), segundo = numero(18, 2);
    // Two digits can only give 0 to 99, so only the upper bounds of the time need checking. QDate
    // refuses a month outside 1 to 12 and a day the month lacks (day 29 of month 2 outside leap
    // years). Year 0000 is refused separately.
    if (!valido || ano < 1 || !QDate(ano, mes, dia).isValid() || hora > 23 || minuto > 59 ||
        segundo > 59)
        throw db::ConversionError(
            QStringLiteral("'%1' não é uma data e hora válida (AAAA-MM-DD HH:MM:SS).").arg(texto));
    return db::datetime::fromDate(ano, mes, dia) + db::datetime::fromTime(hora, minuto, segundo);
}

}  // namespace company
