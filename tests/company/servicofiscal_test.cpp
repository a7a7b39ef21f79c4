// The fiscal web service's client against the real stand-in (tavro-fiscal) over HTTP and
// HTTPS on the loopback, against services that misbehave, and the reading of its answer.
#include "company/servicofiscal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "db/value.h"
#include "support/fiscal_server.h"
#include "support/modal.h"

// Declaring PrintTo in Qt's namespace puts it where gtest's argument-dependent lookup for QString
// finds it, so a failed QString comparison prints as quoted text rather than raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using company::consultaServicoFiscal;
using company::leBeneficiosWS;
using company::TextoParaDataHora;
using db::datetime::fromDate;
using db::datetime::fromTime;

// One client setting for the length of a test.
class Setting {
public:
    // The earlier state is recorded before any change. A null value unsets the variable, while an
    // empty but non-null value sets it to empty text; the case at 311 uses that to send an empty
    // password, and the case at 308 sends none.
    Setting(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    // Puts back the old value if the variable was set before, even when that value was empty, and
    // unsets it otherwise.
    ~Setting() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the Setting; the tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A service that answers every request with fixed bytes, or never.
class FixedService {
public:
    // Listens on the loopback at a port the system picks. Every request is read and dropped. With
    // an empty answer nothing is ever sent back, so the client waits until its time limit or until
    // the user cancels.
    explicit FixedService(QByteArray answer = {}) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several queued connections, so all of them
            // are taken in the loop.
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                    s->readAll();
                    if (!answer_.isEmpty()) s->write(answer_);
                });
        });
    }
    // Built from the port the server actually got; only plain HTTP is offered.
    QString base() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }

private:
    QTcpServer server_;
    QByteArray answer_;
};

// A failed open is counted as a test failure, but the path is still returned, so the caller goes
// on.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
}

// Two MS rows and one GO row, so a query for MS gives two benefits and one for MT gives none. As
// the test at 272 reads them, the fields are state, cst, code, operation, start, end and last
// update.
constexpr const char* kTable =
    "# test table\n"
    "MS;00;MS800001;I;2019-04-01;2024-12-31 10:20:30;2024-11-20;expired\n"
    "MS;40;MS810001;;2019-04-01 08:00:00;;2019-03-28\n"
    "GO;20;GO820001;F;2019-04-01;;2019-03-28\n";

// "null" and the date 1899-12-30 at midnight both read as 0. Any non-digit is accepted at the
// separator places, and a trailing Z is ignored. The bad texts cover an impossible day, hour 24,
// minute or second 60, year 0, month 13, a missing time, empty text, upper-case NULL, a letter or
// sign where a digit belongs, and a leading space that shifts every digit.
TEST(TextoParaDataHora, ReadsTheDigitsAtTheirPlacesAndRefusesWhatIsNoDateTime) {
    const struct {
        const char* text;
        double expected;
    } good[] = {
        {"2020-01-31 10:20:30", fromDate(2020, 1, 31) + fromTime(10, 20, 30)},
        {"2020/01/31T10.20.30Z", fromDate(2020, 1, 31) + fromTime(10, 20, 30)},
        {"null", 0},
        {"1899-12-30 00:00:00", 0},
        {"2024-02-29 23:59:59", fromDate(2024, 2, 29) + fromTime(23, 59, 59)},
    };
    // EXPECT_DOUBLE_EQ allows a few units of rounding, so the sum of the date and time parts need
    // not match bit for bit.
    for (const auto& c : good) EXPECT_DOUBLE_EQ(TextoParaDataHora(c.text), c.expected) << c.text;
    for (const char* bad :
         {"2020-02-30 10:20:30", "2020-01-31 24:00:00", "2020-01-31 10:60:00",
          "2020-01-31 10:20:60", "0000-01-01 00:00:00", "2020-13-01 00:00:00", "2020-01-31", "",
          "NULL", "2020-01-3a 10:20:30", "+020-01-31 10:20:30", " 2020-01-31 10:20:3"}) {
        // A bad text must throw db::Error whose message quotes it. ADD_FAILURE is reached only if
        // nothing is thrown.
        try {
            TextoParaDataHora(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QString("'%1' não é uma data").arg(bad)))
                << e.message().toStdString();
        }
    }
}

