// The error window: the database's translation of an ordinary error with the raw message
// kept for support, and the accounting branch that lists and clears the inconsistencies.
#include "frame/erro.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "db/executor.h"
#include "erpdb/erpdb.h"
#include "forms/inconsistencia.h"
#include "frame/module.h"
#include "support/erp_database.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/language.h"
#include "ui/translation.h"

namespace {

// Answers the next modal window with `act`, then closes it. Deleting the timer withdraws it.
QTimer* whenModal(std::function<void(QWidget*)> act) {
    // The timer has no parent. It deletes itself after its one useful timeout, so the caller
    // deletes it only while it has not yet fired.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The timer and the action are captured by value, so the slot still works after whenModal has
    // returned.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            // The timer is stopped and its deletion scheduled before the action runs. An action
            // that opens another modal window then cannot start a second run, and the timer is
            // never deleted from inside its own slot.
            timer->deleteLater();
            act(w);
            // Only a QDialog is closed, with done(Accepted) ending its exec(). A modal widget that
            // is not a dialog is given to the action and left open.
            if (auto* d = qobject_cast<QDialog*>(w)) d->done(QDialog::Accepted);
        }
    });
    timer->start();
    return timer;
}

// Each test starts the module, lends it the test's connection through DBSync and checks that the
// error window exists; TearDown's LibExit clears the module's windows again.
class Erro : public ::testing::Test {
protected:
    void SetUp() override {
        host = erp.open();
        frame::ModuleApplication::startUp();
        // DBSync receives the connection as its address cast to an integer.
        DBSync(0, reinterpret_cast<quintptr>(static_cast<db::Connection*>(host.get())), 0);
        ASSERT_NE(frame::F_Erro, nullptr);
    }
    void TearDown() override { LibExit(); }
    // Inserting company code 1 a second time makes the engine raise a unique violation, which
    // assumes the database already has company 1. If the insert works, the returned "no error"
    // makes the later checks fail.
    db::DbError uniqueViolation() {
        try {
            db::Executor(*host).execute(
                "insert into tavro_fis.empresa (codigo_empresa, razao_social) values (1, 'Outra')");
        } catch (const db::DbError& e) {
            return e;
        }
        return db::DbError("no error");
    }
    qint64 inconsistencies() {
        return db::Executor(*host)
            .queryRow("select count(*) from tavro_fis.inconsistencia_contabilizacao")[0]
            .toInt();
    }

    testsupport::ErpDatabase erp{true};
    std::unique_ptr<db::Connection> host;
};

TEST_F(Erro, AnOrdinaryErrorShowsTheDatabasesTranslationAndKeepsTheRawMessage) {
    const db::DbError e = uniqueViolation();
    QString shown;
    // The watcher must be set up before Translate, because Translate shows the window modally and
    // returns only after the watcher has closed it.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w, frame::F_Erro);
        shown = frame::F_Erro->Memo1->toPlainText();
        // The technical details are copied while the window is still open; the clipboard is
        // checked after Translate returns.
        frame::F_Erro->Copiarinformaestcnicas1Click();
    });
    frame::F_Erro->Translate(nullptr, e);
    EXPECT_EQ(shown, QStringLiteral("Registro já cadastrado: já existe um registro com o mesmo "
                                    "valor em TAVRO_FIS.EMPRESA.CODIGO_EMPRESA. Informe outro "
                                    "valor."));
    // The engine's message as it came, headed by the engine's code (and on the server by
    // the names it reported).
    const QString technical = e.codedMessage();
    // The start of the coded message depends on the backend: the server's SQLSTATE with its JSON
    // details, or the file engine's extended code. The rest is the plain engine message.
    EXPECT_TRUE(technical.startsWith(testsupport::onServer() ? "SQLSTATE-23505 {\"constraint\""
                                                             : "SQLITE-1555: ") &&
                technical.endsWith(": " + e.message()))
        << technical.toStdString();
    EXPECT_EQ(frame::F_Erro->sMensagemTecnica, technical);
    // The clipboard holds two headed sections, the text shown and then the technical message, with
    // CRLF line ends and a final CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\n") + shown +
                  QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + technical +
                  QStringLiteral("\r\n"));
    EXPECT_EQ(frame::F_Erro->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_EQ(frame::F_Erro->size(), QSize(479, 208));
}

