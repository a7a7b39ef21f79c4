// tavro-fiscal: the stand-in for the ERP's fiscal web service. It answers the GET of a
// state's ICMS benefit codes from the table it ships (or one given to it), behind HTTP
// basic authentication checked against a libsodium password hash, over HTTP or HTTPS,
// on the loopback only.
#include <sodium.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QSet>
#include <QSettings>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tavro_fiscal_tabela.h"

namespace {

// Printed for -h or --help, and after any startup error on standard error.
const char* const kUsage =
    "usage: tavro-fiscal [--config FILE] [--port N] [--user NAME] [--password-hash HASH]\n"
    "                    [--certificate PEM --key PEM] [--table FILE] [--today YYYY-MM-DD]\n"
    "                    [--answer UF=FILE]...\n"
    "       tavro-fiscal --hash-password\n"
    "  Serves GET /datasnap/rest/TTolvanixFiscal/BeneficioICMS/<UF> on 127.0.0.1 and prints\n"
    "  its base address on the first line of standard output (--port 0, the default, picks a\n"
    "  free port). The settings file (INI) may hold server/port, server/table, auth/user,\n"
    "  auth/password_hash, tls/certificate and tls/key; the command line wins.\n"
    "  --table FILE        serves this table instead of the one shipped (see the shipped\n"
    "                      table for its format)\n"
    "  --today YYYY-MM-DD  the day the table's dates \"today-N\" and \"today+N\" count from\n"
    "                      (default: the day the program starts)\n"
    "  --answer UF=FILE    answers the state with the file's bytes as they are (to rehearse a\n"
    "                      client against a broken service)\n"
    "  --certificate, --key  PEM files: serve HTTPS instead of HTTP\n"
    "  --hash-password     reads a password from standard input and prints its hash\n";

// porta 0 lets listen pick a free port, tabela defaults to the path of the table shipped inside
// the program, and hoje is fixed when the options are built.
struct Opcoes {
    quint16 porta = 0;
    QString usuario, hash, certificado, chave, tabela = QStringLiteral(":/fiscal/beneficios.txt");
    QDate hoje = QDate::currentDate();
    // Keys are the state codes upper-cased by leOpcoes.
    QHash<QString, QString> respostas;  // UF -> file
};

// A hash holds commas, which an INI reader without quotes takes as a list.
QString valor(const QSettings& s, const char* chave) {
    // An unquoted value with commas comes back as a QStringList, and joining it with ',' gives the
    // text back. For example, a,b is read as ["a","b"] and returned as "a,b".
    const QVariant v = s.value(QLatin1String(chave));
    return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',') : v.toString();
}

