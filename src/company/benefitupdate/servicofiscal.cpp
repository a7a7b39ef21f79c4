// The call of the fiscal web service. It runs in a local event loop under a small modal
// window that offers to cancel, so the program keeps painting while it waits and the
// user cannot start anything else meanwhile.
#include "servicofiscal.h"

#include <QApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressDialog>
#include <QSslConfiguration>
#include <QTimer>

#include "settings/settings.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// Each hop is counted in saltos_ by redireciona, so the eleventh redirect ends the call with an
// error instead of being followed.
constexpr int kMaxRedirects = 10;
// An answer larger than this is not a table of benefit codes: it is refused unread.
constexpr qint64 kMaxResposta = 32 * 1024 * 1024;
// textoDoServico cuts the service's own text to this many UTF-16 units before an ellipsis is
// added.
constexpr qsizetype kMaxTextoDoServico = 500;

// Message for a call that ended with no HTTP status. A refused connection shows only scheme, host
// and port (user info and path removed), an unknown host only the host name, and the other cases
// the detail passed in: the collected TLS errors or the reply's error string.
QString semResposta(QNetworkReply::NetworkError erro, const QUrl& url, const QString& detalhe) {
    switch (erro) {
        case QNetworkReply::ConnectionRefusedError:
            return ui::translated(ui::tx("O serviço fiscal recusou a conexão (%1)."))
                .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath));
        case QNetworkReply::HostNotFoundError:
            return ui::translated(ui::tx("O endereço do serviço fiscal não foi encontrado (%1)."))
                .arg(url.host());
        case QNetworkReply::SslHandshakeFailedError:
            return ui::translated(ui::tx("A conexão segura com o serviço fiscal falhou: %1"))
                .arg(detalhe);
        default:
            return ui::translated(ui::tx("Falha na comunicação com o serviço fiscal: %1"))
                .arg(detalhe);
    }
}

// Credentials go along a redirect only to the same server, never to another one.
bool mesmoServidor(const QUrl& origem, const QUrl& destino) {
    if (origem.host().compare(destino.host(), Qt::CaseInsensitive) != 0) return false;
    return destino.scheme() == u"https" ||
           (destino.scheme() == origem.scheme() && destino.port() == origem.port());
}