// The first two elements are lists of one object each. The third element, 0, is not a list: it
// sets the flag and ends the reading, so the [{}] after it, which lacks every field, is never
// checked. The unknown field "outro" is ignored, and both JSON null and the text "null" give an
// empty or zero value.
TEST(LeBeneficiosWS, ReadsEveryObjectInSevenBitsUpToAnElementThatIsNotAList) {
    const auto leitura = leBeneficiosWS(
        R"({"result":[[{"codigo_beneficio":"MS80á01","uf":"MS","cst":"00","operacao":null,)"
        R"("inicio_vigencia":"2020-01-31 10:20:30","fim_vigencia":"null",)"
        R"("data_ultima_atualizacao":null,"outro":1}],)"
        R"([{"codigo_beneficio":"B","uf":"MS","cst":"10","operacao":"F",)"
        R"("inicio_vigencia":"null","fim_vigencia":"2021-02-01 00:00:00",)"
        R"("data_ultima_atualizacao":"2021-01-01 00:00:00"}],0,[{}]]})");
    EXPECT_TRUE(leitura.elementoNaoLista);
    ASSERT_EQ(leitura.beneficios.size(), 2);
    const auto& a = leitura.beneficios[0];
    // The accented letter lies outside seven-bit ASCII and comes back as '?'.
    EXPECT_EQ(a.codigo_beneficio, "MS80?01");
    EXPECT_EQ(a.cst, "00");
    EXPECT_TRUE(a.operacao.isEmpty());
    EXPECT_DOUBLE_EQ(a.inicio_vigencia, fromDate(2020, 1, 31) + fromTime(10, 20, 30));
    EXPECT_EQ(a.fim_vigencia, 0);
    EXPECT_EQ(a.data_ultima_atualizacao, 0);
    const auto& b = leitura.beneficios[1];
    EXPECT_EQ(b.operacao, "F");
    EXPECT_EQ(b.inicio_vigencia, 0);
    EXPECT_DOUBLE_EQ(b.fim_vigencia, fromDate(2021, 2, 1));

    // An empty result gives no benefits and leaves the flag false, unlike the MT answer at 293.
    const auto vazia = leBeneficiosWS(R"({"result":[]})");
    EXPECT_FALSE(vazia.elementoNaoLista);
    EXPECT_TRUE(vazia.beneficios.isEmpty());
}

// Each answer must be refused: not JSON, empty, an array at the top, no "result" key, "result" as
// an object, a number inside the inner list, no last-update field, that field as a number, and
// that field in a form TextoParaDataHora refuses.
TEST(LeBeneficiosWS, AnAnswerThatCannotBeReadSoIsAnError) {
    const char* obj = R"({"codigo_beneficio":"A","uf":"MS","cst":"00","operacao":"I",)"
                      R"("inicio_vigencia":"null","fim_vigencia":"null",)";
    const QByteArray bad[] = {
        "<html>erro</html>",
        "",
        "[]",
        R"({"resultado":[]})",
        R"({"result":{}})",
        R"({"result":[[1]]})",
        QByteArray(R"({"result":[[)") + obj + "}]]}",  // no data_ultima_atualizacao
        QByteArray(R"({"result":[[)") + obj + R"("data_ultima_atualizacao":5}]]})",
        QByteArray(R"({"result":[[)") + obj + R"("data_ultima_atualizacao":"31/01/2020"}]]})",
    };
    for (const QByteArray& answer : bad)
        EXPECT_THROW(leBeneficiosWS(answer), db::Error) << answer.toStdString();
}

// Gives each test its own temporary directory for the table and answer files handed to
// FiscalServer.
class ServicoFiscal : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

// The rows come back in table order. The concatenations check several fields in one comparison:
// "MS800001" + "MS" + "00" + "I". A date without a time reads as midnight.
TEST_F(ServicoFiscal, ReadsTheAnswerOfAKnownStateOverHttp) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    const auto r = consultaServicoFiscal(service.base(), "MS");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.erro.isEmpty());
    const auto leitura = leBeneficiosWS(r.conteudo);
    EXPECT_FALSE(leitura.elementoNaoLista);
    ASSERT_EQ(leitura.beneficios.size(), 2);
    const auto& a = leitura.beneficios[0];
    EXPECT_EQ(a.codigo_beneficio + a.uf + a.cst + a.operacao, "MS800001MS00I");
    EXPECT_DOUBLE_EQ(a.inicio_vigencia, fromDate(2019, 4, 1));
    EXPECT_DOUBLE_EQ(a.fim_vigencia, fromDate(2024, 12, 31) + fromTime(10, 20, 30));
    EXPECT_DOUBLE_EQ(a.data_ultima_atualizacao, fromDate(2024, 11, 20));
    const auto& b = leitura.beneficios[1];
    EXPECT_EQ(b.codigo_beneficio + b.cst, "MS81000140");
    EXPECT_TRUE(b.operacao.isEmpty());
    EXPECT_DOUBLE_EQ(b.inicio_vigencia, fromDate(2019, 4, 1) + fromTime(8, 0, 0));
    EXPECT_EQ(b.fim_vigencia, 0);
}

