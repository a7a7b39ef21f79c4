// The "EFD" sheet of the detail window: the rules of its boxes, register 1601 with the
// company's bank histories written at once, the E110 proposals and the save check turning
// to the sheet of the field it asks for.
#include <gtest/gtest.h>

#include "company/detalhe_fixture.h"
#include "db/executor.h"

namespace {

using company::TF_EmpresaDetalhe;
using db::Value;

// Drives the EFD sheet of the company detail window and checks each outcome as one compact string.
// Each test prepares company 1 with exec, rereads the list, opens the window with inDetail, clicks
// boxes and buttons, and collects snapshots that are joined and compared with a single expected
// text. The helpers write field values as space-separated text and enabled widgets as a run of 1
// and 0 in the order given. kEfd is the page path passed to mostraPagina, extended by the title of
// the subpage.
const QStringList kEfd = {"Parâmetros Contábeis/Fiscais", "Fiscal", "EFD"};

class Efd : public DetalheFixture {
protected:
    // Drops pending edits, then closes and reopens Q_Empresa so the rows changed by exec are read
    // again; without this the list keeps the values it loaded before the update.
    void releia() {
        lista->Q_Empresa->cancelUpdates();
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
    }
    // Reads each named column of the current company row; a null column becomes "-", so C197 'O'
    // with D197 null gives "O -".
    QString valores(std::initializer_list<const char*> colunas) {
        QStringList v;
        for (const char* c : colunas)
            v << (field(c)->isNull() ? QStringLiteral("-") : field(c)->asString());
        return v.join(u' ');
    }
    // One character per widget, in the order passed: enabled, disabled, enabled gives "101".
    static QString ligados(std::initializer_list<QWidget*> ws) {
        QString s;
        for (QWidget* w : ws) s += w->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Reads the table directly, bypassing the window's query, so it shows what is actually stored,
    // ordered by code.
    QVector<double> historicos(int empresa) {
        QVector<double> codes;
        db::Query q;
        q.setSqlText(QStringLiteral("select codigo_historico_bancario from "
                                    "tavro_fis.empresa_historico_bancario_efd where "
                                    "codigo_empresa = %1 order by 1")
                         .arg(empresa));
        q.open();
        for (; !q.eof(); q.next()) codes << q.field(0)->asFloat();
        return codes;
    }
    // Walks the window's own 1601 query from first to eof, which moves its cursor, and appends
    // "/del" or "/nodel" for the delete button; an empty list gives just the suffix.
    static QString lista1601(TF_EmpresaDetalhe* d) {
        QStringList rows;
        db::Query* q = d->registro1601()->Qr_HistoricoBancarioEFD;
        for (q->first(); !q->eof(); q->next())
            rows << q->fieldByName("CODIGO_HISTORICO_BANCARIO")->asString();
        return rows.join(u' ') +
               (d->registro1601()->BtnExcluirRegistro1601->isEnabled() ? "/del" : "/nodel");
    }
};

// Each box, clicked on and off: what it enables, and that disabling keeps what is stored.
TEST_F(Efd, TheOptionBoxesEnableTheirFieldsAndStoreNothing) {
    // Stores values in all four columns so the end of the test can show that switching every box
    // off leaves them untouched.
    exec(
        "update tavro_fis.empresa set cons_dif_aliquota_c197 = 'O', cons_dif_aliquota_d197 = "
        "'I', cons_dif_aliquota_d737 = 'O', cod_ajuste_isentas_out_pcat66 = 'MS1' where "
        "codigo_empresa = 1");
    releia();
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina(kEfd + QStringList{"Diferencial de Alíquota"});
        // Snapshot of eight enable flags, then "base" if the CAT 66 edit uses the application's
        // base colour or "face" if it does not.
        auto state = [&](const char* step) {
            seen << QString::fromUtf8(step) + u':' +
                        ligados({d->diferencialAliquota()->lblDiferencialC197,
                                 d->diferencialAliquota()->DBR_DiferencialAliquotaC197,
                                 d->diferencialAliquota()->lblDiferencialD197,
                                 d->diferencialAliquota()->DBR_DiferencialAliquotaD197,
                                 d->diferencialAliquota()->lblDiferencialD737,
                                 d->diferencialAliquota()->RdG_CONS_DIF_ALIQUOTA_D737,
                                 d->portariaCAT66()->Edit_CodigoAjusteIsentasPortairaCat66,
                                 d->portariaCAT66()->Edit_CodigoAjusteICMS_ST_Subistituido}) +
                        u'|' +
                        (d->portariaCAT66()->Edit_CodigoAjusteIsentasPortairaCat66->palette().color(
                             QPalette::Active, QPalette::Base) ==
                                 QApplication::palette().color(QPalette::Active, QPalette::Base)
                             ? "base"
                             : "face");
        };
        state("open");
        // C197 enables only its own label and radio group, giving 11000000.
        d->diferencialAliquota()->chkRegistroC197->click();
        state("c197");
        d->diferencialAliquota()->chkRegistroD197->click();
        d->diferencialAliquota()->CkB_GERAR_REGISTRO_D737->click();
        state("all");
        d->mostraPagina(kEfd + QStringList{"Portaria CAT 66/2018"});
        d->portariaCAT66()->CkB_GeraRegistroD197PortariaCAT->click();
        state("cat");
        // A second click on each of the four boxes switches it off again.
        for (ui::DBCheckBox* c :
             {d->diferencialAliquota()->chkRegistroC197, d->diferencialAliquota()->chkRegistroD197,
              d->diferencialAliquota()->CkB_GERAR_REGISTRO_D737,
              d->portariaCAT66()->CkB_GeraRegistroD197PortariaCAT})
            c->click();
        state("off");
        // Read after everything is off; the expected "O I O MS1" proves that disabling stored
        // nothing.
        seen << valores({"CONS_DIF_ALIQUOTA_C197", "CONS_DIF_ALIQUOTA_D197",
                         "CONS_DIF_ALIQUOTA_D737", "COD_AJUSTE_ISENTAS_OUT_PCAT66"});
    });
    EXPECT_EQ(seen.join(u' ').toStdString(),
              "open:00000000|face c197:11000000|face all:11111100|face cat:11111111|base "
              "off:00000000|face O I O MS1");
}

