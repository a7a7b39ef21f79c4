// The list window base over the cities of the stand-in: the rights on its commands, the
// filter builder and the title ordering on its query, the refresh of one record, its grid
// under Qt's checks of a model.
#include <functional>

#include "../support/model_check.h"
#include "cidades.h"
#include "forms/filtro.h"

namespace {

using cidades::Cidades;

// Uses the fixture unchanged: three rights rows and ANA as the user.
class ListWindow : public cidades::Fixture {};

// Each show reads the current user's rights. The window is hidden after each case so the next show
// reads them again.
TEST_F(ListWindow, TheRightsOfTheUserEnableTheCommandsAtEveryShow) {
    struct {
        const char* user;
        bool novo, exclui;
        const char* altera;
    } cases[] = {{"ANA", true, true, "&Altera"},            // no row: every right
                 {"CONSULTA", false, false, "&Visualiza"},  // all denied
                 {"OPERADOR", true, false, "&Altera"}};     // a null grants
    Cidades w;
    for (const auto& c : cases) {
        user(c.user);
        w.show();
        EXPECT_EQ(w.B_Novo->isEnabled(), c.novo) << c.user;
        EXPECT_EQ(w.Novo1->isEnabled(), c.novo) << c.user;
        EXPECT_EQ(w.B_Exclui->isEnabled(), c.exclui) << c.user;
        EXPECT_EQ(w.Exclui1->isEnabled(), c.exclui) << c.user;
        EXPECT_TRUE(w.B_Altera->isEnabled()) << c.user;
        EXPECT_EQ(w.B_Altera->text(), c.altera) << c.user;
        w.hide();
    }
    // With no filter applied, GetSQLPrincipal() equals the query's current text.
    EXPECT_TRUE(w.Q_Cidade->active());
    EXPECT_EQ(w.Q_Cidade->recordCount(), 10);
    EXPECT_EQ(w.GetSQLPrincipal(), w.Q_Cidade->sqlText());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ListWindow, TheFilterRerunsTheQueryWithItsParametersAndCancelLeavesEverythingAlone) {
    Cidades w;
    w.show();
    const QString initial = w.Q_Cidade->sqlText();
    // Cancelled after editing the criterion: nothing changes.
    whileModal(
        [](QWidget* d) {
            auto* f = static_cast<forms::TF_FiltroGlobal*>(d);
            f->MemoWhere->setPlainText("UF = 'SP'");
            f->B_Cancela->click();
        },
        [&] { w.B_Filtro->click(); });
    EXPECT_EQ(w.Q_Cidade->sqlText(), initial);
    EXPECT_TRUE(w.GetCriterioFiltro().isEmpty());
    // Accepted: one line built on the initial statement, the parameter carried over.
    whileModal(
        [](QWidget* d) {
            auto* f = static_cast<forms::TF_FiltroGlobal*>(d);
            f->MemoWhere->setPlainText("ID_CIDADE > 3");
            f->ListFieldOrderSelect->addItem("DESCRICAO desc");
            f->B_OK->click();
        },
        [&] { w.B_Filtro->click(); });
    // Worked count: ids above 3 with ATE still 10 give ids 4 to 10, which is 7 rows. The extra
    // condition below then keeps 4, 5 and 6, which is 3 rows.
    EXPECT_EQ(w.Q_Cidade->sql().size(), 1);
    EXPECT_EQ(w.GetCriterioFiltro(), "ID_CIDADE > 3");
    // The ordering is remembered with its column text quoted.
    EXPECT_EQ(w.ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO desc\"");
    ASSERT_TRUE(w.Q_Cidade->active());
    EXPECT_EQ(w.Q_Cidade->paramByName("ATE").value().toString(), "10");
    EXPECT_EQ(w.Q_Cidade->recordCount(), 7);
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Sidrolândia");  // descending
    // The hidden filter adds its condition to the remembered criterion.
    w.AplicaFiltro("ID_CIDADE < 7");
    EXPECT_EQ(w.ULTIMA_CONDICAO_EXTRA, "ID_CIDADE < 7");
    EXPECT_EQ(w.Q_Cidade->recordCount(), 3);
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Ponta Porã");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ListWindow, TitleClicksWrapTheQueryToggleTheDirectionAndKeepTheFilter) {
    Cidades w;
    w.show();
    const QString initial = w.Q_Cidade->sqlText();
    // Column 1 is DESCRICAO. The first click wraps the query in an outer SELECT ordered ascending,
    // and the second switches to descending.
    w.DBGrid1->titleClicked(1);
    EXPECT_EQ(w.Q_Cidade->sqlText(),
              "SELECT * FROM (" + initial +
                  ") X\n/* Clausula ORDER BY */\nORDER BY \"DESCRICAO\" ASC /* ORDER ASC */\n");
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Aquidauana");
    w.DBGrid1->titleClicked(1);
    EXPECT_TRUE(w.Q_Cidade->sqlText().endsWith("ORDER BY \"DESCRICAO\" DESC /* ORDER DESC */\n"));
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Três Lagoas");
    EXPECT_EQ(w.ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO\"");
    // Clicking on and on toggles the text between two forms, it does not grow.
    const QString descending = w.Q_Cidade->sqlText();
    // Two more clicks go ascending and back to descending. The text matches the earlier descending
    // form exactly, so it does not grow with each click.
    w.DBGrid1->titleClicked(1);
    w.DBGrid1->titleClicked(1);
    EXPECT_EQ(w.Q_Cidade->sqlText(), descending);
    // After a filter the click keeps the criterion and replaces only the ordering; the next
    // filter shows the clicked column as the ordering.
    w.AplicaFiltro("UF = 'MS'");
    // After a filter, a click on column 0 keeps the where clause and replaces only the title's
    // ORDER BY.
    w.DBGrid1->titleClicked(0);
    const QString filtered = w.Q_Cidade->sqlText();
    EXPECT_TRUE(filtered.contains("where (UF = 'MS')")) << filtered.toStdString();
    EXPECT_TRUE(
        filtered.endsWith("/* Clausula ORDER BY */\nORDER BY \"ID_CIDADE\" ASC /* ORDER ASC */\n"));
    EXPECT_EQ(filtered.count("ORDER BY"), 2);  // the caller's own and the title's
    QStringList ordering;
    // The next filter dialog lists the clicked column as its ordering.
    whileModal(
        [&](QWidget* d) {
            auto* f = static_cast<forms::TF_FiltroGlobal*>(d);
            for (int i = 0; i < f->ListFieldOrderSelect->count(); ++i)
                ordering << f->ListFieldOrderSelect->item(i)->text();
            f->B_Cancela->click();
        },
        [&] { w.B_Filtro->click(); });
    EXPECT_EQ(ordering, QStringList{"ID_CIDADE"});
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ListWindow, TheRefreshReadsTheRowBackWithoutWritingAndLeavesAVanishedRowAlone) {
    Cidades w;
    w.show();
    w.Q_Cidade->setRecNo(2);
    run("update tavro_fin.cidade set descricao = 'Dourados (MS)' where id_cidade = 2");
    const QStringList modify = w.Upd_Cidade->modifySql;
    // The record is read back by its ID_CIDADE value. The pending updates and the modify statement
    // are left as they were.
    w.AtualizaValueFields("ID_CIDADE");
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Dourados (MS)");
    EXPECT_FALSE(w.Q_Cidade->updatesPending());
    EXPECT_EQ(w.Upd_Cidade->modifySql, modify);
    // Postal codes go first, since a city that still has them is refused on delete.
    run("delete from tavro_fin.cep where codigo_cidade = 2");
    run("delete from tavro_fin.cidade where id_cidade = 2");
    // Once the row has vanished, the refresh leaves the record's fields at their last values.
    w.AtualizaValueFields("ID_CIDADE");
    EXPECT_EQ(w.Q_Cidade->fieldByName("DESCRICAO")->asString(), "Dourados (MS)");
    EXPECT_EQ(w.Upd_Cidade->modifySql, modify);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ListWindow, TheCommandKeysWorkFromTheGrid) {
    Cidades w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DBGrid1->setFocus();
    QStringList opened;
    // Insert opens a new record; Alt+Return opens the current one for change.
    for (auto [key, mods] :
         {std::pair{Qt::Key_Insert, Qt::NoModifier}, {Qt::Key_Return, Qt::AltModifier}})
        whileModal(
            [&](QWidget* d) {
                opened << d->windowTitle() +
                              (w.Q_Cidade->state() == db::Query::State::Insert ? " novo" : "");
            },
            [&, key = key, mods = mods] {
                QApplication::setActiveWindow(&w);  // back from the detail window
                QTest::keyClick(w.DBGrid1, key, mods);
            });
    EXPECT_EQ(opened, QStringList({"Cidade novo", "Cidade"}));
    answers = {ui::Answer::No};
    QApplication::setActiveWindow(&w);
    // Ctrl+Delete asks the delete question; No leaves the row.
    QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringList{"Deseja excluir registro?"});
}

