// The fiscal web service's client against the real stand-in (tavro-fiscal) over HTTP and
// HTTPS on the loopback, against services that misbehave, and the reading of its answer.
#include "company/benefitupdate/servicofiscal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QNetworkProxy>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>

#include "db/value.h"
#include "support/fiscal_server.h"
#include "support/modal.h"

// PrintTo sits in Qt's namespace so that gtest finds it by argument-dependent lookup for QString
// and prints failed comparisons as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using company::consultaServicoFiscal;
using company::leBeneficiosWS;
using company::textoDoServico;
using company::TextoParaDataHora;
using db::datetime::fromDate;
using db::datetime::fromTime;

// One client setting for the length of a test.
class Setting {
public:
    // Records whether the variable existed and its old value before changing it. A null QByteArray
    // unsets the variable, while an empty non-null one sets it to empty: in the credential cases
    // below, {} leaves the service with no user, but "" sends a user with an empty password.
    Setting(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    // Restores exactly what was there: an old value is put back even if it was empty, and a
    // variable that was absent is removed. Settings declared in one statement are undone in
    // reverse order.
    ~Setting() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the Setting; every caller here passes a
    // string literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A service that answers every request with fixed bytes, or never; it keeps what it was
// sent.
class FixedService {
public:
    // Listens on a free loopback port chosen by the system. With the default empty answer it reads
    // but never writes, which is how the tests get a hung service.
    explicit FixedService(QByteArray answer = {}) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting connections, so all of them
            // are drained.
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                    // Bytes from every connection and every read are appended here in arrival
                    // order, so a test can check after the call exactly what the client or a
                    // proxied client sent.
                    received_ += s->readAll();
                    if (!answer_.isEmpty()) s->write(answer_);
                });
        });
    }
    QString base() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
    quint16 port() const { return server_.serverPort(); }
    const QByteArray& received() const { return received_; }

private:
    QTcpServer server_;
    QByteArray answer_, received_;
};

// A service that answers with a head and then `size` bytes of body, sent a megabyte at a
// time as the client takes them; it counts what it sent before the client left.
class StreamingService {
public:
    // The head is written on the first request, and the body follows as the client drains the
    // socket.
    StreamingService(QByteArray head, qint64 size) : head_(std::move(head)), size_(size) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                s->readAll();
                // Only the first read of the first request starts the stream; any later request
                // bytes are read and ignored.
                if (sent_ > 0) return;
                s->write(head_);
                more(s);
            });
            QObject::connect(s, &QTcpSocket::bytesWritten, [this, s] {
                // The next megabyte is queued only when the socket's write buffer is empty. The
                // server therefore stays at most about one megabyte ahead of the client, and
                // sent() tracks how much the client actually took.
                if (s->bytesToWrite() == 0) more(s);
            });
            QObject::connect(s, &QTcpSocket::disconnected, [this] { left_ = true; });
        });
    }
    QString base() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
    qint64 sent() const { return sent_; }
    bool clientLeft() const { return left_; }

private:
    // Writes chunks of min(1 MiB, what is left) and closes once size_ is reached. For example, a
    // size of 32 MiB + 1 gives 32 full chunks, then a 1-byte chunk, then the close.
    void more(QTcpSocket* s) {
        if (sent_ >= size_) return s->disconnectFromHost();
        const qint64 n = std::min<qint64>(1 << 20, size_ - sent_);
        s->write(QByteArray(n, 'x'));
        sent_ += n;
    }
    QTcpServer server_;
    QByteArray head_;
    // sent_ counts body bytes only; the head is not included.
    qint64 size_, sent_ = 0;
    bool left_ = false;
};

// The program's proxy for the length of a test: every call goes through it.
class Proxy {
public:
    // Saves the application-wide proxy and routes calls through an HTTP proxy on this loopback
    // port; the destructor puts the saved proxy back. The tests below expect loopback calls to
    // still reach their own servers directly, while calls to other hosts land in the FixedService
    // used as the proxy.
    explicit Proxy(quint16 port) : old_(QNetworkProxy::applicationProxy()) {
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    }
    ~Proxy() { QNetworkProxy::setApplicationProxy(old_); }

private:
    QNetworkProxy old_;
};

// Uses EXPECT rather than ASSERT, so a file that fails to open does not stop the test; the path is
// returned either way and the server then fails on it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
}