// The window the user worked in names the columns of a database's message as it shows
// them: by the label of the control bound to the column (or a check box's own caption, a
// grid's title), never as SCHEMA.TABLE.COLUMN; a column it does not show keeps its name.
TEST_F(Erro, AColumnTheWindowShowsIsNamedByItsCaption) {
    // The query selects four columns, but the window binds only RAZAO_SOCIAL and UTILIZA_PROXY;
    // CODIGO_EMPRESA has no control on purpose.
    db::Query q;
    q.setSqlText("select codigo_empresa, razao_social, uf, utiliza_proxy from tavro_fis.empresa");
    q.open();
    ui::DataSource source;
    source.setDataSet(&q);
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* razao = new ui::DBEdit(&window);
    razao->bind(&source, "RAZAO_SOCIAL");
    auto* label = new QLabel("&Razão Social:", &window);
    label->setBuddy(razao);
    layout->addRow(label, razao);
    auto* proxy = new ui::DBCheckBox(&window);
    proxy->setText("Utiliza &proxy");
    proxy->bind(&source, "UTILIZA_PROXY");
    layout->addRow(proxy);
    window.show();
    QApplication::setActiveWindow(&window);
    // The column names come from the active window, so the window has to be active before any
    // error is translated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto shownFor = [&](const QString& sql) {
        // While the error window was shown it was the active window, so the test window is made
        // active again before each new error.
        QApplication::setActiveWindow(&window);  // as it is again once the error window closed
        QString shown;
        try {
            db::Executor(*host).execute(sql);
        } catch (const db::DbError& e) {
            // The watcher is only set up when the statement really failed; if it succeeds, the
            // function returns an empty string.
            whenModal([&](QWidget*) { shown = frame::F_Erro->Memo1->toPlainText(); });
            frame::F_Erro->Translate(nullptr, e);
        }
        return shown;
    };
    // Leaving out the required column gives the label's text, with its ampersand and colon
    // removed, as the field name.
    EXPECT_EQ(shownFor("insert into tavro_fis.empresa (codigo_empresa) values (50)").toStdString(),
              "Campo obrigatório não informado: \"Razão Social\". Preencha o campo e grave "
              "novamente.");
    // Support reads the engine's own message.
    EXPECT_TRUE(frame::F_Erro->sMensagemTecnica.contains("RAZAO_SOCIAL"));
    // A value the check constraint refuses is named by the check box's caption, again without the
    // ampersand.
    EXPECT_EQ(
        shownFor("update tavro_fis.empresa set utiliza_proxy = 7 where codigo_empresa = 1")
            .toStdString(),
        "Valor não permitido para o campo: \"Utiliza proxy\". Corrija o valor e grave novamente.");
    // CODIGO_EMPRESA has no control in this window, so the message keeps the fully qualified name.
    EXPECT_TRUE(
        shownFor("insert into tavro_fis.empresa (codigo_empresa, razao_social) values (1, 'X')")
            .contains("TAVRO_FIS.EMPRESA.CODIGO_EMPRESA"));
}

TEST_F(Erro, InEnglishTheWindowAndTheModulesOwnMessagesAreEnglishTheDatabasesStayAsTheyCame) {
    auto& languages = ui::LanguageDispatcher::instance();
    // English is switched on before the module's own message is built. The window then shows the
    // English text and keeps `own`, the message as raised, as the technical message.
    languages.setLanguage(ui::LanguageDispatcher::English);
    const QString own =
        ui::tx("Valor incompleto: preencha todas as posições ou tecle Esc para desfazer.");
    QStringList seen;
    QString clipboard;
    whenModal([&](QWidget*) {
        seen << frame::F_Erro->windowTitle() << frame::F_Erro->SpeedButton1->text()
             << frame::F_Erro->Fechar1->text() << frame::F_Erro->Memo1->toPlainText();
        frame::F_Erro->Copiarinformaestcnicas1Click();
        clipboard = QApplication::clipboard()->text();
    });
    frame::F_Erro->Translate(nullptr, db::Error(own));
    QString database;
    whenModal([&](QWidget*) { database = frame::F_Erro->Memo1->toPlainText(); });
    // A database error translated while English is active is still shown in the Portuguese the
    // database supplies.
    frame::F_Erro->Translate(nullptr, uniqueViolation());
    // Portuguese is restored before the checks, so later tests start in the default language.
    languages.setLanguage(ui::LanguageDispatcher::Portuguese);
    const QString english = "Incomplete value: fill in every position or press Esc to undo.";
    EXPECT_EQ(seen, (QStringList{"Message", "&OK", "Close", english}));
    // Support reads the message as it was raised.
    EXPECT_EQ(clipboard, "****** Message Shown ******\r\n" + english +
                             "\r\n\r\n****** Technical Message ******\r\n" + own + "\r\n");
    EXPECT_TRUE(database.startsWith("Registro já cadastrado")) << database.toStdString();
}