// Every city, pages of them, through what the window's commands do to the list's rows: after
// each, Qt's checks of the grid's model found nothing, the grid counts the rows the list
// holds and its row is the list's record.
TEST_F(ListWindow, TheGridKeepsQtsModelContractThroughEveryCommand) {
    Cidades w;
    db::Query* q = w.Q_Cidade;
    // A high cap reads every city, so the list loads in pages and can fetch more.
    q->paramByName("ATE").setAsInteger(100000);
    QAbstractItemModel* model = w.DBGrid1->model();
    testsupport::ModelCheck check(model);
    auto retype = [](ui::DBEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    // With no typing function, the detail window is opened and closed without saving, which is the
    // given-up case.
    auto detail = [&](const std::function<void()>& type, QAbstractButton* command) {
        whileModal(
            [&](QWidget* d) {
                QApplication::setActiveWindow(d);
                EXPECT_TRUE(QTest::qWaitForWindowActive(d));
                if (type) {
                    type();
                    w.Detalhe->B_Grava->click();
                }
            },
            [&] { command->click(); });
    };
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"show", [&] { w.show(); }},
        {"fetch more", [&] { model->fetchMore({}); }},
        {"read on after the read was let go",
         [&] {
             ASSERT_TRUE(q->canFetchMore());
             // After cursors are suspended, fetchMore must still load exactly one more batch.
             conn->suspendCursors();
             const int before = q->loadedCount();
             model->fetchMore({});
             EXPECT_EQ(q->loadedCount(), before + db::Query::kFetchBatch);
         }},
        {"new city saved",
         [&] {
             q->setRecNo(3);
             detail(
                 [&] {
                     QTest::keyClicks(w.Detalhe->Codigo, "900");
                     retype(w.Detalhe->Descricao, "Cidade Nova");
                     retype(w.Detalhe->Uf, "MS");
                 },
                 w.B_Novo);
             EXPECT_EQ(q->fieldByName("ID_CIDADE")->asInteger(), 900);
         }},
        {"new city given up", [&] { detail({}, w.B_Novo); }},
        {"change saved",
         [&] {
             q->setRecNo(5);
             detail([&] { retype(w.Detalhe->Descricao, "Cidade Alterada"); }, w.B_Altera);
         }},
        {"refresh of the record",
         [&] {
             q->setRecNo(2);
             run("update tavro_fin.cidade set descricao = 'Dourados (MS)' where id_cidade = 2");
             w.AtualizaValueFields("ID_CIDADE");
             EXPECT_EQ(q->recNo(), 2);
             EXPECT_EQ(q->fieldByName("DESCRICAO")->asString(), "Dourados (MS)");
         }},
        {"Ctrl+End and the deletion of the last city",
         [&] {
             w.DBGrid1->setFocus();
             // Ctrl+End loads every page and goes to the last row. recNo counts from 1, so the
             // last row's recNo equals loadedCount.
             QTest::keyClick(w.DBGrid1, Qt::Key_End, Qt::ControlModifier);
             ASSERT_FALSE(q->canFetchMore());
             ASSERT_EQ(q->recNo(), q->loadedCount());
             const QString id = q->fieldByName("ID_CIDADE")->asString();
             run("delete from tavro_fin.cep where codigo_cidade = " + id);
             answers = {ui::Answer::Yes};
             w.B_Exclui->click();
             EXPECT_EQ(scalar("select count(*) from tavro_fin.cidade where id_cidade = " + id), 0);
         }},
        {"filter", [&] { w.AplicaFiltro("UF = 'MS'"); }},
        {"title click", [&] { w.DBGrid1->titleClicked(1); }},
    };
    // After each step, pending events run first. Then the model check must report nothing, the
    // grid must count the loaded rows, and its current row must match the query's.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        QApplication::processEvents();
        EXPECT_EQ(check.takeFailures(), "");
        EXPECT_EQ(model->rowCount(), q->loadedCount());
        EXPECT_EQ(w.DBGrid1->currentIndex().row(), q->currentIndex());
    }
    // Only the deletion step asked a question.
    EXPECT_EQ(asked, QStringList{"Deseja excluir registro?"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
}

TEST_F(ListWindow, PrintingPreviewsTheListingOfTheGridAndNothingWithoutOne) {
    // A plain list window with no grid: printing opens no modal window.
    forms::TF_EntryGrid2 plain;
    plain.B_PrintClick();  // no grid, no table view: nothing opens
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Cidades w;
    w.show();
    QString title;
    whileModal([&](QWidget* preview) { title = preview->metaObject()->className(); },
               [&] { w.B_Print->click(); });
    EXPECT_EQ(title, "QPrintPreviewDialog");
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
