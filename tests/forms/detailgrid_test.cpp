// The detail window base driven through a list window over the cities of the stand-in:
// saves refused by an exit check, a before-post rule and the commit hook, the delete, the
// closing question, the read-only opening and its undoing.
#include <functional>
#include <memory>

#include "cidades.h"
#include "forms/filtro.h"
#include "forms/pesquisa.h"
#include "ui/language.h"
#include "ui/translation.h"

namespace {

using cidades::Cidades;

// Helpers over the fixture for driving the city detail window through key events and reading rows
// back directly.
class DetailWindow : public cidades::Fixture {
protected:
    // Waits until the window is active, so the key clicks that follow reach its widgets.
    static void activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Replaces a field's text by select-all, Backspace and typing. The change goes through key
    // events as a user's would. An empty text leaves the field cleared by the Backspace alone.
    static void retype(ui::DBEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    qint64 cities() { return scalar("select count(*) from tavro_fin.cidade"); }
    // Gives an empty string when no row has that id. The deletion checks rely on this to see that
    // a city is gone.
    QString descricao(int id) {
        db::Query q;
        q.setDatabaseName("Data_Base");
        q.setSqlText(
            QString("select descricao from tavro_fin.cidade where id_cidade = %1").arg(id));
        q.open();
        return q.isEmpty() ? QString() : q.field(0)->asString();
    }
};

TEST_F(DetailWindow, ASaveRefusedByTheExitCheckWritesNothingAndKeepsTheFocus) {
    Cidades w;
    w.show();
    const qint64 before = cities();
    bool openAfterRefusal = false, focusKept = false, stillInserting = false;
    qint64 whileRefused = -1;
    // The second lambda opens the detail window. The first drives that window while it is modal,
    // and its outcomes are kept in locals to be checked afterwards.
    whileModal(
        [&](QWidget* d) {
            activate(d);
            auto* det = w.Detalhe;
            EXPECT_TRUE(det->Codigo->hasFocus());  // the first field of the window
            // A new record starts empty, so Codigo is typed into directly rather than retyped.
            QTest::keyClicks(det->Codigo, "900");
            retype(det->Descricao, "Cidade Nova");
            retype(det->Uf, "x");
            // First save with UF "x": the exit check refuses it. The window, focus, insert state
            // and row count are captured before the second save with "SP".
            det->B_Grava->click();
            openAfterRefusal = det->isVisible();
            focusKept = det->Uf->hasFocus();
            stillInserting = w.Q_Cidade->state() == db::Query::State::Insert;
            whileRefused = cities();
            retype(det->Uf, "SP");
            det->B_Grava->click();
        },
        [&] { w.B_Novo->click(); });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(focusKept);
    EXPECT_TRUE(stillInserting);
    EXPECT_EQ(whileRefused, before);
    EXPECT_EQ(asked,
              QStringList{"UF inválida"});  // once: the save ran the check, not a focus change
    EXPECT_EQ(cities(), before + 1);
    EXPECT_EQ(descricao(900), "Cidade Nova");
    EXPECT_EQ(w.Q_Cidade->state(), db::Query::State::Browse);
    EXPECT_FALSE(w.Q_Cidade->updatesPending());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DetailWindow,
       ABeforePostRuleOrAFailingCommitHookLeavesTheRecordInEditAndTheDatabaseAsItWas) {
    Cidades w;
    w.show();
    // Before-post rule: an empty description raises a dialog and aborts the post, leaving the
    // query in Edit.
    w.Q_Cidade->beforePost = [](db::Query& q) {
        if (q.fieldByName("DESCRICAO")->isNull()) {
            ui::Dialogs::error("Informe a descrição");
            throw db::Abort();
        }
    };
    w.Q_Cidade->setRecNo(3);  // Três Lagoas
    QList<bool> editing;
    QString betweenSaves;
    whileModal(
        [&](QWidget* d) {
            activate(d);
            auto* det = w.Detalhe;
            retype(det->Descricao, "");
            det->B_Grava->click();
            editing << (det->isVisible() && w.Q_Cidade->state() == db::Query::State::Edit);
            retype(det->Descricao, "Lagoa Grande");
            // A commit hook that throws makes the save fail after the change was applied. The
            // error reaches the fixture's handler and is not asked as a question.
            det->OnCommit = [](bool) { throw db::DbError("falha ao gravar o histórico"); };
            det->B_Grava->click();
            editing << (det->isVisible() && w.Q_Cidade->state() == db::Query::State::Edit);
            // The applied change went back with the transaction: not even this connection,
            // which would see its own open transaction, reads it.
            betweenSaves = descricao(3);
            // An empty hook lets the third save commit. editing then ends true, true, false.
            det->OnCommit = [](bool) {};
            det->B_Grava->click();
            editing << det->isVisible();
        },
        [&] { w.B_Altera->click(); });
    EXPECT_EQ(editing, QList<bool>({true, true, false}));
    EXPECT_EQ(betweenSaves, "Três Lagoas");
    EXPECT_EQ(asked, QStringList{"Informe a descrição"});
    EXPECT_EQ(errors, QStringList{"falha ao gravar o histórico"});
    EXPECT_EQ(descricao(3), "Lagoa Grande");  // written once, by the last save
    EXPECT_FALSE(w.Q_Cidade->updatesPending());
}

TEST_F(DetailWindow, TheDeleteAsksAndAFailureBringsTheRowBack) {
    Cidades w;
    w.show();
    // City 10's postal codes are removed so its deletion can succeed. City 2 keeps its codes, so
    // the database refuses that one.
    run("delete from tavro_fin.cep where codigo_cidade = 10");
    w.Q_Cidade->setRecNo(2);  // Dourados: its postal codes keep it
    // No leaves the list at 10 rows. Yes on city 2 fails and the row comes back, still 10. Yes on
    // city 10 leaves 9. That makes three questions in all.
    answers = {ui::Answer::No};
    w.B_Exclui->click();
    EXPECT_EQ(w.Q_Cidade->recordCount(), 10);
    answers = {ui::Answer::Yes};
    w.B_Exclui->click();
    EXPECT_EQ(errors.size(), 1);  // the database refused: the row is back in the list
    EXPECT_EQ(w.Q_Cidade->recordCount(), 10);
    EXPECT_TRUE(w.Q_Cidade->locate("ID_CIDADE", db::Value::fromInt(2)));
    EXPECT_FALSE(w.Q_Cidade->updatesPending());
    EXPECT_FALSE(descricao(2).isEmpty());
    w.Q_Cidade->setRecNo(10);
    answers = {ui::Answer::Yes};
    w.B_Exclui->click();
    EXPECT_EQ(w.Q_Cidade->recordCount(), 9);
    EXPECT_TRUE(descricao(10).isEmpty());
    EXPECT_EQ(asked.count("Deseja excluir registro?"), 3);
}

TEST_F(DetailWindow, ClosingWithChangesAsksAndCancelKeepsTheEdits) {
    Cidades w;
    w.show();
    w.Q_Cidade->setRecNo(1);
    QString kept;
    bool openAfterCancel = false;
    whileModal(
        [&](QWidget* d) {
            activate(d);
            auto* det = w.Detalhe;
            retype(det->Descricao, "Campo Grande (capital)");  // focus still in the edit
            // Cancel keeps the window open with the typed text. No then closes without saving, so
            // both the query and the table still read "Campo Grande".
            answers = {ui::Answer::Cancel};
            det->B_Sair->click();
            openAfterCancel = det->isVisible();
            kept = det->Descricao->text();
            answers = {ui::Answer::No};
            det->B_Sair->click();
        },
        [&] { w.B_Altera->click(); });
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(kept, "Campo Grande (capital)");
    EXPECT_EQ(asked.count("Dados alterados. Deseja gravar o registro?"), 2);
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Campo Grande");
    EXPECT_EQ(descricao(1), "Campo Grande");
    // Yes saves on the way out.
    whileModal(
        [&](QWidget* d) {
            activate(d);
            retype(w.Detalhe->Descricao, "Campo Grande (MS)");
            answers = {ui::Answer::Yes};
            w.Detalhe->B_Sair->click();
        },
        [&] { w.B_Altera->click(); });
    EXPECT_EQ(descricao(1), "Campo Grande (MS)");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DetailWindow, AReadOnlyOpeningLocksTheCommandsAndTheNextNewRecordGivesBackExactlyThose) {
    Cidades w;
    w.show();
    auto* det = w.Detalhe;
    // Modifica1 starts disabled. After the read-only opening is undone it must still be disabled,
    // showing that the earlier states come back rather than every command being turned on.
    det->Modifica1->setEnabled(false);  // disabled before: stays so
    det->Bairros->setReadOnly(false);
    // CONSULTA is denied every right, so Altera opens the detail window read-only.
    user("CONSULTA");
    QMap<QString, bool> enabled;
    bool gridReadOnly = false, codigoEditable = true, avisa = false;
    whileModal(
        [&](QWidget* d) {
            activate(d);
            for (QObject* o :
                 std::initializer_list<QObject*>{det->B_Novo, det->B_Grava, det->B_Sair})
                enabled[o->objectName()] = static_cast<QWidget*>(o)->isEnabled();
            for (QAction* a : {det->Novo1, det->Grava1, det->Sair1, det->Adiciona1, det->Exclui1})
                enabled[a->objectName()] = a->isEnabled();
            gridReadOnly = det->Bairros->readOnly();
            codigoEditable = !det->Codigo->isReadOnly();
            avisa = det->lblSomenteLeitura->isVisible();
            retype(det->Descricao, "mudou");  // read-only: nothing typed
            det->B_Sair->click();             // no question for a read-only opening
        },
        [&] { w.B_Altera->click(); });
    const QMap<QString, bool> expected{{"B_Novo", false},    {"B_Grava", false}, {"B_Sair", true},
                                       {"Novo1", false},     {"Grava1", false},  {"Sair1", true},
                                       {"Adiciona1", false}, {"Exclui1", false}};
    EXPECT_EQ(enabled, expected);
    EXPECT_TRUE(gridReadOnly);
    EXPECT_FALSE(codigoEditable);  // readable and copyable, not editable
    EXPECT_TRUE(avisa);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(w.Q_Cidade->state(), db::Query::State::Browse);
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Campo Grande");
    // The read-only opening has stored the widgets' former states. The next new record as ANA
    // restores them and leaves the count at 0.
    EXPECT_GT(det->savedObjectsCount(), 1);

    user("ANA");
    bool focused = false;
    enabled.clear();
    whileModal(
        [&](QWidget* d) {
            activate(d);
            focused = det->Codigo->hasFocus();  // the show handler is back
            enabled["B_Novo"] = det->B_Novo->isEnabled();
            enabled["Grava1"] = det->Grava1->isEnabled();
            enabled["Modifica1"] = det->Modifica1->isEnabled();
            gridReadOnly = det->Bairros->readOnly();
            codigoEditable = !det->Codigo->isReadOnly();
            avisa = det->lblSomenteLeitura->isVisible();
        },
        [&] { w.B_Novo->click(); });
    EXPECT_EQ(enabled,
              (QMap<QString, bool>{{"B_Novo", true}, {"Grava1", true}, {"Modifica1", false}}));
    EXPECT_FALSE(gridReadOnly);
    EXPECT_TRUE(codigoEditable);
    EXPECT_FALSE(avisa);
    EXPECT_TRUE(focused);
    EXPECT_EQ(det->savedObjectsCount(), 0);
    EXPECT_EQ(w.Q_Cidade->state(), db::Query::State::Browse);  // the new record was cancelled
    EXPECT_EQ(w.Q_Cidade->recordCount(), 10);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DetailWindow, TwoReadOnlyOpeningsInARowStillLetTheNextNewRecordBeSaved) {
    Cidades w;
    w.show();
    auto* det = w.Detalhe;
    // Two read-only openings come one after another before a new record. The commands must be
    // enabled again and the typed city saved, so the second opening must not keep the locked
    // states.
    user("DIGITADOR");  // may insert, may not change
    for (int i = 0; i < 2; ++i)
        whileModal([&](QWidget* d) { activate(d); }, [&] { w.B_Altera->click(); });
    QMap<QString, bool> enabled;
    whileModal(
        [&](QWidget* d) {
            activate(d);
            for (QObject* o : std::initializer_list<QObject*>{det->B_Novo, det->B_Grava})
                enabled[o->objectName()] = static_cast<QWidget*>(o)->isEnabled();
            for (QAction* a : {det->Novo1, det->Grava1}) enabled[a->objectName()] = a->isEnabled();
            QTest::keyClicks(det->Codigo, "901");
            retype(det->Descricao, "Cidade Digitada");
            retype(det->Uf, "MS");
            det->B_Grava->click();
        },
        [&] { w.B_Novo->click(); });
    EXPECT_EQ(enabled,
              (QMap<QString, bool>{
                  {"B_Novo", true}, {"B_Grava", true}, {"Novo1", true}, {"Grava1", true}}));
    EXPECT_EQ(descricao(901), "Cidade Digitada");
    EXPECT_TRUE(errors.isEmpty());
}

// The language dispatcher is a single shared instance. Spanish and English captions come from the
// windows table, or from the catalog when the table lacks the item (Grava1). The last call sets
// Portuguese back for other tests.
TEST_F(DetailWindow, MenuCaptionsFollowTheLanguageFromTheWindowsTableOrTheCatalog) {
    Cidades w;
    auto& languages = ui::LanguageDispatcher::instance();
    languages.setLanguage(ui::LanguageDispatcher::Spanish);
    EXPECT_EQ(w.Detalhe->Novo1->text(), "&Nuevo");
    EXPECT_EQ(w.Detalhe->Adiciona1->text(), "&Añade");
    EXPECT_EQ(w.Detalhe->Grava1->text(), "&Guarda");  // not in the table: the catalog's
    languages.setLanguage(ui::LanguageDispatcher::English);
    EXPECT_EQ(w.Detalhe->Sair1->text(), "E&xit");
    EXPECT_EQ(w.Detalhe->Modifica1->text(), "&Modify");
    EXPECT_EQ(w.Detalhe->B_Grava->toolTip(), "Saves and closes the window");
    EXPECT_EQ(w.B_Exclui->text(), "&Delete");
    languages.setLanguage(ui::LanguageDispatcher::Portuguese);
    EXPECT_EQ(w.Detalhe->Exclui1->text(), "&Exclui");
    EXPECT_EQ(w.Detalhe->Grava1->text(), "&Grava");
    EXPECT_EQ(w.B_Exclui->text(), "&Exclui");
}

// The framework's own windows leave no caption without its Spanish and English text; only
// the design names that derived windows replace with their titles stay.
TEST(FrameworkWindows, EveryCaptionIsInBothCatalogs) {
    // Each case names a window, how to make it, and the captions expected to stay untranslated.
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        QStringList left;
    };
    const QList<Case> cases{
        {"list", [] { return new forms::TF_EntryGrid2; }, {"F_EntryGrid2"}},
        {"detail", [] { return new forms::TF_DetailGrid2; }, {}},
        {"single", [] { return new forms::TF_Single_Form5; }, {}},
        {"filter", [] { return new forms::TF_FiltroGlobal; }, {}},
        {"dialog", [] { return new forms::TFilter; }, {"Filter"}},
        {"later dialog", [] { return new forms::TFilter5; }, {"Filter5"}},
        {"lookup", [] { return new forms::TF_PesquisaGlobal; }, {}},
        {"lookup 2", [] { return new forms::TF_PesquisaGlobal2; }, {}},
        {"lookup 5", [] { return new forms::TF_PesquisaGlobal5; }, {}},
        {"multi-selection", [] { return new forms::TF_PesquisaGlobal5Report; }, {}},
    };
    auto& languages = ui::LanguageDispatcher::instance();
    // A fresh window is built after each language change and freed by unique_ptr at the end of its
    // iteration.
    for (int language : {ui::LanguageDispatcher::Spanish, ui::LanguageDispatcher::English}) {
        languages.setLanguage(language);
        for (const Case& c : cases) {
            std::unique_ptr<QWidget> w(c.make());
            EXPECT_EQ(ui::untranslatedCaptions(w.get()), c.left) << c.name << " " << language;
        }
    }
    // Resets the shared dispatcher so later tests see Portuguese captions.
    languages.setLanguage(ui::LanguageDispatcher::Portuguese);
}

}  // namespace