TEST_F(Erro, AFailingTranslationReachesTheUserInAPlainMessage) {
    const db::DbError e = uniqueViolation();
    // Without this table the lookup that translates the error fails itself.
    db::Executor(*host).execute("drop table tavro.mensagem_erro");
    bool windowShown = false;
    // The watcher is kept so the test can show that no window ever appeared. It never fires, so
    // deleting it later is valid.
    QTimer* watch = whenModal([&](QWidget*) { windowShown = true; });
    // When the lookup fails, Translate throws that DbError instead of showing the window.
    EXPECT_THROW(frame::F_Erro->Translate(nullptr, e), db::DbError);

    // Behind the guard of an event handler: the new error in a plain box, the first after it.
    QList<ui::DialogRequest> shown;
    ui::Dialogs::setAnswerer([&](const ui::DialogRequest& r) {
        shown << r;
        return ui::DialogReply{};
    });
    // guarded returns false when its action throws. The test expects one plain error box whose
    // text names the missing table and ends with the original message.
    EXPECT_FALSE(ui::guarded([&] { throw e; }));
    ui::Dialogs::setAnswerer({});
    // Pending events are processed once so that any window that was queued would have been caught
    // before the check.
    QApplication::processEvents();
    EXPECT_FALSE(windowShown);
    delete watch;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, ui::Icon::Error);
    EXPECT_TRUE(shown[0].text.contains("MENSAGEM_ERRO", Qt::CaseInsensitive))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(e.message())) << shown[0].text.toStdString();
}

TEST_F(Erro, AFailedAccountingPostingListsItsInconsistenciesAndClearsThem) {
    // The accounting branch must leave the technical message of the previous error as it was.
    const QString before = frame::F_Erro->sMensagemTecnica;
    erpdb::stageInconsistency(*host, 1, 10, "NF", "123", "Conta contábil sem rateio");
    erpdb::stageInconsistency(*host, 1, 11, "DP", "77", "Histórico inexistente");
    int rows = -1;
    QString title;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<forms::TF_ProcessarContabilizacaoInconsistencia*>(w);
        ASSERT_NE(list, nullptr);
        title = list->windowTitle();
        rows = list->Q_Inconsistencia->recordCount();
        EXPECT_EQ(list->cxGrid1->footerText(0), "Total:2");
    });
    // A message containing CTB_ONLINE in capitals takes the accounting branch: the inconsistency
    // list opens instead of the error window.
    frame::F_Erro->Translate(nullptr,
                             db::DbError("ORA-20001: erro na contabilização CTB_ONLINE: lote 12"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(title, "Inconsistências Contábeis");
    // Once the list has closed, the table is empty again.
    EXPECT_EQ(inconsistencies(), 0);
    EXPECT_EQ(frame::F_Erro->sMensagemTecnica, before);

    // The clean-up also forgot what was staged: the next failure records nothing, so no
    // window at all, and still nothing left behind.
    bool shown = false;
    QTimer* watch = whenModal([&](QWidget*) { shown = true; });
    frame::F_Erro->Translate(nullptr, db::DbError("CTB_ONLINE"));
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(inconsistencies(), 0);
    delete watch;

    // The word in small letters is an ordinary error.
    whenModal([&](QWidget* w) { shown = w == frame::F_Erro; });
    // The match is case-sensitive, so this message takes the ordinary path and is kept as the raw
    // technical message.
    frame::F_Erro->Translate(nullptr, db::DbError("ctb_online"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(frame::F_Erro->sMensagemTecnica, "ctb_online");
}

TEST_F(Erro, TheInconsistencyReportRunsOverSeveralPagesWithItsFooter) {
    // Ninety long rows push the report past a single page, so the page count and the footer on
    // several pages can be checked.
    for (int i = 0; i < 90; ++i)
        erpdb::stageInconsistency(
            *host, 1, 1000 + i, "NF", QString::number(5000 + i),
            QStringLiteral(
                "Conta contábil %1 sem rateio de centro de custo; o lançamento foi recusado pela "
                "contabilização on-line e precisa ser corrigido antes do fechamento do mês.")
                .arg(i));
    db::Executor(*host).execute(
        "BEGIN TAVRO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    // The company is set after the package call and before the form is built, because the form
    // fills sEmpresaContabil and sPeriodoContabil as soon as it is created.
    db::Executor(*host).execute("BEGIN TAVRO.PKG_TAVRO.SET_EMPRESA(:e); END;",
                                {db::Value::fromFloat(1)});
    forms::TF_ProcessarContabilizacaoInconsistencia list;
    EXPECT_EQ(list.sEmpresaContabil, "TAVRO ALIMENTOS DO PANTANAL LTDA");
    EXPECT_TRUE(list.sPeriodoContabil.contains(" a "));
    const QString pdf = erp.filePath("inconsistencias.pdf");
    const int pages = list.Relatorio.exportPdf(pdf);
    EXPECT_GE(pages, 3);
    EXPECT_GT(QFileInfo(pdf).size(), 5000);
    // Setting TAVRO_KEEP_PDF keeps a copy of the generated PDF so it can be looked at by hand.
    if (!qEnvironmentVariableIsEmpty("TAVRO_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("TAVRO_KEEP_PDF"));
}

}  // namespace