bool loopback(const QUrl& url) {
    if (url.host().compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress endereco(url.host());
    return !endereco.isNull() && endereco.isLoopback();
}

// Shared by both size checks: the announced Content-Length and the bytes actually read.
QString grandeDemais() {
    return ui::translated(
        ui::tx("A resposta do serviço fiscal passa de 32 MB e foi recusada. "
               "Confira a URL Base no Config ou fale com o responsável pelo "
               "serviço."));
}

// One call: the request, its redirects, the time limit and the cancel.
class Chamada {
public:
    // The Basic header is built once, when either the user or the password is set, from
    // "user:password" in UTF-8 and Base64. For example, user "u" and password "p" give "Basic
    // dTpw".
    Chamada(const deploy::DeploymentSettings& s, const QSslConfiguration& tls)
        : tls_(tls), segundos_(s.fiscalTimeoutSeconds), permiteHttp_(s.fiscalAllowHttp) {
        if (!s.fiscalUser.isEmpty() || !s.fiscalPassword.isEmpty())
            autorizacao_ = "Basic " + (s.fiscalUser + u':' + s.fiscalPassword).toUtf8().toBase64();
    }

    // origem_ is set first, since semCriptografia and every redirect compare against the
    // configured URL. A clear-text refusal returns before any request is made. Otherwise executa
    // blocks in laco_ until interrompe, conclui or terminou quits it.
    RespostaServicoFiscal executa(const QUrl& url, const QString& uf, QWidget* parent) {
        origem_ = url;
        if (const QString recusa = semCriptografia(url); !recusa.isEmpty()) {
            resposta_.erro = recusa;
            return resposta_;
        }
        QTimer limite;
        limite.setSingleShot(true);
        // The timer starts once and envia never restarts it, so the limit covers the whole call,
        // redirects included. One second takes the singular word.
        QObject::connect(&limite, &QTimer::timeout, &laco_, [this] {
            ui::guarded([this] {
                interrompe(ui::translated(ui::tx("O serviço fiscal não respondeu em %1 %2."))
                               .arg(segundos_)
                               .arg(ui::translated(segundos_ == 1 ? ui::tx("segundo")
                                                                  : ui::tx("segundos"))));
            });
        });
        // For example, 30 seconds in the settings gives 30000 ms.
        limite.start(segundos_ * 1000);
        // The wait window exists only with a QApplication, because a core-only application has no
        // widgets. It is destroyed, and so closed, when executa returns.
        std::unique_ptr<QProgressDialog> espera;
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            espera = janelaDeEspera(uf, parent);
        envia(url);
        laco_.exec();
        return resposta_;
    }

private:
    // A range of 0 to 0 shows a busy indicator. With auto close and auto reset off, the window
    // stays up until executa drops it. Application modality blocks input to every other window
    // meanwhile.
    std::unique_ptr<QProgressDialog> janelaDeEspera(const QString& uf, QWidget* parent) {
        auto espera = std::make_unique<QProgressDialog>(parent);
        espera->setWindowTitle(ui::tx("Serviço fiscal"));
        espera->setLabelText(
            ui::translated(ui::tx("Consultando os códigos de benefício fiscal da UF %1..."))
                .arg(uf));
        espera->setCancelButtonText(ui::tx("Cancelar"));
        espera->setRange(0, 0);
        espera->setAutoClose(false);
        espera->setAutoReset(false);
        espera->setWindowModality(Qt::ApplicationModal);
        // Cancel and Esc both lead here. interrompe keeps only the first reason, so both firing
        // changes nothing.
        auto cancela = [this] {
            interrompe(ui::translated(ui::tx("A consulta ao serviço fiscal foi cancelada.")));
        };
        ui::on(espera.get(), &QProgressDialog::canceled, &laco_, cancela);
        // Esc rejects the window without "canceled": the call must not go on unseen.
        ui::on(espera.get(), &QDialog::rejected, &laco_, cancela);
        espera->show();
        return espera;
    }

    // Why the credentials may not go to `url` (empty: they may, or none go): in clear text
    // they go only to this computer, unless the administrator allowed plain HTTP.
    QString semCriptografia(const QUrl& url) const {
        if (autorizacao_.isEmpty() || !mesmoServidor(origem_, url) || url.scheme() != u"http" ||
            permiteHttp_ || loopback(url))
            return {};
        return ui::translated(
                   ui::tx("O serviço fiscal está num endereço sem criptografia (%1): o usuário e a "
                          "senha do serviço não são enviados assim. Use um endereço https:// na "
                          "URL Base do Config ou, só numa rede confiável, permita HTTP com a "
                          "configuração TAVRO_FISCAL_ALLOW_HTTP ([fiscal] allow_http)."))
            .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery));
    }

    // Runs once per hop. The Authorization header goes only to the server of origem_, and the TLS
    // configuration only to https. recebido_ is cleared so a redirect's body never mixes with the
    // next answer.
    void envia(const QUrl& url) {
        QNetworkRequest pedido(url);
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        pedido.setRawHeader("Accept", "application/json");
        // Followed here, so that the credentials stay with the service's own server.
        pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::ManualRedirectPolicy);
        if (!autorizacao_.isEmpty() && mesmoServidor(origem_, url))
            pedido.setRawHeader("Authorization", autorizacao_);
        if (url.scheme() == u"https") pedido.setSslConfiguration(tls_);
        reply_ = rede_.get(pedido);
        recebido_.clear();
        // Certificate errors are never ignored: the handshake fails and says why.
        ui::on(reply_.data(), &QNetworkReply::sslErrors, &laco_,
               [this](const QList<QSslError>& erros) {
                   for (const QSslError& e : erros) errosTls_ << e.errorString();
               });
        // Refuses an answer whose announced length passes the limit before any body arrives. An
        // answer without that header is bounded by recebe instead.
        ui::on(reply_.data(), &QNetworkReply::metaDataChanged, &laco_, [this] {
            const QVariant tamanho = reply_->header(QNetworkRequest::ContentLengthHeader);
            if (tamanho.isValid() && tamanho.toLongLong() > kMaxResposta)
                interrompe(grandeDemais());
        });
        ui::on(reply_.data(), &QNetworkReply::readyRead, &laco_, [this] { recebe(); });
        ui::on(reply_.data(), &QNetworkReply::finished, &laco_, [this] { terminou(); });
    }

    // The answer taken as it arrives, so that no more than the limit is ever held.
    void recebe() {
        // At most limit + 1 − held bytes are read, so one byte over is enough to detect the
        // excess. Example: with 32 MiB already held, only one more byte can be read, and that byte
        // trips interrompe.
        if (!reply_ || !interrupcao_.isEmpty()) return;
        recebido_ += reply_->read(kMaxResposta + 1 - recebido_.size());
        if (recebido_.size() > kMaxResposta) interrompe(grandeDemais());
    }

    // The first reason wins: the time limit, cancel or size. The reply is aborted and the loop
    // quit, so executa returns.
    void interrompe(const QString& motivo) {
        if (!interrupcao_.isEmpty()) return;
        interrupcao_ = motivo;
        if (reply_) reply_->abort();
        laco_.quit();
    }

    // The reply is deleted later because this runs inside its own signal. The order of checks is:
    // an interruption, then a 3xx with Location, then status 0 for no HTTP answer, then the final
    // answer.
    void terminou() {
        QNetworkReply* reply = reply_.data();
        reply->deleteLater();
        if (!interrupcao_.isEmpty()) return conclui(interrupcao_);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400 && reply->hasRawHeader("Location"))
            return redireciona(
                reply->url().resolved(QUrl::fromEncoded(reply->rawHeader("Location"))));
        if (status == 0) {
            const QString detalhe =
                errosTls_.isEmpty() ? reply->errorString() : errosTls_.join(QStringLiteral("; "));
            return conclui(semResposta(reply->error(), reply->url(), detalhe));
        }
        // Takes the bytes readyRead had not read yet, and the size limit can still trip here.
        recebe();
        if (!interrupcao_.isEmpty()) return conclui(interrupcao_);
        resposta_.status = status;
        resposta_.conteudo = recebido_;
        // The body is kept even when the status is not 2xx, so the caller can show the service's
        // own text.
        resposta_.ok = status >= 200 && status < 300;
        if (!resposta_.ok)
            resposta_.erro =
                ui::translated(ui::tx("O serviço fiscal respondeu %1 %2."))
                    .arg(status)
                    .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        laco_.quit();
    }

    // https targets are always allowed. http is allowed only when the origin was not https, so an
    // https call never moves to http. Any other scheme is refused. The credential rule is then
    // checked against the new target.
    void redireciona(const QUrl& destino) {
        if (++saltos_ > kMaxRedirects)
            return conclui(
                ui::translated(ui::tx("O serviço fiscal redirecionou a consulta vezes demais.")));
        const bool seguro = destino.scheme() == u"https";
        if (!seguro && (destino.scheme() != u"http" || origem_.scheme() == u"https"))
            return conclui(
                ui::translated(ui::tx("O serviço fiscal redirecionou a consulta para um endereço "
                                      "inseguro ou inválido (%1)."))
                    .arg(destino.toDisplayString(QUrl::RemoveUserInfo)));
        if (const QString recusa = semCriptografia(destino); !recusa.isEmpty())
            return conclui(recusa);
        envia(destino);
    }

    // Only the error is set: the status stays 0 and ok stays false.
    void conclui(const QString& erro) {
        resposta_.erro = erro;
        laco_.quit();
    }

    QSslConfiguration tls_;
    int segundos_;
    bool permiteHttp_;
    QByteArray autorizacao_;
    // Holds the bytes of the current hop only.
    QByteArray recebido_;
    QNetworkAccessManager rede_;
    QEventLoop laco_;
    // Becomes null once the reply is deleted, which recebe checks before reading.
    QPointer<QNetworkReply> reply_;
    // Not updated by redirects, so credentials stay with the configured server.
    QUrl origem_;
    int saltos_ = 0;
    QStringList errosTls_;
    // Empty until the time limit, the cancel or the size limit stops the call.
    QString interrupcao_;
    RespostaServicoFiscal resposta_;
};

}  // namespace

