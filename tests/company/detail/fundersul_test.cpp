// The "Fundersul" sheet of the detail window: when it is offered, the title fields and their
// clearing, the account's cost object rules and the refusals that keep the cursor.
#include <gtest/gtest.h>

#include <QTimer>

#include "company/detalhe_fixture.h"
#include "db/executor.h"
#include "forms/pesquisa.h"

namespace {

using company::TF_EmpresaDetalhe;

// Shared steps for the Fundersul tests; `comTitulo` must run before `inDetail` for the detail
// window to see the title columns.
class Fundersul : public DetalheFixture {
protected:
    // Company 1 with a payable title for the levy, read again by the list.
    void comTitulo() {
        exec(
            "update tavro_fis.empresa set gerar_titulo_pagar_fundersul = 1, aliquota_fundersul "
            "= 2.5, empresa_local_fundersul = 1, especie_fundersul = 1, fornecedor_fundersul = "
            "1, conta_contabil_fundersul = 15, objeto_custo_fundersul = 1 where codigo_empresa "
            "= 1");
        // Closing and reopening the list's query makes it read the row again, so the detail window
        // opens with the values just written rather than those read before the update.
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
    }
    // Hidden tabs are skipped, so a sheet that is not offered is missing from the list instead of
    // present but invisible; the order is the tab order.
    static QStringList captions(QTabWidget* tabs) {
        QStringList c;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) c << tabs->tabText(i);
        return c;
    }
    // Editors of the five title fields in a fixed order, found through each field's lookup.
    static QList<ui::DBEdit*> titulo(TF_EmpresaDetalhe* d) {
        QList<ui::DBEdit*> edits;
        for (const char* c : {"EMPRESA_LOCAL_FUNDERSUL", "CODIGO_ESPECIE", "FORNECEDOR_FUNDERSUL",
                              "CONTA_FUNDERSUL", "OBJETO_CUSTO_FUNDERSUL"})
            edits << d->lookup(c)->edit();
        return edits;
    }
    // True only when every editor's enabled state equals `on`; an empty list gives true.
    static bool enabled(const QList<ui::DBEdit*>& edits, bool on) {
        return std::all_of(edits.begin(), edits.end(),
                           [on](ui::DBEdit* e) { return e->isEnabled() == on; });
    }
    // Leaving the account editor runs its exit check; processing events lets queued work finish
    // before the caller reads fields, focus or messages.
    void enter(TF_EmpresaDetalhe* d, const char* conta) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Fundersul"});
        type(d->fundersul()->DBEdit83, conta);
        leave(d->fundersul()->DBEdit83);
        QApplication::processEvents();
    }
};

// Company 1 is read before `flags(0, 1)` and again after it; only the second reading is expected
// to show the Fundersul sheet.
TEST_F(Fundersul, TheSheetIsOfferedOnlyWhenTheLevyIsUsed) {
    QStringList without, with, efd, outer;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        without = captions(d->fiscal()->PageControl2);
        outer = captions(d->contabeis()->pgcParametrosConFis);
        efd = captions(d->efd()->PageControl3);
    });
    flags(0, 1);
    inDetail(1, [&](TF_EmpresaDetalhe* d) { with = captions(d->fiscal()->PageControl2); });
    const QStringList fiscal{
        "Nova Gia", "Prosoft",  "Registro Prestação Serviço", "Fundersul", "PIS/COFINS",
        "EFD",      "Fundepec", "Benefício Fiscal ICMS"};
    EXPECT_EQ(with, fiscal);
    EXPECT_FALSE(without.contains("Fundersul"));
    // Seven is the eight fiscal captions above without Fundersul.
    EXPECT_EQ(without.size(), 7);
    EXPECT_EQ(outer, QStringList({"Contabilidade", "Fiscal"}));
    EXPECT_EQ(efd,
              QStringList({"Registro 1601", "Diferencial de Alíquota", "Portaria CAT 66/2018"}));
}

// The first click of the check box unticks the title and the second ticks it again.
TEST_F(Fundersul, UntickingTheTitleEmptiesItsFieldsAndBothKeys) {
    flags(0, 1);
    comTitulo();
    bool before = false, after = false, again = false;
    QStringList left;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        before = enabled(titulo(d), true);
        d->fundersul()->AdrockDBCheckBox2->click();
        after = enabled(titulo(d), false);
        // Every name still holding a value is collected, so a failure message lists each field the
        // clearing missed.
        for (const char* c :
             {"EMPRESA_LOCAL_FUNDERSUL", "RAZAO_EMPRESA_LOCAL_FUNDERSUL", "ESPECIE_FUNDERSUL",
              "CODIGO_ESPECIE", "DESC_ESPECIE_FUNDERSUL", "FORNECEDOR_FUNDERSUL",
              "RAZAO_FORNECEDOR_FUNDERSUL", "CONTA_FUNDERSUL", "DESC_CONTA_CONTABIL_FUNDERSUL",
              "OBJETO_CUSTO_FUNDERSUL", "DESC_OBJETO_FUNDERSUL", "CONTA_CONTABIL_FUNDERSUL"})
            if (!field(c)->isNull()) left << c;
        d->fundersul()->AdrockDBCheckBox2->click();
        // Ticking again re-enables the editors but must not bring the old account back into the
        // editor.
        again = enabled(titulo(d), true) && d->fundersul()->DBEdit83->text().isEmpty();
    });
    EXPECT_TRUE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
    EXPECT_TRUE(again);
}