TEST_F(Efd, Register1601AlwaysTakesTheReceivables) {
    exec(
        "update tavro_fis.empresa set gerar_registro_1601 = 1, mov_receber_1601 = 0, "
        "mov_manuais_1601 = 1 where codigo_empresa = 1");
    releia();
    // Browsing the list runs the rule's enabling but writes nothing.
    EXPECT_EQ(lista->Q_Empresa->state(), db::Query::State::Browse);
    // Before the window opens, the stored receivables flag is still 0.
    EXPECT_EQ(field("MOV_RECEBER_1601")->asFloat(), 0);
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        auto state = [&](const char* step) {
            seen << QString::fromUtf8(step) + u':' +
                        valores({"MOV_MANUAIS_1601", "MOV_RECEBER_1601"}) + u':' +
                        ligados({d->registro1601()->CkB_Movimanto_Manual,
                                 d->registro1601()->CkB_Movimanto_ContaReceber,
                                 d->registro1601()->CkB_Movimanto_ContraPartida,
                                 d->registro1601()->CkB_Movimanto_ExtratoBancario,
                                 d->registro1601()->BtnInserirRegistro1601,
                                 d->registro1601()->BtnExcluirRegistro1601});
        };
        // The expected "1 1" here shows the window already set receivables to 1 on opening, with
        // its box disabled (the 0 in 101111).
        state("open");
        d->mostraPagina(kEfd + QStringList{"Registro 1601"});
        d->registro1601()->chkRegistro1601->click();  // off: nothing cleared
        state("off");
        // Clears the flag while the register is off so that switching it on can be seen to restore
        // 1.
        field("MOV_RECEBER_1601")->setAsInteger(0);
        d->registro1601()->chkRegistro1601->click();
        state("on");
    });
    EXPECT_EQ(seen.join(u' ').toStdString(), "open:1 1:101111 off:1 1:000000 on:1 1:101111");
}