// Semicolon-separated rows in the order uf; cst; code; operation; start; end; last update. The
// test reading MS traces this: its first row comes back as code MS800001, uf MS, cst 00, operation
// I. An empty operation or end date reads as empty or 0. The '#' line and the trailing extra field
// do not become benefits, and the GO row is left out when MS is asked for.
constexpr const char* kTable =
    "# test table\n"
    "MS;00;MS800001;I;2019-04-01;2024-12-31 10:20:30;2024-11-20;expired\n"
    "MS;40;MS810001;;2019-04-01 08:00:00;;2019-03-28\n"
    "GO;20;GO820001;F;2019-04-01;;2019-03-28\n";

// The good cases show that only the digits at fixed positions are read: '/', 'T', '.' and a
// trailing 'Z' pass in place of '-', ' ' and ':'. "null" and the date whose value is 0 both give
// 0. The bad cases cover impossible days, hour 24, minute or second 60, year zero, month 13, a
// date with no time, empty text, upper-case NULL, a non-digit or sign where a digit belongs, and a
// leading space that shifts every position.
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
    for (const auto& c : good) EXPECT_DOUBLE_EQ(TextoParaDataHora(c.text), c.expected) << c.text;
    for (const char* bad :
         {"2020-02-30 10:20:30", "2020-01-31 24:00:00", "2020-01-31 10:60:00",
          "2020-01-31 10:20:60", "0000-01-01 00:00:00", "2020-13-01 00:00:00", "2020-01-31", "",
          "NULL", "2020-01-3a 10:20:30", "+020-01-31 10:20:30", " 2020-01-31 10:20:3"}) {
        // Every rejection must throw db::Error with the text quoted in the message; if the call
        // returns instead, that counts as a failure.
        try {
            TextoParaDataHora(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().contains(QString("'%1' não é uma data").arg(bad)))
                << e.message().toStdString();
        }
    }
}

// "result" is a list of lists of objects, and each inner list's objects are read. The 'á' comes
// back as '?', because text is kept in seven bits. Reading stops at the 0, which is not a list, so
// the [{}] after it is never read: that gives two benefits plus the elementoNaoLista flag. JSON
// null or the string "null" becomes empty text or 0, and the unknown key "outro" is ignored.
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

    // An empty result is not the same as a non-list element: no flag is set and no benefits are
    // returned.
    const auto vazia = leBeneficiosWS(R"({"result":[]})");
    EXPECT_FALSE(vazia.elementoNaoLista);
    EXPECT_TRUE(vazia.beneficios.isEmpty());
}

TEST(LeBeneficiosWS, AnAnswerThatCannotBeReadSoIsAnError) {
    const char* obj = R"({"codigo_beneficio":"A","uf":"MS","cst":"00","operacao":"I",)"
                      R"("inicio_vigencia":"null","fim_vigencia":"null",)";
    // Each case must throw: text that is not JSON, empty text, a top-level array, the wrong key, a
    // result that is not an array, an inner item that is not an object, a missing date field, a
    // number as a date, and a date in another format.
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
    // The parser's own fault is said in Portuguese, never in its English.
    const QPair<QByteArray, QString> faltas[] = {
        {R"({"result":[[)",
         "A resposta do serviço fiscal não é um JSON válido: lista sem o "
         "\"]\" final (posição 12)."},
        {R"({"result" [])",
         "A resposta do serviço fiscal não é um JSON válido: falta o \":\" "
         "depois de um nome (posição 11)."},
        {R"({"result":[]} x)",
         "A resposta do serviço fiscal não é um JSON válido: há texto "
         "depois do fim do documento (posição 14)."}};
    // The whole message is compared, including the position the parser reports, so wording and
    // offsets are both fixed.
    for (const auto& [answer, message] : faltas) {
        try {
            leBeneficiosWS(answer);
            ADD_FAILURE() << answer.toStdString();
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message().toStdString(), message.toStdString());
        }
    }
}

// Each test gets its own temporary directory for the tables and answers it writes.
class ServicoFiscal : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(ServicoFiscal, ReadsTheAnswerOfAKnownStateOverHttp) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    // Only the MS rows come back, in table order. A date without a time reads as midnight of that
    // day.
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
    // A trailing slash on the base still reaches the service. The table has no MT rows, so the
    // answer carries a non-list element and no benefits.
    const auto r = consultaServicoFiscal(service.base() + "/", "MT");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto leitura = leBeneficiosWS(r.conteudo);
    EXPECT_TRUE(leitura.elementoNaoLista);
    EXPECT_TRUE(leitura.beneficios.isEmpty());
}