// Each entry of `seen` is account key|cost object|description|open or locked.
TEST_F(Fundersul, TheAccountDecidesTheCostObject) {
    flags(1, 1);
    comTitulo();
    QStringList seen, listed;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        auto state = [&] {
            seen << field("CONTA_CONTABIL_FUNDERSUL")->asString() + u'|' +
                        field("OBJETO_CUSTO_FUNDERSUL")->asString() + u'|' +
                        field("DESC_OBJETO_FUNDERSUL")->asString() + u'|' +
                        (d->fundersul()->DBEdit86->isEnabled() &&
                                 d->fundersul()->B_Objeto_Custo->isEnabled()
                             ? "open"
                             : "locked");
        };
        // After 41103 the expected entry is `26|1|Administração|open`.
        enter(d, "41103");  // several cost objects: the user picks one of them
        state();
        // The search dialog is modal, so the click below does not return until it closes. This
        // timer fires inside the dialog's event loop, every 10 ms until the dialog is active, then
        // stops. It records the listed codes, moves to code 2 and confirms.
        QTimer pick;
        QObject::connect(&pick, &QTimer::timeout, [&] {
            if (auto* search =
                    qobject_cast<forms::TF_PesquisaGlobal2*>(QApplication::activeModalWidget())) {
                pick.stop();
                for (search->Query->first(); !search->Query->eof(); search->Query->next())
                    listed << search->Query->fieldByName("Código")->asString();
                search->Query->locate("Código", db::Value::fromInt(2));
                search->B_OK->click();
            }
        });
        pick.start(10);
        d->fundersul()->B_Objeto_Custo->click();
        // The pick changes only the object: `26|2|Comercial|open`.
        state();
        QApplication::setActiveWindow(d);  // back from the search dialog
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // Expected entry: `15|1|Administração|locked`.
        enter(d, "21307");  // exactly one: taken and locked
        state();
        // Expected entry: `3|||locked`.
        enter(d, "11101");  // no cost centre: none, locked
        state();
    });
    // None of these accounts may raise a message.
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    EXPECT_EQ(listed, QStringList({"1", "2", "3"}));
    EXPECT_EQ(seen.join(u' ').toStdString(),
              "26|1|Administração|open 26|2|Comercial|open 15|1|Administração|locked 3|||locked");
}

// Each refusal should leave the focus in the refused editor, giving "1". The last one also stops
// the save: the window stays open and the stored account stays 15, the value written by
// `comTitulo`.
TEST_F(Fundersul, RefusedAccountsAndCostObjectsKeepTheCursorAndStopTheSave) {
    flags(1, 1);
    comTitulo();
    QStringList focus;
    bool open = false;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        enter(d, "31104");  // inactive
        focus << QString::number(d->fundersul()->DBEdit83->hasFocus());
        enter(d, "41104");  // not for finance
        focus << QString::number(d->fundersul()->DBEdit83->hasFocus());
        enter(d, "41103");
        // Account 41103 is typed first so that the cost object editor is open for the value 5.
        type(d->fundersul()->DBEdit86, "5");  // an inactive cost object
        leave(d->fundersul()->DBEdit86);
        QApplication::processEvents();
        focus << QString::number(d->fundersul()->DBEdit86->hasFocus());
        // A valid object is typed before the refused account, so that the save is stopped by the
        // account alone.
        type(d->fundersul()->DBEdit86, "2");
        type(d->fundersul()->DBEdit83, "31104");
        d->B_Grava->click();  // saved from the field: refused there
        QApplication::processEvents();
        focus << QString::number(d->fundersul()->DBEdit83->hasFocus());
        open = d->isVisible();
    });
    EXPECT_EQ(asked, QStringList({"Conta Desativada!!", "Conta não permitida para Financeiro!!",
                                  "Objeto de Custo não está Ativo!!", "Conta Desativada!!"}));
    EXPECT_EQ(focus, QStringList({"1", "1", "1", "1"}));
    EXPECT_TRUE(open);
    EXPECT_EQ(cell("select conta_contabil_fundersul from tavro_fis.empresa where codigo_empresa "
                   "= 1"),
              db::Value::fromFloat(15));
}

}  // namespace
