// The company's two registers on the detail window, tax substitutes and ICMS benefit codes,
// driven through their pages and dialogs: rows written at once, the company saved before a
// row refers to it, the state registration check, the benefit conflict rule and the enabling
// of the benefit list.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "company/benefitupdate/empresadetalhebeneficiofiscal.h"
#include "company/detalhe_fixture.h"
#include "company/registers/empresadetalhebeneficiofiscalicms.h"
#include "company/registers/empresadetalhesubstitutotributario.h"
#include "ui/language.h"

namespace {

using company::F_EmpresaDetalheBeneficioFiscalICMS;
using company::F_EmpresaDetalheSubstitutoTributario;
using company::TF_EmpresaDetalhe;

// This refusal is asked once on leaving the registration and again on saving it, so a refused
// entry expects it twice.
const QString kIEInvalida = QStringLiteral("A Inscrição Estadual não é válida !");

// Lists compared as one readable text.
std::string juntos(const QStringList& l) {
    // The lists are joined with '|' so a failing comparison prints their contents as one readable
    // text.
    return l.join(u'|').toStdString();
}

// The helpers open the substitute and benefit dialogs modally from the detail window, type into
// them like a user and save. Results are read back through the grids or by direct SQL once the
// detail window is closed.
class Registros : public DetalheFixture {
protected:
    // Runs `step` in the dialog `open` shows, made the active window first.
    static void inDialog(const std::function<void()>& open,
                         const std::function<void(QWidget*)>& step) {
        // Activating the dialog before the step matters: key clicks and focus changes only act as
        // real ones in the active window.
        whileModal(
            [&](QWidget* w) {
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                step(w);
            },
            open);
    }
    // Whether `action` showed a modal window (closed at once if it did).
    static bool showsWindow(const std::function<void()>& action) {
        bool shown = false;
        whileModal([&](QWidget*) { shown = true; }, action);
        return shown;
    }
    // After a modal dialog closes, the detail window is made active again so later clicks, keys
    // and focus reach it.
    static void backTo(QWidget* w) {
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // A state typed into the substitute dialog and saved with "Grava".
    void adicionaSubstituto(TF_EmpresaDetalhe* d, const QString& uf, const QString& ie) {
        // The state is left before the registration is typed. That way the state is described and
        // checked first, and the registration check knows which state it belongs to.
        inDialog([&] { d->substituto()->b_adiciona->click(); },
                 [&](QWidget*) {
                     auto* s = F_EmpresaDetalheSubstitutoTributario;
                     type(s->DBEdit1, uf);
                     leave(s->DBEdit1);
                     type(s->DBEdit2, ie);
                     s->B_Grava->click();
                 });
        backTo(d);
    }
    // A benefit row typed into the benefit dialog (operation by its item) and saved.
    void adicionaBeneficio(TF_EmpresaDetalhe* d, const QString& cst, const QString& codigo,
                           int operacao) {
        // operacao is the button index in RG_Operacao: 0 Interna, 1 Interestadual, 2 Ambas. The
        // CST is left first so it is checked before the code is typed.
        inDialog([&] { d->beneficio()->btnInserirBeneficioFiscal->click(); },
                 [&](QWidget*) {
                     auto* b = F_EmpresaDetalheBeneficioFiscalICMS;
                     type(b->edtCSTICMS, cst);
                     leave(b->edtCSTICMS);
                     type(b->edtCodigoBeneficio, codigo);
                     b->RG_Operacao->button(operacao)->click();
                     b->B_Grava->click();
                 });
        backTo(d);
    }
    void exigeBeneficio(int codigo, int exige) {
        // The flag is written behind the list's back. Closing and reopening Q_Empresa makes the
        // list's record, and so the detail window, read the new value.
        exec(QStringLiteral("update tavro_fis.empresa set exige_beneficio_fiscal_icms = '%1' "
                            "where codigo_empresa = %2")
                 .arg(exige)
                 .arg(codigo));
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
    }
    // Builds one string per row with its cells joined by spaces, read through a fresh query. For
    // example, the row (1, '283456787') gives "1 283456787".
    QStringList linhas(const QString& sql) {
        QStringList out;
        db::Query q;
        q.setSqlText(sql);
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i) cells << q.field(i)->asString();
            out << cells.join(u' ');
        }
        return out;
    }
    // Reads a grid cell as displayed, through its model.
    static QString celula(ui::DBGrid* g, int row, int column) {
        return g->model()->index(row, column).data().toString();
    }
};