// The credentials come from the environment. With none at all, the service answers 401; a wrong
// user or password, or an empty password, gets 403. In every case the body is blank, ok is false,
// and the error text carries the status number.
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
        // Both variables are set for one iteration only and go back to their earlier values at its
        // end, which is why the call after the loop succeeds again.
        Setting user("TAVRO_FISCAL_USER", c.user), password("TAVRO_FISCAL_PASSWORD", c.password);
        const auto r = consultaServicoFiscal(service.base(), "MS");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, c.status) << c.user.toStdString() << ":" << c.password.toStdString();
        EXPECT_TRUE(r.conteudo.trimmed().isEmpty()) << r.conteudo.toStdString();
        EXPECT_TRUE(r.erro.contains(QString::number(c.status))) << r.erro.toStdString();
    }
    EXPECT_TRUE(consultaServicoFiscal(service.base(), "MS").ok) << "credentials restored";
}

TEST_F(ServicoFiscal, ABodyThatIsNotJsonArrivesAndIsNotRead) {
    const QString answer = writeFile(dir, "a.txt", "<html>Servidor em manutenção</html>");
    // --answer makes the service return the file's bytes for GO. The call itself does not check
    // that the body is JSON, so it reports ok with the raw text; only leBeneficiosWS refuses it.
    FiscalServer service({"--answer", "GO=" + answer});
    const auto r = consultaServicoFiscal(service.base(), "GO");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.conteudo, "<html>Servidor em manutenção</html>");
    EXPECT_THROW(leBeneficiosWS(r.conteudo), db::Error);
}

// Its dates count from the day the service is given, so that any day sees the same table:
// codes expired, open and interstate, and in MS (the demo's first company) one expired
// code and one still to come.
TEST_F(ServicoFiscal, TheShippedTableHasCodesOfSeveralStatesExpiredOpenAndInterstate) {
    // Two days years apart are used, so the counts below must not depend on which day the table is
    // built for.
    for (const QDate day : {QDate(2026, 3, 10), QDate(2031, 1, 15)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        FiscalServer service({"--today", day.toString(Qt::ISODate)});
        const double today = fromDate(day.year(), day.month(), day.day());
        int expired = 0, open = 0, interstate = 0, expiredMS = 0, toComeMS = 0;
        for (const char* uf : {"GO", "MS", "SP", "PR", "RJ"}) {
            const auto r = consultaServicoFiscal(service.base(), uf);
            ASSERT_TRUE(r.ok) << uf << ": " << r.erro.toStdString();
            const auto leitura = leBeneficiosWS(r.conteudo);
            EXPECT_GE(leitura.beneficios.size(), 5) << uf;
            for (const auto& b : leitura.beneficios) {
                EXPECT_EQ(b.uf, uf);
                EXPECT_TRUE(b.codigo_beneficio.startsWith(uf)) << b.codigo_beneficio.toStdString();
                EXPECT_LE(b.data_ultima_atualizacao, today) << b.codigo_beneficio.toStdString();
                // An end date of 0 means open-ended, so it counts as open and never as expired; a
                // code is expired only if its end is set and earlier than the given day.
                const bool ended = b.fim_vigencia > 0 && b.fim_vigencia < today;
                expired += ended;
                open += b.fim_vigencia == 0;
                interstate += b.operacao == u"F";
                expiredMS += ended && b.uf == u"MS";
                toComeMS += b.inicio_vigencia > today && b.uf == u"MS";
            }
        }
        EXPECT_GE(expired, 5);
        EXPECT_GE(open, 10);
        EXPECT_GE(interstate, 5);
        EXPECT_EQ(expiredMS, 2);
        EXPECT_EQ(toComeMS, 1);
    }
}

TEST_F(ServicoFiscal, ATablesDatesMayCountFromTheDayTheServiceIsGiven) {
    // "today±N" is counted in days from the --today value, and a time may follow. So a's start
    // lies 400 days before the given day, its end 30 days after it at 10:20:30, and b's last
    // update one day before it.
    FiscalServer service({"--table",
                          writeFile(dir, "t.txt",
                                    "MS;00;MS800001;I;today-400;today+30 10:20:30;"
                                    "today\nMS;10;MS810001;;2019-04-01;;today-1\n"),
                          "--today", "2031-01-15"});
    const auto r = consultaServicoFiscal(service.base(), "MS");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto leitura = leBeneficiosWS(r.conteudo);
    ASSERT_EQ(leitura.beneficios.size(), 2);
    const auto& a = leitura.beneficios[0];
    EXPECT_DOUBLE_EQ(a.inicio_vigencia, fromDate(2029, 12, 11));
    EXPECT_DOUBLE_EQ(a.fim_vigencia, fromDate(2031, 2, 14) + fromTime(10, 20, 30));
    EXPECT_DOUBLE_EQ(a.data_ultima_atualizacao, fromDate(2031, 1, 15));
    const auto& b = leitura.beneficios[1];
    EXPECT_DOUBLE_EQ(b.inicio_vigencia, fromDate(2019, 4, 1));
    EXPECT_DOUBLE_EQ(b.data_ultima_atualizacao, fromDate(2031, 1, 14));
}

TEST_F(ServicoFiscal, AHungServiceIsEndedByTheTimeLimit) {
    FixedService hung;
    // With a one-second limit the hung service is dropped. The status stays 0 and the message uses
    // the singular "segundo".
    Setting limit("TAVRO_FISCAL_TIMEOUT", "1");
    const auto r = consultaServicoFiscal(hung.base(), "MS");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erro, "O serviço fiscal não respondeu em 1 segundo.");
}

