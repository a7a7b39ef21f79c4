// The reading of the fiscal service's answer, and a call that reports the service as
// unavailable until the HTTP client is in place.
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <algorithm>

#include "db/value.h"
#include "servicofiscal.h"

namespace company {

RespostaServicoFiscal consultaServicoFiscal(const QString&, const QString&, QWidget*) {
    RespostaServicoFiscal r;
    r.erro = QStringLiteral("Serviço fiscal indisponível.");
    return r;
}

namespace {

QString texto(const QJsonObject& o, const char* membro) {
    const QJsonValue v = o.value(QLatin1String(membro));
    if (v.isUndefined())
        throw db::Error(
            QStringLiteral("Membro ausente na resposta: %1").arg(QLatin1String(membro)));
    return v.isString() ? v.toString() : v.isNull() ? QString() : v.toVariant().toString();
}

}  // namespace

LeituraBeneficiosWS leBeneficiosWS(const QByteArray& resposta) {
    QByteArray ascii = QString::fromUtf8(resposta).toLatin1();
    for (char& c : ascii)
        if (static_cast<unsigned char>(c) > 127) c = '?';
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(ascii, &erro);
    if (erro.error != QJsonParseError::NoError) throw db::Error(erro.errorString());
    if (!doc.isObject() || !doc.object().value(QLatin1String("result")).isArray())
        throw db::Error(QStringLiteral("A resposta não traz a lista \"result\"."));
    LeituraBeneficiosWS out;
    for (const QJsonValue& elemento : doc.object().value(QLatin1String("result")).toArray()) {
        if (!elemento.isArray()) {
            out.elementoNaoLista = true;
            break;
        }
        for (const QJsonValue& v : elemento.toArray()) {
            const QJsonObject o = v.toObject();
            BeneficioWS b{texto(o, "codigo_beneficio"), texto(o, "uf"), texto(o, "cst"),
                          texto(o, "operacao")};
            b.inicio_vigencia = TextoParaDataHora(texto(o, "inicio_vigencia"));
            b.fim_vigencia = std::max(0.0, TextoParaDataHora(texto(o, "fim_vigencia")));
            b.data_ultima_atualizacao = TextoParaDataHora(texto(o, "data_ultima_atualizacao"));
            out.beneficios << b;
        }
    }
    return out;
}

double TextoParaDataHora(const QString& texto) {
    if (texto == u"null") return 0;
    auto parte = [&](int de, int n) {
        bool ok = false;
        const int v = texto.mid(de - 1, n).toInt(&ok);
        return ok && texto.size() >= de - 1 + n ? v : -1;
    };
    const QDate d(parte(1, 4), parte(6, 2), parte(9, 2));
    const QTime t(parte(12, 2), parte(15, 2), parte(18, 2));
    if (!d.isValid() || !t.isValid())
        throw db::Error(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
    return db::datetime::fromDate(d.year(), d.month(), d.day()) +
           db::datetime::fromTime(t.hour(), t.minute(), t.second());
}

}  // namespace company