TEST_F(Registros, TheSubstituteDialogAddsAStateWithItsRegistration) {
    QStringList grid;
    QString titulo, descricao;
    bool primeiroCampo = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Substituto Tributário"});
        inDialog([&] { d->substituto()->b_adiciona->click(); },
                 [&](QWidget* w) {
                     auto* s = F_EmpresaDetalheSubstitutoTributario;
                     titulo = w->windowTitle();
                     primeiroCampo = s->DBEdit1->hasFocus();
                     QTest::keyClicks(s->DBEdit1, "MS");
                     leave(s->DBEdit1);
                     descricao = s->DBText1->text();
                     type(s->DBEdit2, "283456787");
                     s->B_Grava->click();
                 });
        // The grid is read while the detail window is still open. Column 0 holds the state and
        // column 1 the registration.
        for (int r = 0; r < d->substituto()->DBGrid1->model()->rowCount(); ++r)
            grid << celula(d->substituto()->DBGrid1, r, 0) + u' ' +
                        celula(d->substituto()->DBGrid1, r, 1);
    });
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(titulo, "Detalhe Substituto Tributário");
    EXPECT_TRUE(primeiroCampo);
    EXPECT_EQ(descricao, "Mato Grosso do Sul");
    EXPECT_TRUE(grid.contains("MS 283456787")) << grid.join('|').toStdString();
    // Three rows in all: company 1 already held two states, and the new one makes three.
    EXPECT_EQ(grid.size(), 3);
    const QStringList escrita = linhas(
        "select codigo_empresa, inscricao_estadual from tavro_fis.substituto_tributario where "
        "uf = 'MS'");
    EXPECT_EQ(juntos(escrita), juntos({"1 283456787"}));
    // The key is the sequence's value taken for the row.
    EXPECT_EQ(cell("select id_substituto_tributario + 1 from tavro_fis.substituto_tributario "
                   "where uf = 'MS'")
                  .toFloat(),
              cell("select Tavro_Fis.SQ_Substituto_Tributario.NEXTVAL from dual").toFloat());
}

// The list's pop-up carries the three items; Insert and Alt+Enter in the list add and change a
// state, ahead of the window's own keys.
TEST_F(Registros, TheListsPopUpAndKeysAddAndChangeItsRows) {
    QStringList abertos, itens;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Substituto Tributário"});
        auto tecla = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
            d->substituto()->DBGrid1->setFocus();
            inDialog([&] { QTest::keyClick(d->substituto()->DBGrid1, key, mods); },
                     [&](QWidget* w) {
                         abertos << w->objectName() + u' ' +
                                        F_EmpresaDetalheSubstitutoTributario->DBEdit1->text();
                     });
            backTo(d);
        };
        // A context menu blocks in its own event loop. The zero-time timer is queued before the
        // event is sent, so it fires inside that loop, records the items and closes the menu.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions()) itens << a->text();
                menu->close();
            }
        });
        // A mouse context-menu event at (5, 5) of the grid's viewport, with the matching global
        // position.
        QContextMenuEvent clique(QContextMenuEvent::Mouse, {5, 5},
                                 d->substituto()->DBGrid1->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(d->substituto()->DBGrid1->viewport(), &clique);
        // Insert opens the dialog on a new row, so DBEdit1 is empty. Alt+Return, with GO as the
        // current row, opens it on GO for change.
        tecla(Qt::Key_Insert, Qt::NoModifier);
        ASSERT_TRUE(d->substituto()->Q_Substituto->locate("UF", db::Value::fromText("GO")));
        tecla(Qt::Key_Return, Qt::AltModifier);
    });
    // The first entry ends in a space because the state edit was empty on insert.
    EXPECT_EQ(juntos(abertos),
              "F_EmpresaDetalheSubstitutoTributario |"
              "F_EmpresaDetalheSubstitutoTributario GO");
    // & marks each item's mnemonic letter.
    EXPECT_EQ(juntos(itens), "&Adiciona|&Modifica|&Exclui");
}