TEST_F(ServicoFiscal, TheUserCancelsAHungCallInItsWindowByButtonEscOrClosing) {
    FixedService hung;
    // Each function cancels the progress window in a different way; all three must end the call
    // with the same cancelled message.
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
        // whileModal hands the modal window that the call opens to the first function while the
        // second function's call is still waiting. An ASSERT inside the lambda only leaves the
        // lambda, so the checks after it still run.
        whileModal(
            [&](QWidget* w) {
                auto* espera = qobject_cast<QProgressDialog*>(w);
                ASSERT_TRUE(espera);
                label = espera->labelText();
                cancel(espera);
            },
            [&] { r = consultaServicoFiscal(hung.base(), "MS"); });
        // The waiting window's label names the UF being asked for.
        EXPECT_TRUE(label.contains("UF MS")) << label.toStdString();
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, "A consulta ao serviço fiscal foi cancelada.");
    }
}

TEST_F(ServicoFiscal, NoResponseSaysWhyInPortuguese) {
    // The port is taken from a server that closes at the end of the block, so a connection to it
    // is expected to be refused.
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

TEST_F(ServicoFiscal, RedirectsAreFollowedAndCredentialsStayWithTheirServer) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    // Another port is another server: the redirect is followed without the credentials.
    FixedService elsewhere("HTTP/1.1 302 Found\r\nLocation: " + service.base().toUtf8() +
                           "/datasnap/rest/TTolvanixFiscal/BeneficioICMS/MS\r\n"
                           "Content-Length: 0\r\n\r\n");
    auto r = consultaServicoFiscal(elsewhere.base(), "MS");
    EXPECT_EQ(r.status, 401) << r.erro.toStdString();
    // Every request is answered with a redirect to a path on the same server, so the call gives up
    // with the "too many times" message and status 0.
    FixedService loop(
        "HTTP/1.1 307 Temporary Redirect\r\nLocation: /de/novo\r\n"
        "Content-Length: 0\r\n\r\n");
    r = consultaServicoFiscal(loop.base(), "MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.erro, "O serviço fiscal redirecionou a consulta vezes demais.");
}

// The credentials go in clear text only to this computer: to any other server over plain
// HTTP the call is refused before a byte is sent, unless the administrator allowed it; a
// redirect to another server goes without them. (Other servers are reached through a
// proxy on the loopback, which sees what would have gone out.)
TEST_F(ServicoFiscal, CredentialsGoOverPlainHttpOnlyToThisComputerUnlessAllowed) {
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable)});
    const QString port = QString::number(service.port());
    // The loopback may be named by address or by name in any letter case, and the credentials
    // still go over plain HTTP.
    for (const QString& base :
         {"http://127.0.0.1:" + port, "http://localhost:" + port, "http://LocalHost:" + port}) {
        const auto r = consultaServicoFiscal(base, "MS");
        EXPECT_TRUE(r.ok) << base.toStdString() << ": " << r.erro.toStdString();
    }
    // Nobody listens there, but the call is made.
    for (const char* base : {"http://127.0.0.2:1", "http://[::1]:1"}) {
        const auto r = consultaServicoFiscal(base, "MS");
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.erro.startsWith("O serviço fiscal está num endereço sem criptografia"))
            << r.erro.toStdString();
    }

    // The Content-Length of 15 matches the 15 bytes of {"result":[[]]}.
    const QByteArray ok =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
        "Content-Length: 15\r\n\r\n{\"result\":[[]]}";
    FixedService proxy(ok);
    Proxy through(proxy.port());
    const QString refused =
        "O serviço fiscal está num endereço sem criptografia (http://fiscal.exemplo.com.br): o "
        "usuário e a senha do serviço não são enviados assim. Use um endereço https:// na URL "
        "Base do Config ou, só numa rede confiável, permita HTTP com a configuração "
        "TAVRO_FISCAL_ALLOW_HTTP ([fiscal] allow_http).";
    // An empty value, "0" and "nao" do not allow plain HTTP. The call is refused before any
    // request leaves, which the empty proxy record confirms after processEvents lets late bytes
    // arrive.
    for (const char* allow : {"", "0", "nao"}) {
        Setting setting("TAVRO_FISCAL_ALLOW_HTTP", allow);
        const auto r = consultaServicoFiscal("http://fiscal.exemplo.com.br/erp", "MS");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.erro, refused) << allow;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(proxy.received().isEmpty()) << proxy.received().toStdString();

    // "1", "true" and "Sim" allow it; "Sim" shows that the value is read regardless of letter
    // case.
    for (const char* allow : {"1", "true", "Sim"}) {
        Setting setting("TAVRO_FISCAL_ALLOW_HTTP", allow);
        const auto r = consultaServicoFiscal("http://fiscal.exemplo.com.br/erp", "MS");
        EXPECT_TRUE(r.ok) << allow << ": " << r.erro.toStdString();
    }
    // Through an HTTP proxy the request line carries the absolute URL: the base's path, then the
    // fixed service path, then the UF.
    EXPECT_TRUE(proxy.received().startsWith(
        "GET http://fiscal.exemplo.com.br/erp/datasnap/rest/TTolvanixFiscal/BeneficioICMS/MS"))
        << proxy.received().left(200).toStdString();
    EXPECT_TRUE(proxy.received().contains("Authorization: Basic")) << "allowed, they went";

    // Without credentials there is nothing to keep; over HTTPS they go.
    {
        // With no user and no password nothing secret would travel, so plain HTTP to another host
        // is let through.
        Setting user("TAVRO_FISCAL_USER", ""), password("TAVRO_FISCAL_PASSWORD", "");
        EXPECT_TRUE(consultaServicoFiscal("http://fiscal.exemplo.com.br", "MS").ok);
    }
    // No server answers this host over TLS, so the call may still fail, but not because of the
    // plain-HTTP rule.
    EXPECT_FALSE(consultaServicoFiscal("https://fiscal.exemplo.com.br", "MS")
                     .erro.startsWith("O serviço fiscal está num endereço sem criptografia"));
}