TEST_F(ServicoFiscal, AStateWithoutCodesAnswersAnElementThatIsNotAList) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    // The trailing slash on the base still reaches the service. MT has no rows, and the answer
    // carries an element that is not a list rather than an empty result.
    const auto r = consultaServicoFiscal(service.base() + "/", "MT");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto leitura = leBeneficiosWS(r.conteudo);
    EXPECT_TRUE(leitura.elementoNaoLista);
    EXPECT_TRUE(leitura.beneficios.isEmpty());
}

// The credentials come from environment variables that each call reads. With both unset the answer
// is 401; any wrong or empty value gives 403. Either way the body is blank and the error text
// names the status.
TEST_F(ServicoFiscal, NoCredentialsGet401AndWrongOnes403WithABlankBody) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    const struct {
        QByteArray user, password;
        int status;
    } cases[] = {
        {{}, {}, 401},
        {FiscalServer::user, "errada", 403},
        {"outro", FiscalServer::password, 403},
        {FiscalServer::user, "", 403},
    };
    for (const auto& c : cases) {
        // Both Settings end with each pass, so the last call runs with the variables as they were
        // before the loop.
        Setting user("TAVRO_FISCAL_USER", c.user), password("TAVRO_FISCAL_PASSWORD", c.password);
        const auto r = consultaServicoFiscal(service.base(), "MS");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status) << c.user.toStdString() << ":" << c.password.toStdString();
        EXPECT_TRUE(r.conteudo.trimmed().isEmpty()) << r.conteudo.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::number(c.status))) << r.erro.toStdString();
    }
    EXPECT_TRUE(consultaServicoFiscal(service.base(), "MS").ok) << "credentials restored";
}

// r.ok reports that an HTTP answer arrived. Reading its body is a separate step, and it throws
// here.
TEST_F(ServicoFiscal, ABodyThatIsNotJsonArrivesAndIsNotRead) {
    const QString answer = writeFile(dir, "a.txt", "<html>Servidor em manutenção</html>");
    FiscalServer service({"--answer", "GO=" + answer});
    const auto r = consultaServicoFiscal(service.base(), "GO");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.conteudo, "<html>Servidor em manutenção</html>");
    EXPECT_THROW(leBeneficiosWS(r.conteudo), db::Error);
}

// Without --table the service uses its own table. The comparisons add up as 0 or 1 per benefit:
// expired means an end date that is set and already past, open means no end date, and interstate
// means operation "F".
TEST_F(ServicoFiscal, TheShippedTableHasCodesOfSeveralStatesExpiredOpenAndInterstate) {
    FiscalServer service;
    int expired = 0, open = 0, interstate = 0;
    for (const char* uf : {"GO", "MS", "SP", "PR", "RJ"}) {
        const auto r = consultaServicoFiscal(service.base(), uf);
        ASSERT_TRUE(r.ok) << uf << ": " << r.erro.toStdString();
        const auto leitura = leBeneficiosWS(r.conteudo);
        EXPECT_GE(leitura.beneficios.size(), 5) << uf;
        for (const auto& b : leitura.beneficios) {
            EXPECT_EQ(b.uf, uf);
            EXPECT_TRUE(b.codigo_beneficio.startsWith(uf)) << b.codigo_beneficio.toStdString();
            expired += b.fim_vigencia > 0 && b.fim_vigencia < db::datetime::now();
            open += b.fim_vigencia == 0;
            interstate += b.operacao == u"F";
        }
    }
    EXPECT_GE(expired, 5);
    EXPECT_GE(open, 10);
    EXPECT_GE(interstate, 5);
}

TEST_F(ServicoFiscal, AHungServiceIsEndedByTheTimeLimit) {
    FixedService hung;
    // A limit of one second against a service that never answers. A status of 0 means that no HTTP
    // answer arrived.
    Setting limit("TAVRO_FISCAL_TIMEOUT", "1");
    const auto r = consultaServicoFiscal(hung.base(), "MS");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erro, "O serviço fiscal não respondeu em 1 segundo.");
}