// With the check configured, an invalid registration is refused on leaving and on saving,
// the cursor kept in it; without it any text is saved.
TEST_F(Registros, TheRegistrationIsCheckedOnlyWhenTheConfigurationAsksForIt) {
    // Each pass sets the check on (1), then off (0). Any MS row left by the previous pass is
    // deleted so every pass starts without one.
    for (const int valida : {1, 0}) {
        SCOPED_TRACE(valida);
        exec(QStringLiteral("update tavro.config_tavro set validar_inscricao_estadual = %1")
                 .arg(valida));
        exec("delete from tavro_fis.substituto_tributario where uf = 'MS'");
        asked.clear();
        bool foco = false, aberto = false;
        inDetail(1, [&](TF_EmpresaDetalhe* d) {
            inDialog([&] { d->substituto()->b_adiciona->click(); },
                     [&](QWidget* w) {
                         auto* s = F_EmpresaDetalheSubstitutoTributario;
                         type(s->DBEdit1, "MS");
                         type(s->DBEdit2, "123");
                         leave(s->DBEdit2);
                         // Lets any queued refusal, and the cursor's return to the registration,
                         // happen before the focus is read.
                         QApplication::processEvents();
                         foco = s->DBEdit2->hasFocus();
                         s->B_Grava->click();
                         aberto = w->isVisible();
                     });
        });
        const QStringList escrita = linhas(
            "select inscricao_estadual from tavro_fis.substituto_tributario where uf = 'MS'");
        if (valida == 1) {
            // With the check on, one refusal comes on leaving and one on Grava; the cursor stays,
            // the dialog stays open and no row is written.
            EXPECT_EQ(juntos(asked), juntos({kIEInvalida, kIEInvalida}));
            EXPECT_TRUE(foco);
            EXPECT_TRUE(aberto);
            EXPECT_TRUE(escrita.isEmpty());
        } else {
            EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
            EXPECT_FALSE(aberto);
            // With the check off, "123" is saved as typed and the dialog closes.
            EXPECT_EQ(juntos(escrita), juntos({"123"}));
        }
    }
}

