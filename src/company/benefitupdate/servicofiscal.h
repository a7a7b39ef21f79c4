// The fiscal web service of the ERP, as the benefit-code update window uses it: one GET of
// a state's official table of ICMS benefit codes, and the reading of its answer. The
// credentials, the time limit and an extra CA file are deployment settings.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace company {

// What one call of the service brought back. When a response arrived without a success
// status, `erro` names that status too ("O serviço fiscal respondeu 403 Forbidden.").
struct RespostaServicoFiscal {
    bool ok = false;      // a response arrived with a success status
    int status = 0;       // the HTTP status (0: no response: refused, timed out, cancelled)
    QByteArray conteudo;  // the response's content, as received
    QString erro;         // why there is no answer, for the user, in the user's language
};

// GET <base>/datasnap/rest/TTolvanixFiscal/BeneficioICMS/<uf> with content type
// "application/json", HTTP basic authentication with the fiscal service's user and
// password, redirects followed, certificates verified. The credentials go over plain HTTP
// only to this computer (loopback) unless the settings allow it; a call (or a redirect)
// that would send them otherwise fails before anything is sent. An answer over 32 MB
// fails, read no further. The user interface stays alive while it waits (a small window
// under `parent` offers to cancel); the time limit ends a hung call as a failed one.
RespostaServicoFiscal consultaServicoFiscal(const QString& base, const QString& uf,
                                            QWidget* parent = nullptr);

// A text the service sent (an error's body) as the user is shown it: trimmed, cut to 500
// characters with "…"; shown as plain text, never as markup.
QString textoDoServico(const QByteArray& conteudo);

// One benefit object of an answer, its dates already converted.
struct BeneficioWS {
    QString codigo_beneficio, uf, cst, operacao;
    double inicio_vigencia = 0;  // TextoParaDataHora of the member
    double fim_vigencia = 0;     // 0 (the zero date) when "null"
    double data_ultima_atualizacao = 0;
};

// The answer read: the objects of the "result" elements, in order, up to the first element
// that is not an array (`elementoNaoLista` then true).
struct LeituraBeneficiosWS {
    QList<BeneficioWS> beneficios;
    bool elementoNaoLista = false;
};

// Converts the answer to 7-bit ASCII, parses it as a JSON object and reads its "result"
// array. Throws db::Error when the answer cannot be read so.
LeituraBeneficiosWS leBeneficiosWS(const QByteArray& resposta);

// "YYYY-MM-DD HH:MM:SS" (separators not checked) as a day count; "null" gives 0. Throws
// db::Error when the digits make no valid date-time.
double TextoParaDataHora(const QString& texto);

}  // namespace company