Opcoes leOpcoes(const QStringList& args) {
    Opcoes o;
    QString config;
    // The first pass only looks for --config, so the file is read before any other option.
    // Command-line values then overwrite it whatever their order.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == u"--config") config = args[i + 1];
    if (!config.isEmpty()) {
        if (!QFile::exists(config))
            throw std::runtime_error("sem o arquivo " + config.toStdString());
        QSettings s(config, QSettings::IniFormat);
        // A missing or non-numeric port reads as 0, which means any free port.
        o.porta = quint16(s.value("server/port", 0).toUInt());
        if (const QString t = valor(s, "server/table"); !t.isEmpty()) o.tabela = t;
        o.usuario = valor(s, "auth/user");
        o.hash = valor(s, "auth/password_hash");
        o.certificado = valor(s, "tls/certificate");
        o.chave = valor(s, "tls/key");
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Every option takes a value, so an option left alone at the end is an error.
        if (i + 1 >= args.size()) throw std::runtime_error("opção sem valor: " + a.toStdString());
        const QString v = args[++i];
        bool ok = true;
        // Its value was already used by the first pass.
        if (a == u"--config") continue;
        if (a == u"--port")
            o.porta = quint16(v.toUInt(&ok));
        else if (a == u"--user")
            o.usuario = v;
        else if (a == u"--password-hash")
            o.hash = v;
        else if (a == u"--certificate")
            o.certificado = v;
        else if (a == u"--key")
            o.chave = v;
        else if (a == u"--table")
            o.tabela = v;
        else if (a == u"--today")
            ok = (o.hoje = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"))).isValid();
        else if (a == u"--answer" && v.indexOf(u'=') == 2)
            o.respostas[v.left(2).toUpper()] = v.mid(3);
        else
            ok = false;
        if (!ok)
            throw std::runtime_error("opção inválida: " + a.toStdString() + " " + v.toStdString());
    }
    // Checked after the file and the command line are merged, so either source can supply them.
    if (o.usuario.isEmpty() || o.hash.isEmpty())
        throw std::runtime_error("o usuário e o hash da senha são obrigatórios");
    if (o.certificado.isEmpty() != o.chave.isEmpty())
        throw std::runtime_error("o certificado e a chave vão juntos");
    return o;
}

// Reads one line from standard input and prints a libsodium hash string that also carries its salt
// and limits, in the form verifica later accepts. It exits with 2 on an empty password and 1 when
// hashing fails.
int hashPassword() {
    std::string senha;
    std::getline(std::cin, senha);
    if (senha.empty()) {
        std::cerr << "tavro-fiscal: senha vazia\n";
        return 2;
    }
    char hash[crypto_pwhash_STRBYTES];
    const int r =
        crypto_pwhash_str(hash, senha.data(), senha.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // The plain password is wiped whether or not hashing succeeded.
    sodium_memzero(senha.data(), senha.size());
    if (r != 0) return 1;
    std::cout << hash << std::endl;
    return 0;
}

// Basic authentication against the hash; a header once accepted is remembered by a keyed
// digest, so that each request does not pay for the slow hash again.
class Autenticacao {
public:
    // Falta leads to a 401 with a challenge, Recusada to a 403, and Aceita to the JSON answer.
    enum Resultado { Falta, Recusada, Aceita };

    // The digest key is random for each run, so remembered headers count only while this process
    // lives.
    Autenticacao(const QString& usuario, const QString& hash)
        : usuario_(usuario), hash_(hash.toUtf8()) {
        chave_.resize(crypto_generichash_KEYBYTES);
        randombytes_buf(chave_.data(), size_t(chave_.size()));
    }

    Resultado verifica(const QByteArray& cabecalho) {
        // Only these two exact prefixes count; any other scheme or casing, such as "BASIC ", is
        // treated as no credentials.
        if (!cabecalho.startsWith("Basic ") && !cabecalho.startsWith("basic ")) return Falta;
        // The digest covers the whole header, so a header that differs in any byte, even in
        // spacing, goes through the full check.
        const QByteArray resumo = digest(cabecalho);
        if (aceitos_.contains(resumo)) return Aceita;
        // The six-character prefix is skipped, and invalid base64 makes decoded false, which gives
        // Recusada.
        const auto decodificado = QByteArray::fromBase64Encoding(
            cabecalho.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        // The first colon splits the pair, so the password may contain colons. For example,
        // "u:a:b" gives user "u" and password "a:b".
        const qsizetype dois = decodificado.decoded.indexOf(':');
        if (!decodificado || dois < 0) return Recusada;
        const QByteArray senha = decodificado.decoded.mid(dois + 1);
        if (QString::fromUtf8(decodificado.decoded.left(dois)) != usuario_ ||
            crypto_pwhash_str_verify(hash_.constData(), senha.constData(),
                                     (unsigned long long)senha.size()) != 0)
            return Recusada;
        // Only accepted headers are remembered; a refused header is verified again on every
        // request.
        aceitos_.insert(resumo);
        return Aceita;
    }

private:
    // Uses libsodium's keyed generic hash, with crypto_generichash_BYTES of output.
    QByteArray digest(const QByteArray& texto) const {
        QByteArray saida(crypto_generichash_BYTES, Qt::Uninitialized);
        crypto_generichash(reinterpret_cast<unsigned char*>(saida.data()), size_t(saida.size()),
                           reinterpret_cast<const unsigned char*>(texto.constData()),
                           (unsigned long long)texto.size(),
                           reinterpret_cast<const unsigned char*>(chave_.constData()),
                           size_t(chave_.size()));
        return saida;
    }

    QString usuario_;
    QByteArray hash_, chave_;
    QSet<QByteArray> aceitos_;
};

QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(caminho.toStdString() + ": " + f.errorString().toStdString());
    return f.readAll();
}

void configuraTls(QHttpServer& servidor, const Opcoes& o) {
    const QSslCertificate certificado(leArquivo(o.certificado), QSsl::Pem);
    const QByteArray pem = leArquivo(o.chave);
    // The key is tried as RSA first, then as EC; any other kind stays null and is rejected below.
    QSslKey chave(pem, QSsl::Rsa, QSsl::Pem);
    if (chave.isNull()) chave = QSslKey(pem, QSsl::Ec, QSsl::Pem);
    if (certificado.isNull() || chave.isNull())
        throw std::runtime_error("certificado ou chave ilegível");
    servidor.sslSetup(certificado, chave);
}

QHttpServerResponse responde(const QString& ufPedida, const QHttpServerRequest& pedido,
                             Autenticacao& autenticacao, const fiscal::Tabela& tabela,
                             const QHash<QString, QByteArray>& respostas) {
    // Authentication runs before the state is looked at, so a request without valid credentials
    // learns nothing about the table.
    switch (autenticacao.verifica(pedido.value("Authorization"))) {
        case Autenticacao::Falta: {
            QHttpServerResponse r(QHttpServerResponse::StatusCode::Unauthorized);
            r.setHeader("WWW-Authenticate", "Basic realm=\"TTolvanixFiscal\"");
            return r;
        }
        case Autenticacao::Recusada:  // a real service answers it with an empty body
            return QHttpServerResponse(QHttpServerResponse::StatusCode::Forbidden);
        case Autenticacao::Aceita:
            break;
    }
    // Upper-casing makes "sp" and "SP" get the same answer. A file given with --answer for the
    // state replaces the table's answer.
    const QString uf = ufPedida.toUpper();
    const QByteArray corpo = respostas.contains(uf) ? respostas[uf] : tabela.resposta(uf);
    return QHttpServerResponse(QByteArrayLiteral("application/json"), corpo);
}

// libsodium is started before Autenticacao draws its random key. The table and every answer file
// are read before listening, so a bad file stops startup with no port opened.
int serve(const Opcoes& o) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium não iniciou");
    const fiscal::Tabela tabela = fiscal::Tabela::le(o.tabela, o.hoje);
    QHash<QString, QByteArray> respostas;
    for (auto it = o.respostas.cbegin(); it != o.respostas.cend(); ++it)
        respostas[it.key()] = leArquivo(it.value());
    Autenticacao autenticacao(o.usuario, o.hash);
    QHttpServer servidor;
    // The handler captures locals by reference, which holds because exec runs inside this
    // function.
    servidor.route(QStringLiteral("/datasnap/rest/TTolvanixFiscal/BeneficioICMS/<arg>"),
                   QHttpServerRequest::Method::Get,
                   [&](const QString& uf, const QHttpServerRequest& pedido) {
                       return responde(uf, pedido, autenticacao, tabela, respostas);
                   });
    const bool seguro = !o.certificado.isEmpty();
    if (seguro) configuraTls(servidor, o);
    const quint16 porta = servidor.listen(QHostAddress::LocalHost, o.porta);
    if (porta == 0) throw std::runtime_error("a porta " + std::to_string(o.porta) + " não abriu");
    // Callers read this first line to learn the port when 0 was asked for.
    std::cout << (seguro ? "https" : "http") << "://127.0.0.1:" << porta << std::endl;
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Help wins wherever it appears among the arguments.
    if (args.contains(u"-h") || args.contains(u"--help")) {
        std::cout << kUsage;
        return 0;
    }
    // --hash-password is recognised only as the sole argument; with others, leOpcoes rejects it as
    // an option without a value.
    if (args.size() == 2 && args[1] == u"--hash-password")
        return sodium_init() < 0 ? 1 : hashPassword();
    try {
        return serve(leOpcoes(args));
    } catch (const std::exception& e) {
        std::cerr << "tavro-fiscal: " << e.what() << "\n" << kUsage;
        return 2;
    }
}