// However the state is typed, the row holds one of the units in capitals, and the save
// itself checks the registration for that state: a state changed after the registration
// was left is caught before anything is written.
TEST_F(Registros, TheSubstituteStateIsAUnitInCapitalsCheckedBeforeAnythingIsWritten) {
    exec("update tavro.config_tavro set validar_inscricao_estadual = 1");
    const QString kUFInexistente =
        QStringLiteral("A UF \"XX\" não existe! Informe a sigla de um estado (F3 pesquisa).");
    // First case: lowercase "mt" is stored as "MT". Second: "xx" gives only the state's message,
    // even though "123" is left with the check on. Third: changing the state to "ms" after a
    // registration valid for MT was accepted makes Grava refuse it against MS.
    const struct Caso {
        const char* uf;
        const char* ie;
        const char* ufDepois;  // typed again after the registration was left
        QStringList mensagens;
        const char* gravado;
    } casos[] = {
        {"mt", "130000019", "", {}, "MT 130000019"},
        {"xx", "123", "", {kUFInexistente}, ""},
        {"mt", "130000019", "ms", {kIEInvalida}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        // Every company 1 row is deleted, so the expected text covers the whole register. An empty
        // list joins to "", meaning no row was written.
        exec("delete from tavro_fis.substituto_tributario where codigo_empresa = 1");
        asked.clear();
        bool aberto = false;
        inDetail(1, [&](TF_EmpresaDetalhe* d) {
            inDialog([&] { d->substituto()->b_adiciona->click(); },
                     [&](QWidget* w) {
                         auto* s = F_EmpresaDetalheSubstitutoTributario;
                         s->DBEdit1->setFocus();
                         // Key clicks type the state exactly as given, lowercase included.
                         QTest::keyClicks(s->DBEdit1, c.uf);
                         leave(s->DBEdit1);
                         type(s->DBEdit2, c.ie);
                         leave(s->DBEdit2);
                         // An empty ufDepois means the state is not typed again.
                         if (*c.ufDepois) type(s->DBEdit1, c.ufDepois);
                         s->B_Grava->click();
                         aberto = w->isVisible();
                     });
        });
        EXPECT_EQ(juntos(asked), juntos(c.mensagens));
        // The dialog stays open exactly when some message was expected.
        EXPECT_EQ(aberto, !c.mensagens.isEmpty());
        EXPECT_EQ(juntos(linhas("select uf, inscricao_estadual from "
                                "tavro_fis.substituto_tributario where codigo_empresa = 1")),
                  c.gravado);
    }
}

TEST_F(Registros, ChangeAndDeleteOnAnEmptyListDoNothing) {
    QStringList shown;
    inDetail(2, [&](TF_EmpresaDetalhe* d) {
        // Company 2 holds no substitute state and no benefit row.
        ASSERT_TRUE(d->substituto()->Q_Substituto->isEmpty());
        ASSERT_TRUE(d->beneficio()->qryEmpresaCST->isEmpty());
        // click() toggles the box, so it is only clicked when unchecked, which enables the benefit
        // buttons.
        if (!d->beneficio()->ckb_beneficioFiscal->isChecked())
            d->beneficio()->ckb_beneficioFiscal->click();
        // The six change and delete actions of both registers, through buttons and the window's
        // actions. None of them may show a window or ask anything on an empty list.
        const QList<QPair<const char*, std::function<void()>>> acoes = {
            {"M&odifica", [d] { d->substituto()->b_modifica->click(); }},
            {"E&xclui", [d] { d->substituto()->b_exclui->click(); }},
            {"Modifica1", [d] { d->Modifica1->trigger(); }},
            {"Exclui1", [d] { d->Exclui1->trigger(); }},
            {"btnAlterarBeneficioFiscal",
             [d] { d->beneficio()->btnAlterarBeneficioFiscal->click(); }},
            {"btnExcluirBeneficioFiscal",
             [d] { d->beneficio()->btnExcluirBeneficioFiscal->click(); }}};
        for (const auto& [nome, acao] : acoes)
            if (showsWindow(acao)) shown << nome;
    });
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
}

// The row refers to the company: a company never saved is inserted by the first addition,
// and while its save is refused nothing is added.
TEST_F(Registros, AddingToANewCompanySavesTheCompanyFirst) {
    // recusada starts true so that skipping the assignment fails the check below.
    bool recusada = true, editando = false;
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        typeNewCompany(d);
        ui::DBEdit* multa = d->lookup("NUMERO_CONTA_MULTA")->edit();
        // The unknown account makes the company's own save fail when Adiciona tries it. Adiciona
        // then shows no dialog, asks one message naming Multa, and writes no company row.
        type(multa, "99999");  // no such account: the company's save is refused
        leave(multa);
        recusada = showsWindow([&] { d->substituto()->b_adiciona->click(); });
        EXPECT_EQ(cell("select count(*) from tavro_fis.empresa where codigo_empresa = 50"),
                  db::Value::fromInt(0));
        type(multa, "");
        leave(multa);
        // With the account cleared, the same addition saves company 50 first and then writes the
        // MS row that refers to it.
        d->mostraPagina({"Substituto Tributário"});
        adicionaSubstituto(d, "MS", "283456787");
        // The list's data source stays in edit after the company was saved for the addition.
        editando = lista->DS_Empresa->editing();
    });
    EXPECT_FALSE(recusada);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("Multa")) << asked[0].toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_TRUE(editando);
    EXPECT_EQ(
        juntos(linhas("select razao_social from tavro_fis.empresa where codigo_empresa = 50")),
        juntos({"Comercial Cerrado Ltda"}));
    EXPECT_EQ(
        juntos(linhas("select uf from tavro_fis.substituto_tributario where codigo_empresa = 50")),
        juntos({"MS"}));
}