// The loopback server gets the credentials and redirects to another host over plain HTTP. The
// redirect is followed through the proxy, but without the Authorization header.
TEST_F(ServicoFiscal, ARedirectToAnotherServerOverPlainHttpGoesWithoutTheCredentials) {
    FixedService proxy("HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n{\"result\":[[]]}");
    FixedService here(
        "HTTP/1.1 302 Found\r\nLocation: http://fiscal.exemplo.com.br/x\r\n"
        "Content-Length: 0\r\n\r\n");
    Proxy through(proxy.port());
    Setting user("TAVRO_FISCAL_USER", "fiscal"), password("TAVRO_FISCAL_PASSWORD", "segredo");
    const auto r = consultaServicoFiscal(here.base(), "MS");
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(here.received().contains("Authorization: Basic")) << "the loopback got them";
    EXPECT_TRUE(proxy.received().contains("fiscal.exemplo.com.br/x"))
        << proxy.received().toStdString();
    EXPECT_FALSE(proxy.received().contains("Authorization")) << proxy.received().toStdString();
}

// An answer over 32 MB is refused, whether its length says so or it just goes on; what
// arrives is not read further.
TEST_F(ServicoFiscal, AnAnswerOver32MegabytesIsRefusedUnread) {
    const QString says =
        "A resposta do serviço fiscal passa de 32 MB e foi recusada. Confira a URL Base no "
        "Config ou fale com o responsável pelo serviço.";
    // The time limit is raised to 20 seconds so that moving tens of megabytes on a slow machine
    // fails on size, not on time.
    Setting limit("TAVRO_FISCAL_TIMEOUT", "20");
    // 32 << 20 is 33554432 bytes, the largest answer accepted.
    const qint64 limite = 32 << 20;
    {
        // A Content-Length one byte over the limit is refused on the header alone; less than half
        // the limit may have been sent by then.
        StreamingService announced(
            "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(limite + 1) + "\r\n\r\n",
            limite + 1);
        const auto r = consultaServicoFiscal(announced.base(), "MS");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.erro, says);
        EXPECT_TRUE(r.conteudo.isEmpty());
        EXPECT_LT(announced.sent(), limite / 2) << "refused on its length, before its body";
    }
    {
        // This answer has no length and closes the connection to mark its end. The client must
        // count bytes as they arrive and leave once the count passes the limit, before all 64 MiB
        // are sent.
        StreamingService endless("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", 2 * limite);
        const auto r = consultaServicoFiscal(endless.base(), "MS");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.erro, says);
        EXPECT_TRUE(r.conteudo.isEmpty());
        QCoreApplication::processEvents();
        EXPECT_LT(endless.sent(), 2 * limite) << "the client left before the end";
    }
    // Exactly the limit is an answer.
    StreamingService full(
        "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(limite) + "\r\n\r\n", limite);
    const auto r = consultaServicoFiscal(full.base(), "MS");
    EXPECT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.conteudo.size(), limite);
}