TEST_F(Efd, TheBankHistoriesAreWrittenAtOnce) {
    exec("update tavro_fis.empresa set gerar_registro_1601 = 1 where codigo_empresa = 1");
    releia();
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina(kEfd + QStringList{"Registro 1601"});
        seen << lista1601(d);
        // Picks history 2 for the insert that follows; the offer recorded for it comes first in
        // ofertas.
        escolhe(2);
        d->registro1601()->BtnInserirRegistro1601->click();
        // The list now reads "3 2", matching the insertion order.
        seen << lista1601(d);
        // Removed behind the window's back: offered again, but the list still shows it.
        exec(
            "delete from tavro_fis.empresa_historico_bancario_efd where "
            "codigo_historico_bancario = 2");
        // Choosing 2 again is refused with the "already selected" message, because the check uses
        // the window's list, which still holds 2, while the offer, built from the table, lists 2
        // again.
        escolhe(2);
        d->registro1601()->BtnInserirRegistro1601->click();
        seen << lista1601(d);
        d->registro1601()->Qr_HistoricoBancarioEFD->locate("CODIGO_HISTORICO_BANCARIO",
                                                           Value::fromInt(3));
        // Queues the Yes answer for the delete confirmation, so history 3 is removed.
        answers << ui::Answer::Yes;
        d->registro1601()->BtnExcluirRegistro1601->click();
        seen << lista1601(d);
        // History 4 is inserted, and the register is then switched off with it still in the list.
        escolhe(4);
        d->registro1601()->BtnInserirRegistro1601->click();
        d->registro1601()->chkRegistro1601->click();  // off: the list stays, its delete button goes
        seen << lista1601(d);
    });  // the company window cancelled
    EXPECT_EQ(seen.join(u',').toStdString(), "3/del,3 2/del,3 2/del,/nodel,4/nodel");
    EXPECT_EQ(asked.join(u'|').toStdString(),
              "Histórico Já Selecionado, Selecione Outro!|Deseja excluir o registro?");
    // One offer per insert click; the third lists 3 again because it was deleted and 2 because the
    // table lost it.
    ASSERT_EQ(ofertas.size(), 3);
    EXPECT_EQ(ofertas[0], (QVector<double>{1, 2, 4}));  // credits the company does not have
    EXPECT_EQ(ofertas[1], (QVector<double>{1, 2, 4}));
    EXPECT_EQ(ofertas[2], (QVector<double>{1, 2, 3, 4}));
    // Only 4 remains after the window was cancelled, so inserts and deletes reach the table
    // immediately rather than on save.
    EXPECT_EQ(historicos(1), QVector<double>{4});
}

// Checked with no target on it proposes two; any other click switches the three off.
TEST_F(Efd, TheAutomaticE110AdjustmentProposesItsTargets) {
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina(kEfd + QStringList{"Diferencial de Alíquota"});
        auto state = [&](const char* step) {
            seen << QString::fromUtf8(step) + u':' +
                        valores({"GERA_OUTROS_CRED_DIFAL_E110", "GERA_OUTROS_DEB_DIFAL_E110",
                                 "GERA_EXTRA_APURACAO_DIFAL_E110"}) +
                        u':' +
                        ligados({d->diferencialAliquota()->CkB_GeraOutrosCredDifalE110,
                                 d->diferencialAliquota()->RdG_OutrosCreditosDifal,
                                 d->diferencialAliquota()->CkB_GeraOutrosDebDifalE110,
                                 d->diferencialAliquota()->CkB_GeraExtraApuracaoDifalE110,
                                 d->diferencialAliquota()->CkB_GeraRegistroE116Difal});
        };
        state("open");
        // With no target checked, turning the adjustment on checks credit and extra apportionment
        // (1 0 1) and enables all five widgets.
        d->diferencialAliquota()->CkB_GeraAjusteDifalE110->click();
        state("on");
        // Turning it off clears all three and leaves only the E116 box enabled.
        d->diferencialAliquota()->CkB_GeraAjusteDifalE110->click();
        state("off");
        // Enables the debit box by hand so it can be checked before the adjustment goes on.
        d->diferencialAliquota()->CkB_GeraOutrosDebDifalE110->setEnabled(true);
        d->diferencialAliquota()->CkB_GeraOutrosDebDifalE110->click();
        // With a target already checked, switching on proposes nothing and all three end at 0, yet
        // the five widgets are still enabled.
        d->diferencialAliquota()->CkB_GeraAjusteDifalE110->click();
        state("on-with-one");
    });
    EXPECT_EQ(seen.join(u' ').toStdString(),
              "open:0 0 0:00001 on:1 0 1:11111 off:0 0 0:00001 on-with-one:0 0 0:11111");
}

TEST_F(Efd, TheSaveCheckLeavesTheCursorInTheMissingCode) {
    QString focus, page;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        // Checks the CAT 66 C197 box without filling in its exemption code, so the save check must
        // fail.
        d->portariaCAT66()->CkB_GeraRegistroC197PortariaCAT->click();
        // Starts from the first page so the check has to switch sheets to reach the missing field.
        d->PageControl1->setCurrentIndex(0);
        d->B_Grava->click();
        // Lets queued events run so the page change and focus move have happened before they are
        // read.
        QApplication::processEvents();
        page = d->efd()->PageControl3->tabText(d->efd()->PageControl3->currentIndex());
        if (QWidget* w = QApplication::focusWidget()) focus = w->objectName();
    });
    EXPECT_EQ(page.toStdString(), "Portaria CAT 66/2018");
    EXPECT_EQ(focus.toStdString(), "Edit_CodigoAjusteIsentasPortairaCat66");
}

}  // namespace