// Company 1 holds CST 00 for internal operations and CST 20 for both.
TEST_F(Registros, ABenefitRowMayNotConflictWithTheRowsOfItsCST) {
    struct Caso {
        const char* cst;
        int operacao;  // 0 Interna, 1 Interestadual, 2 Ambas; -1 changes the row of CST 00 "I"
        const char* aviso;
    };
    // Case one: 00 Interestadual may sit beside 00 Interna. The next three conflict with an
    // existing row of the same CST whose operation covers theirs. The last changes the 00 Interna
    // row itself, which does not conflict with its own entry. The messages are compared literally,
    // spacing included.
    const Caso casos[] = {
        {"00", 1, ""},
        {"00", 0, "Já existe um Benefício Fiscal para o CST 00  e Operação Interna."},
        {"00", 2, "Já existe um Benefício Fiscal para o CST 00 e Operação Interna."},
        {"20", 0, "Já existe um Benefício Fiscal para o CST 20 e Operação Ambas."},
        {"00", -1, ""},
    };
    // The requirement flag is set so the benefit buttons are enabled.
    exigeBeneficio(1, 1);
    QStringList avisos;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Benefício Fiscal ICMS"});
        for (const Caso& c : casos) {
            asked.clear();
            if (c.operacao >= 0) {
                adicionaBeneficio(d, c.cst, "MS80X", c.operacao);
            } else {
                // Key 1 is the existing CST 00 Interna row, which becomes the current row that
                // Alterar opens.
                ASSERT_TRUE(d->beneficio()->qryEmpresaCST->locate("ID_EMPRESA_BENEFICIO_ICMS",
                                                                  db::Value::fromFloat(1)));
                inDialog([&] { d->beneficio()->btnAlterarBeneficioFiscal->click(); },
                         [&](QWidget*) {
                             auto* b = F_EmpresaDetalheBeneficioFiscalICMS;
                             type(b->edtCodigoBeneficio, "MS800009");
                             b->B_Grava->click();
                         });
                backTo(d);
            }
            // One entry per case: "" when nothing was asked, otherwise the messages joined.
            avisos << asked.join('|');
        }
    });
    EXPECT_EQ(juntos(avisos), juntos({"", casos[1].aviso, casos[2].aviso, casos[3].aviso, ""}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(
        juntos(linhas("select codigo_situacao_tributaria, operacao, codigo_beneficio from "
                      "tavro_fis.empresa_beneficio_icms where codigo_empresa = 1 order by 1, 2")),
        juntos({"00 F MS80X", "00 I MS800009", "20 A MS820005"}));
}

TEST_F(Registros, ChoosingInterestadualShowsInTheGridAtOnce) {
    exigeBeneficio(1, 1);
    QStringList operacao;
    int sinais = 0;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        inDialog([&] { d->beneficio()->btnInserirBeneficioFiscal->click(); },
                 [&](QWidget*) {
                     auto* b = F_EmpresaDetalheBeneficioFiscalICMS;
                     // Insert makes the new row current in the grid. Its operation column (3)
                     // shows the dialog's default before any choice.
                     const int linha = d->beneficio()->qryEmpresaCST->currentIndex();
                     operacao << b->RG_Operacao->button(b->RG_Operacao->itemIndex())->text()
                              << celula(d->beneficio()->grdEmpresaCST, linha, 3);
                     QSignalSpy changed(d->beneficio()->grdEmpresaCST->model(),
                                        &QAbstractItemModel::dataChanged);
                     b->RG_Operacao->button(1)->click();
                     operacao << celula(d->beneficio()->grdEmpresaCST, linha, 3);
                     // A dataChanged signal counts when its range spans the new row and reaches
                     // column 3 or beyond.
                     for (const QList<QVariant>& s : changed)
                         if (s[0].toModelIndex().row() <= linha &&
                             s[1].toModelIndex().row() >= linha &&
                             s[1].toModelIndex().column() >= 3)
                             ++sinais;
                 });
    });
    EXPECT_EQ(juntos(operacao), juntos({"Ambas", "Ambas", "Interestadual"}));
    EXPECT_GT(sinais, 0);  // the grid is told to paint the row again
}