// Trims the text and cuts it at 500 UTF-16 units. A trailing high surrogate is dropped so no
// character is split in half. Example: a 600-unit text becomes its first 500 units plus "…".
QString textoDoServico(const QByteArray& conteudo) {
    QString texto = QString::fromUtf8(conteudo).trimmed();
    if (texto.size() <= kMaxTextoDoServico) return texto;
    texto.truncate(kMaxTextoDoServico);
    if (texto.back().isHighSurrogate()) texto.chop(1);
    return texto + u'…';
}

RespostaServicoFiscal consultaServicoFiscal(const QString& base, const QString& uf,
                                            QWidget* parent) {
    RespostaServicoFiscal falha;
    QString inicio = base.trimmed();
    while (inicio.endsWith(u'/')) inicio.chop(1);
    const QUrl url(inicio + QStringLiteral("/datasnap/rest/TTolvanixFiscal/BeneficioICMS/") + uf,
                   QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != u"http" && url.scheme() != u"https")) {
        falha.erro =
            ui::translated(ui::tx("O endereço do serviço fiscal não é válido: %1")).arg(base);
        return falha;
    }
    // Settings are read on every call. A configured CA file adds its PEM certificates to the
    // system ones. A file that yields none ends the call before any network use.
    const auto settings = deploy::DeploymentSettings::load();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!settings.fiscalCaFile.isEmpty()) {
        const auto extra = QSslCertificate::fromPath(settings.fiscalCaFile, QSsl::Pem);
        if (extra.isEmpty()) {
            falha.erro = ui::translated(ui::tx("O arquivo de certificados do serviço fiscal (%1) "
                                               "não pôde ser lido."))
                             .arg(settings.fiscalCaFile);
            return falha;
        }
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    }
    // A fresh Chamada per call, so hop count, TLS errors and interruption start empty each time.
    return Chamada(settings, tls).executa(url, uf, parent);
}

}  // namespace company