TEST_F(ServicoFiscal, TheUserCancelsAHungCallInItsWindowByButtonEscOrClosing) {
    FixedService hung;
    // The three ways to cancel: the window's push button (findChild returns the first one), the
    // Escape key, and closing the window.
    const std::function<void(QProgressDialog*)> ways[] = {
        [](QProgressDialog* d) { d->findChild<QPushButton*>()->click(); },
        [](QProgressDialog* d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &esc);
        },
        [](QProgressDialog* d) { d->close(); },
    };
    for (const auto& cancel : ways) {
        company::RespostaServicoFiscal r;
        QString label;
        // The first function gets the window shown while the second one runs the call. The label
        // it reads must name the state.
        whileModal(
            [&](QWidget* w) {
                auto* espera = qobject_cast<QProgressDialog*>(w);
                // An ASSERT inside this lambda returns from the lambda only.
                ASSERT_TRUE(espera);
                label = espera->labelText();
                cancel(espera);
            },
            [&] { r = consultaServicoFiscal(hung.base(), "MS"); });
        EXPECT_TRUE(label.contains("UF MS")) << label.toStdString();
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, "A consulta ao serviço fiscal foi cancelada.");
    }
}

// Opening a server and destroying it at the end of the block leaves a port that nothing listens
// on, so a connection to it is refused. startsWith allows the message to go on with details.
TEST_F(ServicoFiscal, NoResponseSaysWhyInPortuguese) {
    quint16 closed;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        closed = s.serverPort();
    }
    const struct {
        QString base, says;
    } cases[] = {
        {"http://127.0.0.1:" + QString::number(closed), "O serviço fiscal recusou a conexão"},
        {"", "O endereço do serviço fiscal não é válido"},
        {"ftp://127.0.0.1", "O endereço do serviço fiscal não é válido"},
    };
    for (const auto& c : cases) {
        const auto r = consultaServicoFiscal(c.base, "MS");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.erro.startsWith(c.says)) << r.erro.toStdString();
    }
}

// The 302 sends the client to the real service on another port. A 401 there shows that the
// redirect was followed and the credentials were dropped.
TEST_F(ServicoFiscal, RedirectsAreFollowedAndCredentialsStayWithTheirServer) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    // Another port is another server: the redirect is followed without the credentials.
    FixedService elsewhere("HTTP/1.1 302 Found\r\nLocation: " + service.base().toUtf8() +
                           "/datasnap/rest/TTolvanixFiscal/BeneficioICMS/MS\r\n"
                           "Content-Length: 0\r\n\r\n");
    auto r = consultaServicoFiscal(elsewhere.base(), "MS");
    EXPECT_EQ(r.status, 401) << r.erro.toStdString();
    // A 307 back to the same service repeats without end. The client gives up with status 0.
    FixedService loop(
        "HTTP/1.1 307 Temporary Redirect\r\nLocation: /de/novo\r\n"
        "Content-Length: 0\r\n\r\n");
    r = consultaServicoFiscal(loop.base(), "MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erro, "O serviço fiscal redirecionou a consulta vezes demais.");
}

// A self-signed certificate for 127.0.0.1, made once.
const QTemporaryDir& certificates() {
    // Static, so the certificate files last until the program ends and are shared by every test.
    static QTemporaryDir dir;
    static const bool made = [] {
        return QProcess::execute(
                   "openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                               "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                               "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                               dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")}) == 0;
    }();
    // Checked on every call, so each test that needs the certificate fails if it was not made.
    EXPECT_TRUE(made) << "openssl made no certificate";
    return dir;
}

TEST_F(ServicoFiscal, HttpsWorksWithTheCaSettingAndIsRefusedWithoutIt) {
    const QTemporaryDir& tls = certificates();
    const QString cert = tls.filePath("cert.pem");
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable), "--certificate", cert,
                          "--key", tls.filePath("key.pem")});
    // The base starts with https only if the service took the certificate and key; otherwise its
    // errors are shown.
    ASSERT_TRUE(service.base().startsWith("https://")) << service.errors().toStdString();
    {
        Setting ca("TAVRO_FISCAL_CA", cert.toUtf8());
        const auto r = consultaServicoFiscal(service.base(), "MS");
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(leBeneficiosWS(r.conteudo).beneficios.size(), 2);
    }
    // With the CA setting back to its earlier state, the self-signed certificate is not trusted
    // and the handshake fails.
    auto r = consultaServicoFiscal(service.base(), "MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.erro.startsWith("A conexão segura com o serviço fiscal falhou"))
        << r.erro.toStdString();
    // A CA path to a file that does not exist gives an error that names the file.
    Setting missing("TAVRO_FISCAL_CA", dir.filePath("nenhum.pem").toUtf8());
    r = consultaServicoFiscal(service.base(), "MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.erro.contains("nenhum.pem")) << r.erro.toStdString();
}

}  // namespace