TEST_F(Registros, TheBoxEnablesTheBenefitButtonsAndTheUpdate) {
    exigeBeneficio(1, 0);
    QStringList estados;
    int linhasAntes = 0, linhasDepois = 0;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        auto estado = [&] {
            QString s;
            // One digit per button, in the order Inserir, Excluir, Alterar, Atualizacao: 1 when
            // enabled, 0 when disabled.
            for (QWidget* w :
                 std::initializer_list<QWidget*>{d->beneficio()->btnInserirBeneficioFiscal,
                                                 d->beneficio()->btnExcluirBeneficioFiscal,
                                                 d->beneficio()->btnAlterarBeneficioFiscal,
                                                 d->beneficio()->btnAtualizacaoBeneficio})
                s += w->isEnabled() ? u'1' : u'0';
            estados << s;
        };
        estado();
        d->beneficio()->ckb_beneficioFiscal->click();
        estado();
        // The update saves the company and shows the list as written meanwhile.
        exec(
            "insert into tavro_fis.empresa_beneficio_icms (id_empresa_beneficio_icms, "
            "codigo_empresa, codigo_situacao_tributaria, codigo_beneficio, operacao) values "
            "(90, 1, '40', 'MS840001', 'A')");
        // The row was inserted directly, so the open list still counts 2; after the update it
        // counts 3.
        linhasAntes = d->beneficio()->qryEmpresaCST->recordCount();
        whileModalOf<company::TF_EmpresaDetalheBeneficioFiscal>(
            [](auto*) {}, [&] { d->beneficio()->btnAtualizacaoBeneficio->click(); });
        linhasDepois = d->beneficio()->qryEmpresaCST->recordCount();
        d->beneficio()->ckb_beneficioFiscal->click();
        estado();
    });
    EXPECT_EQ(juntos(estados), juntos({"0000", "1111", "0000"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    // The flag reads 1 afterwards, as the update saved it while the box was checked.
    EXPECT_EQ(cell("select exige_beneficio_fiscal_icms from tavro_fis.empresa where "
                   "codigo_empresa = 1")
                  .toString(),
              "1");
    EXPECT_EQ(linhasAntes, 2);
    EXPECT_EQ(linhasDepois, 3);
}

TEST_F(Registros, ADoubleClickChangesTheRowEvenWithTheBoxUnchecked) {
    exigeBeneficio(1, 0);
    QString cst;
    bool desabilitado = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Benefício Fiscal ICMS"});
        QApplication::processEvents();  // laid out
        // With the requirement off, the change button is disabled.
        desabilitado = !d->beneficio()->btnAlterarBeneficioFiscal->isEnabled();
        QWidget* area = d->beneficio()->grdEmpresaCST->viewport();
        // Row 1 of the grid is the CST 20 row. The double click hits its centre, once layout has
        // given it a rectangle.
        const QRect linha = d->beneficio()->grdEmpresaCST->visualRect(
            d->beneficio()->grdEmpresaCST->model()->index(1, 0));
        inDialog([&] { QTest::mouseDClick(area, Qt::LeftButton, {}, linha.center()); },
                 [&](QWidget* w) {
                     // Only the benefit dialog sets cst; any other modal window leaves it empty,
                     // and the check fails.
                     if (w == F_EmpresaDetalheBeneficioFiscalICMS)
                         cst = F_EmpresaDetalheBeneficioFiscalICMS->edtCSTICMS->text();
                 });
    });
    EXPECT_TRUE(desabilitado);
    EXPECT_EQ(cst, "20");
}

// Rows are written as soon as their dialog saves. Leaving the company window and declining to save
// its changed name keeps the old name but not undo those rows.
TEST_F(Registros, RowsSurviveCancellingTheCompanyWindow) {
    exigeBeneficio(1, 1);
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        adicionaSubstituto(d, "MS", "283456787");
        adicionaBeneficio(d, "40", "MS840001", 2);
        type(d->DBEdit2, "Outro nome");
        answers = {ui::Answer::No};  // "Dados alterados": not saved
        d->B_Sair->click();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(
        cell("select razao_social from tavro_fis.empresa where codigo_empresa = 1").toString(),
        "Tavro Alimentos do Pantanal Ltda");
    EXPECT_EQ(
        juntos(linhas("select uf from tavro_fis.substituto_tributario where codigo_empresa = 1 "
                      "and uf = 'MS'")),
        juntos({"MS"}));
    EXPECT_EQ(juntos(linhas("select operacao from tavro_fis.empresa_beneficio_icms where "
                            "codigo_situacao_tributaria = '40'")),
              juntos({"A"}));
}