// textoDoServico trims surrounding whitespace, leaves HTML as it is, and cuts the text at 500
// UTF-16 units with an ellipsis. 501 'a's become 500 plus '…'. With 499 'a's, the emoji's two
// units and a 'b', the cut would split the emoji's surrogate pair, so the emoji is dropped whole,
// giving 499 'a's and '…'.
TEST(TextoDoServico, IsTheTextTrimmedAndCutTo500Characters) {
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        QByteArray body;
        QString shown;
    } cases[] = {
        {"  Falha interna\r\n", "Falha interna"},
        {"<b>negrito</b> & <a href='x'>", "<b>negrito</b> & <a href='x'>"},
        {QByteArray(500, 'a'), QString(500, u'a')},
        {QByteArray(501, 'a'), QString(500, u'a') + u'…'},
        {QByteArray(499, 'a') + emoji.toUtf8() + "b", QString(499, u'a') + u'…'},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textoDoServico(c.body), c.shown) << c.body.left(40).toStdString();
}

// A self-signed certificate for 127.0.0.1, made once.
const QTemporaryDir& certificates() {
    // Both statics live until the program ends, so the openssl command runs only once however many
    // tests ask for the certificate.
    static QTemporaryDir dir;
    static const bool made = [] {
        return QProcess::execute(
                   "openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                               "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                               "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                               dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")}) == 0;
    }();
    // Each caller checks the result, so every test that needs the certificate fails when openssl
    // made none.
    EXPECT_TRUE(made) << "openssl made no certificate";
    return dir;
}

TEST_F(ServicoFiscal, HttpsWorksWithTheCaSettingAndIsRefusedWithoutIt) {
    const QTemporaryDir& tls = certificates();
    const QString cert = tls.filePath("cert.pem");
    FiscalServer service({"--table", writeFile(dir, "t.txt", kTable), "--certificate", cert,
                          "--key", tls.filePath("key.pem")});
    ASSERT_TRUE(service.base().startsWith("https://")) << service.errors().toStdString();
    {
        // Pointing TAVRO_FISCAL_CA at the self-signed certificate makes the client trust it. Once
        // the Setting ends, the same call fails the TLS handshake with status 0.
        Setting ca("TAVRO_FISCAL_CA", cert.toUtf8());
        const auto r = consultaServicoFiscal(service.base(), "MS");
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(leBeneficiosWS(r.conteudo).beneficios.size(), 2);
    }
    auto r = consultaServicoFiscal(service.base(), "MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.erro.startsWith("A conexão segura com o serviço fiscal falhou"))
        << r.erro.toStdString();
    // A CA path that does not exist is reported by its file name in the error text.
    Setting missing("TAVRO_FISCAL_CA", dir.filePath("nenhum.pem").toUtf8());
    r = consultaServicoFiscal(service.base(), "MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.erro.contains("nenhum.pem")) << r.erro.toStdString();
}

}  // namespace