// In English the validation still finds a page by its Portuguese caption, and the grid of
// the benefit register keeps naming the operation as the register's list does.
TEST_F(Registros, InEnglishPagesAreFoundAndTheOperationKeepsTheListsName) {
    exigeBeneficio(1, 1);
    // Scoped switch: language 3 holds for this test, and the destructor sets 1 back on every exit,
    // early returns from a failed assertion included.
    struct Idioma {
        Idioma() { ui::LanguageDispatcher::instance().setLanguage(3); }
        ~Idioma() { ui::LanguageDispatcher::instance().setLanguage(1); }
    } ingles;
    QStringList vistos;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // Starting from page 0 forces the search to move to the substitute page by its Portuguese
        // caption, whose tab then reads "Tax substitute".
        d->PageControl1->setCurrentIndex(0);
        d->mostraPagina({"Substituto Tributário"});
        vistos << d->PageControl1->currentWidget()->objectName()
               << d->PageControl1->tabText(d->PageControl1->currentIndex());
        inDialog([&] { d->beneficio()->btnInserirBeneficioFiscal->click(); },
                 [&](QWidget*) {
                     auto* b = F_EmpresaDetalheBeneficioFiscalICMS;
                     const int linha = d->beneficio()->qryEmpresaCST->currentIndex();
                     b->RG_Operacao->button(1)->click();
                     // The radio button is translated to "Interstate", while the grid cell keeps
                     // "Interestadual".
                     vistos << b->RG_Operacao->button(1)->text()
                            << celula(d->beneficio()->grdEmpresaCST, linha, 3);
                 });
    });
    EXPECT_EQ(juntos(vistos),
              juntos({"TabSheet8", "Tax substitute", "Interstate", "Interestadual"}));
}

}  // namespace

// The engine failing at each statement of adding a substitute state, and then of deleting
// it, in turn (commit included): nothing of that step is stored, the dialog keeps what was
// typed or the list keeps the row, one message tells of it, and doing it again goes through.
TEST_F(Registros, AFailureAtAnyStepOfAddingOrDeletingARowLosesNothing) {
    const QString rows = "select count(*) from tavro_fis.substituto_tributario where uf = 'MS'";
    // Each round arms failAt just before the save or the delete, so only that action's statements
    // count. The hook is removed right after, so the checks' own reads neither count nor fail.
    // When no fault fired, the action already went through and the round returns.
    const Failures f = failEachStep(
        [&](int k) {
            inDetail(1, [&](TF_EmpresaDetalhe* d) {
                d->mostraPagina({"Substituto Tributário"});
                inDialog([&] { d->substituto()->b_adiciona->click(); },
                         [&](QWidget* w) {
                             auto* s = F_EmpresaDetalheSubstitutoTributario;
                             type(s->DBEdit1, "MS");
                             leave(s->DBEdit1);
                             type(s->DBEdit2, "283456787");
                             failAt(k);
                             s->B_Grava->click();
                             // Lets queued messages and the dialog's closing finish before
                             // anything is checked.
                             QApplication::processEvents();
                             host->setFaultHook(nullptr);
                             if (!faultFired) return;
                             SCOPED_TRACE(k);
                             // Exactly one message tells of the failure, whether it was asked or
                             // collected as an error.
                             EXPECT_EQ(asked.size() + errors.size(), 1);
                             EXPECT_TRUE(w->isVisible());
                             EXPECT_EQ(s->DBEdit2->text(), "283456787");
                             EXPECT_EQ(cell(rows).toInt(), 0);
                             // The second Grava runs without a hook and must store the row, so the
                             // count is 1 once the addition ends.
                             s->B_Grava->click();
                             QApplication::processEvents();
                         });
                backTo(d);
            });
        },
        [&](int k) {
            inDetail(1, [&](TF_EmpresaDetalhe* d) {
                d->mostraPagina({"Substituto Tributário"});
                ASSERT_TRUE(d->substituto()->Q_Substituto->locate("UF", db::Value::fromText("MS")));
                failAt(k);
                // Yes answers the delete confirmation. On failure the question stays the only
                // thing asked, one error is collected, and the row is kept and still found.
                answers = {ui::Answer::Yes};
                d->substituto()->b_exclui->click();
                QApplication::processEvents();
                host->setFaultHook(nullptr);
                if (!faultFired) return;
                SCOPED_TRACE(k);
                EXPECT_EQ(asked, QStringList{"Deseja excluir registro?"});
                EXPECT_EQ(errors.size(), 1);
                EXPECT_EQ(cell(rows).toInt(), 1);
                EXPECT_TRUE(d->substituto()->Q_Substituto->locate("UF", db::Value::fromText("MS")));
                answers = {ui::Answer::Yes};
                d->substituto()->b_exclui->click();
            });
        },
        [&] { return cell(rows).toInt(); });
    EXPECT_GE(f.adds, 3);     // the key, the row, the commit
    EXPECT_GE(f.deletes, 2);  // the row, the commit
    // The counts go to standard output so the run shows how many steps were exercised.
    std::printf("substitute state: %d failed additions and %d failed deletions lost nothing\n",
                f.adds, f.deletes);
}

// The same for a benefit row: its key, its row, its commit.
TEST_F(Registros, AFailureAtAnyStepOfAddingOrDeletingABenefitRowLosesNothing) {
    const QString rows =
        "select count(*) from tavro_fis.empresa_beneficio_icms where codigo_empresa = 1 and "
        "codigo_situacao_tributaria = '10'";
    const QStringList page = {"Parâmetros Contábeis/Fiscais", "Fiscal", "Benefício Fiscal ICMS"};
    exigeBeneficio(1, 1);
    const Failures f = failEachStep(
        [&](int k) {
            inDetail(1, [&](TF_EmpresaDetalhe* d) {
                d->mostraPagina(page);
                inDialog([&] { d->beneficio()->btnInserirBeneficioFiscal->click(); },
                         [&](QWidget* w) {
                             auto* b = F_EmpresaDetalheBeneficioFiscalICMS;
                             type(b->edtCSTICMS, "10");
                             leave(b->edtCSTICMS);
                             type(b->edtCodigoBeneficio, "MS80X");
                             b->RG_Operacao->button(0)->click();
                             // Faults stop after the first commit (the second argument is 1), so
                             // what runs after the save's commit only reads again and is never
                             // failed.
                             failAt(k, 1);
                             b->B_Grava->click();
                             QApplication::processEvents();
                             host->setFaultHook(nullptr);
                             if (!faultFired) return;
                             SCOPED_TRACE(k);
                             EXPECT_EQ(asked.size() + errors.size(), 1)
                                 << (asked + errors).join('|').toStdString();
                             EXPECT_TRUE(w->isVisible());
                             EXPECT_EQ(b->edtCodigoBeneficio->text(), "MS80X");
                             EXPECT_EQ(cell(rows).toInt(), 0);
                             // Cleared before the retry, so the check after it sees only what the
                             // retry produced, which must be nothing.
                             asked.clear(), errors.clear();
                             b->B_Grava->click();
                             QApplication::processEvents();
                             EXPECT_EQ(asked + errors, QStringList());
                         });
                backTo(d);
            });
        },
        [&](int k) {
            inDetail(1, [&](TF_EmpresaDetalhe* d) {
                d->mostraPagina(page);
                ASSERT_TRUE(d->beneficio()->qryEmpresaCST->locate("CODIGO_SITUACAO_TRIBUTARIA",
                                                                  db::Value::fromText("10")));
                failAt(k, 1);
                answers = {ui::Answer::Yes};
                d->beneficio()->btnExcluirBeneficioFiscal->click();
                QApplication::processEvents();
                host->setFaultHook(nullptr);
                if (!faultFired) return;
                SCOPED_TRACE(k);
                // The one asked message is the delete confirmation; the failure itself arrives as
                // the one error.
                EXPECT_EQ(asked.size(), 1);
                EXPECT_EQ(errors.size(), 1);
                EXPECT_EQ(cell(rows).toInt(), 1);
                ASSERT_TRUE(d->beneficio()->qryEmpresaCST->locate("CODIGO_SITUACAO_TRIBUTARIA",
                                                                  db::Value::fromText("10")));
                answers = {ui::Answer::Yes};
                d->beneficio()->btnExcluirBeneficioFiscal->click();
            });
        },
        [&] { return cell(rows).toInt(); });
    EXPECT_GE(f.adds, 3);
    EXPECT_GE(f.deletes, 2);
    std::printf("benefit register: %d failed additions and %d failed deletions lost nothing\n",
                f.adds, f.deletes);
}
