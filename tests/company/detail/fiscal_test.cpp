// The fiscal sheets of the detail window: the rules of "PIS/COFINS" and "Fundepec", what
// opening a company does to its method rates, and the list of entry CFOPs on which the
// company is the substituted party, written at once.
#include <gtest/gtest.h>

#include <QTimer>

#include "company/detalhe_fixture.h"
#include "db/executor.h"
#include "forms/pesquisa.h"

namespace {

using company::TF_EmpresaDetalhe;
using db::Value;

// The six rate columns: PIS and COFINS, each with parts A, B and C.
const char* const kTaxas[] = {"METODO_AJUS_ALIQUOTA_PIS_A",    "METODO_AJUS_ALIQUOTA_PIS_B",
                              "METODO_AJUS_ALIQUOTA_PIS_C",    "METODO_AJUS_ALIQUOTA_COFINS_A",
                              "METODO_AJUS_ALIQUOTA_COFINS_B", "METODO_AJUS_ALIQUOTA_COFINS_C"};
// The six columns of automatic launching: credit type, adjustment code, the two reasons, and the
// PIS and COFINS automatic rates.
const char* const kAutomaticos[] = {"METODO_AJUS_TIPO_CREDITO",  "METODO_AJUS_CODIGO_AJUSTE",
                                    "METODO_AJUS_MOTIVO_MI",     "METODO_AJUS_MOTIVO_EX",
                                    "METODO_AJUST_ALIQ_PIS_AUT", "METODO_AJUST_ALIQ_COFINS_AUT"};

class Fiscal : public DetalheFixture {
protected:
    // The list read again; the window closed last left its record in edit.
    void releia() {
        // Pending edits are dropped before closing, so the reopened list holds only the database's
        // rows.
        lista->Q_Empresa->cancelUpdates();
        lista->Q_Empresa->close();
        lista->Q_Empresa->open();
    }
    // Company 1 using the methods with one rate filled and the automatic launching set up.
    void comMetodos(int utiliza) {
        // %1 appears twice, so the same value switches both the method use and the automatic
        // launching on or off.
        exec(QStringLiteral("update tavro_fis.empresa set utiliza_metodo_ajus_presumido = %1, "
                            "metodo_ajus_lanc_automatico = %1, metodo_ajus_aliquota_pis_a = 1.65, "
                            "metodo_ajus_tipo_credito = 101, metodo_ajus_codigo_ajuste = 1, "
                            "metodo_ajus_motivo_mi = 'MI', metodo_ajus_motivo_ex = 'EX', "
                            "metodo_ajust_aliq_pis_aut = 0.5, metodo_ajust_aliq_cofins_aut = 2.3 "
                            "where codigo_empresa = 1")
                 .arg(utiliza));
        releia();
    }
    // The values of some columns, "-" for null.
    QString valores(std::initializer_list<const char*> colunas) {
        QStringList v;
        for (const char* c : colunas)
            v << (field(c)->isNull() ? QStringLiteral("-") : field(c)->asString());
        return v.join(u' ');
    }
    QString taxas() {
        return valores({kTaxas[0], kTaxas[1], kTaxas[2], kTaxas[3], kTaxas[4], kTaxas[5]});
    }
    QString automaticos() {
        return valores({kAutomaticos[0], kAutomaticos[1], kAutomaticos[2], kAutomaticos[3],
                        kAutomaticos[4], kAutomaticos[5]});
    }
    // Whether the rate edits, and the automatic ones, take typing.
    static QString escrita(TF_EmpresaDetalhe* d) {
        // Gives one letter per widget: 'r' for read-only, 'w' otherwise. A widget that is neither
        // an edit nor a lookup combo counts as 'w'.
        auto rw = [](QList<QWidget*> ws) {
            QString s;
            for (QWidget* w : ws) {
                bool ro = false;
                if (auto* e = qobject_cast<ui::DBEdit*>(w)) ro = e->isReadOnly();
                if (auto* c = qobject_cast<ui::DBLookupComboBox*>(w)) ro = c->readOnly();
                s += ro ? u'r' : u'w';
            }
            return s;
        };
        // The result reads like "wwwwww/rrrrrr/auto": rates, then automatic fields, then whether
        // the automatic box is enabled.
        return rw({d->pisCofins()->edtAliquotaPisA, d->pisCofins()->edtAliquotaPisB,
                   d->pisCofins()->edtAliquotaPisC, d->pisCofins()->edtAliquotaCofinsA,
                   d->pisCofins()->edtAliquotaCofinsB, d->pisCofins()->edtAliquotaCofinsC}) +
               u'/' +
               rw({d->pisCofins()->cmbTipoCredito, d->pisCofins()->cmbCodigoAjuste,
                   d->pisCofins()->edtMotivoMI, d->pisCofins()->edtMotivoEX,
                   d->pisCofins()->edtAliqPisAut, d->pisCofins()->edtAliqCofinsAut}) +
               (d->pisCofins()->cbxLancaAutomatico->isEnabled() ? "/auto" : "/noauto");
    }
};

// The state as the record holds it when "Fiscal" is shown: typed on "Dados" meanwhile too.
TEST_F(Fiscal, FundepecIsOfferedOnlyToCompaniesOfGoias) {
    QStringList seen;
    inDetail(3, [&](TF_EmpresaDetalhe* d) {
        // "GO" appears twice so the tab's return after "MS" is checked too. Lower-case "go" shows
        // that the tab follows the text exactly as the record holds it.
        for (const char* uf : {"GO", "go", "MS", "GO"}) {
            d->PageControl1->setCurrentIndex(0);
            // The state is set in the record, not typed, so it only takes effect when "Fiscal" is
            // shown.
            field("UF")->setAsString(QString::fromUtf8(uf));
            d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal"});
            // The tab's visibility is read through its index in the sheet's page control.
            const int fundepec = d->fiscal()->PageControl2->indexOf(d->fiscal()->tbsFundepec);
            seen << QString::fromUtf8(uf) + u':' +
                        QString::number(d->fiscal()->PageControl2->isTabVisible(fundepec));
        }
    });
    EXPECT_EQ(seen.join(u' ').toStdString(), "GO:1 go:0 MS:0 GO:1");
}

TEST_F(Fiscal, TheAdjustmentCodeIsAskedOnlyOfTheCumulativeRegime) {
    // Company 1 starts with incidence 2 and adjustment code 1.
    exec(
        "update tavro_fis.empresa set incidencia_trib_pis_cofins = 2, "
        "codigo_ajuste_pis_cofins = 1 where codigo_empresa = 1");
    releia();
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "PIS/COFINS"});
        auto state = [&] {
            // Each entry is "panel shown and enabled : incidence : adjustment code".
            seen << QStringLiteral("%1:%2:%3")
                        .arg(d->pisCofins()->pnl_ajuste->isVisible() &&
                             d->pisCofins()->pnl_ajuste->isEnabled())
                        .arg(field("INCIDENCIA_TRIB_PIS_COFINS")->asString(),
                             field("CODIGO_AJUSTE_PIS_COFINS")->asString());
        };
        state();
        // Choosing the first option sets incidence 1 and hides the panel, while the adjustment
        // code stays 1.
        d->pisCofins()->rdgIncidenciaTributaria->button(0)->click();
        state();
        d->pisCofins()->rdgIncidenciaTributaria->button(1)->click();
        state();
        // The adjustment combo describes code 1 by text starting with "Ajuste".
        EXPECT_TRUE(d->pisCofins()->dbl_codigo_ajuste->currentText().startsWith("Ajuste"));
    });
    EXPECT_EQ(seen.join(u' ').toStdString(), "1:2:1 0:1:1 1:2:1");
}

// Each step: the box clicked, then the rates, the automatic fields and the controls.
TEST_F(Fiscal, TheMethodBoxesRuleTheirFieldsWhileEditing) {
    comMetodos(1);
    QStringList seen;
    QString listas;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "PIS/COFINS"});
        // Each line holds the rates, the automatic fields and the writability, separated by " | ".
        auto state = [&] { seen << taxas() + " | " + automaticos() + " | " + escrita(d); };
        state();
        d->pisCofins()->cbxLancaAutomatico->click();  // off: the automatic fields to none
        state();
        listas = d->pisCofins()->cmbTipoCredito->currentText() + u'|' +
                 d->pisCofins()->cmbCodigoAjuste->currentText();
        d->pisCofins()->cbxLancaAutomatico->click();  // on again: writable, nothing restored
        state();
        d->pisCofins()
            ->cbxUtilizarMetodos->click();  // off: every rate cleared, no automatic launching
        state();
        d->pisCofins()->cbxUtilizarMetodos->click();  // on: empty rates 0
        state();
    });
    // Rates show with a decimal comma, as "1,65". Turning launching off sets the credit type and
    // adjustment code to 0 and the reasons and automatic rates to null; turning it on again brings
    // none back.
    EXPECT_EQ(seen.join(u'\n').toStdString(),
              "1,65 0 0 0 0 0 | 101 1 MI EX 0,5 2,3 | wwwwww/wwwwww/auto\n"
              "1,65 0 0 0 0 0 | 0 0 - - - - | wwwwww/rrrrrr/auto\n"
              "1,65 0 0 0 0 0 | 0 0 - - - - | wwwwww/wwwwww/auto\n"
              "- - - - - - | 0 0 - - - - | rrrrrr/rrrrrr/noauto\n"
              "0 0 0 0 0 0 | 0 0 - - - - | wwwwww/rrrrrr/auto");
    // With both codes at 0, the two combos show "0 - Nenhum".
    EXPECT_EQ(listas.toStdString(), "0 - Nenhum|0 - Nenhum");
}

TEST_F(Fiscal, OpeningACompanyWithoutTheMethodsClearsItsRates) {
    // Both the methods and the automatic launching are off for company 1.
    comMetodos(0);
    QString aberta, controles;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        aberta = taxas() + " | " + automaticos();
        controles = escrita(d);
        d->B_Sair->click();  // what the opening wrote is not asked about: the window cancels
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
    // The opening emptied every rate, even the 1.65 the database holds.
    EXPECT_EQ(aberta.toStdString(), "- - - - - - | 0 0 - - - -");
    EXPECT_EQ(controles.toStdString(), "rrrrrr/rrrrrr/noauto");
    // Cancelled: what the database holds stays.
    EXPECT_EQ(cell("select metodo_ajus_aliquota_pis_a from tavro_fis.empresa where "
                   "codigo_empresa = 1"),
              Value::fromFloat(1.65));
}

TEST_F(Fiscal, EveryRateFillsAnEmptyTradeName) {
    comMetodos(1);
    QString fantasia;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        field("NOME_FANTASIA")->clear();
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "PIS/COFINS"});
        // The rate is typed with a decimal comma, as the fields display.
        type(d->pisCofins()->edtAliqCofinsAut, "1,5");
        leave(d->pisCofins()->edtAliqCofinsAut);
        // Leaving this automatic rate alone is enough to fill the emptied trade name.
        fantasia = field("NOME_FANTASIA")->asString();
    });
    EXPECT_EQ(fantasia.toStdString(), "Tavro Alimentos do Pantanal Ltda");
}

class CFOPSubstituido : public Fiscal {
protected:
    // Reads the codes stored for a company, in ascending order, as doubles.
    QVector<double> gravados(int empresa) {
        QVector<double> codes;
        db::Query q;
        q.setSqlText(QStringLiteral("select codigo_natureza_operacao from "
                                    "tavro_fis.cfop_icmsst_substituido where codigo_empresa = "
                                    "%1 order by 1")
                         .arg(empresa));
        q.open();
        for (; !q.eof(); q.next()) codes << q.field(0)->asFloat();
        return codes;
    }
    // Lists the grid query's codes and whether deleting is enabled, as in "1403 1102/delete".
    static QString grade(TF_EmpresaDetalhe* d) {
        QStringList rows;
        db::Query* q = d->novaGia()->Qr_CFOP_Substituido;
        for (q->first(); !q->eof(); q->next())
            rows << q->fieldByName("CODIGO_NATUREZA_OPERACAO")->asString();
        return rows.join(u' ') +
               (d->novaGia()->Btn_ExcluirCFOPSubstituido->isEnabled() ? "/delete" : "/nodelete");
    }
};

TEST_F(CFOPSubstituido, AddedAndRemovedAtOnceWhateverBecomesOfTheCompany) {
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Nova Gia"});
        seen << grade(d);
        // escolhe sets what the next search picks, 0 for a cancel. The checks below read the codes
        // each search offered from ofertas.
        escolhe(1102);
        d->novaGia()->Btn_InserirCFOPSubstituido->click();
        seen << grade(d);
        escolhe(0);  // cancelled: nothing added
        d->novaGia()->Btn_InserirCFOPSubstituido->click();
        seen << grade(d);
        // The first delete is refused with No, so 1403 stays.
        answers << ui::Answer::No;
        d->novaGia()->Btn_ExcluirCFOPSubstituido->click();
        // Moves to 1403 so the second delete, answered Yes, removes it.
        d->novaGia()->Qr_CFOP_Substituido->locate("CODIGO_NATUREZA_OPERACAO", Value::fromInt(1403));
        answers << ui::Answer::Yes;
        d->novaGia()->Btn_ExcluirCFOPSubstituido->click();
        seen << grade(d);
    });  // the company window cancelled
    EXPECT_EQ(seen,
              QStringList({"1403/delete", "1403 1102/delete", "1403 1102/delete", "1102/delete"}));
    EXPECT_EQ(asked, QStringList({"Deseja excluir o registro?", "Deseja excluir o registro?"}));
    // Although the window was cancelled, the database holds 1102 alone, because each change was
    // written at once.
    EXPECT_EQ(gravados(1), QVector<double>{1102});
    // Entries only, those the company does not have, in code order.
    ASSERT_EQ(ofertas.size(), 2);
    const QVector<double>& primeira = ofertas[0];
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_FALSE(primeira.contains(1403));
    EXPECT_TRUE(primeira.contains(1102));
    EXPECT_TRUE(std::is_sorted(primeira.begin(), primeira.end()));
    EXPECT_LT(primeira.last(), 4000);
    // The second search no longer offers 1102, since the company already has it.
    EXPECT_FALSE(ofertas[1].contains(1102));

    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        answers << ui::Answer::Yes;
        // With the window reopened, the only remaining row, 1102, is deleted.
        d->novaGia()->Btn_ExcluirCFOPSubstituido->click();
        seen << grade(d);
    });
    // An empty grid shows no codes and disables the delete button.
    EXPECT_EQ(seen.last().toStdString(), "/nodelete");
    EXPECT_TRUE(gravados(1).isEmpty());
}

// A code stored with decimals is shown cut to its whole part, and still deleted: the write
// compares the row as stored, not as shown.
TEST_F(CFOPSubstituido, ACodeWithDecimalsIsShownWholeAndStillDeleted) {
    // A code with a fractional part, so the grid shows it cut to 1102.
    exec(
        "insert into tavro_mat.natureza_operacao (codigo_natureza_operacao, nome, operacao) "
        "values (1102.5, 'Compra para comercialização - desdobramento', 'E')");
    exec(
        "insert into tavro_fis.cfop_icmsst_substituido (id_cfop_icmsst_substituido, "
        "codigo_empresa, codigo_natureza_operacao) values (90, 1, 1102.5)");
    QStringList seen;
    inDetail(1, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Nova Gia"});
        seen << grade(d);
        // The row is found by its id, since the code as shown does not match the stored value.
        d->novaGia()->Qr_CFOP_Substituido->locate("ID_CFOP_ICMSST_SUBSTITUIDO", Value::fromInt(90));
        answers << ui::Answer::Yes;
        d->novaGia()->Btn_ExcluirCFOPSubstituido->click();
        seen << grade(d);
    });
    EXPECT_EQ(seen, QStringList({"1403 1102/delete", "1403/delete"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(gravados(1), QVector<double>{1403});
}

TEST_F(CFOPSubstituido, ANewCompanyIsSavedBeforeItsFirstCFOP) {
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        // Only the code is typed, so the automatic save before the first CFOP is refused.
        QTest::keyClicks(d->DBEdit1, "51");  // nothing else: the database refuses it
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Nova Gia"});
        escolhe(1102);
        d->novaGia()->Btn_InserirCFOPSubstituido->click();
        answers << ui::Answer::No;  // closed without saving
        // The close asks whether to save, and No lets the window go.
        d->close();
    });
    // The refused save raised exactly one error.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(ofertas.isEmpty());  // no search after a refused save
    EXPECT_TRUE(gravados(51).isEmpty());
    EXPECT_FALSE(
        cell("select count(*) from tavro_fis.empresa where codigo_empresa = 51").toFloat());
    // Cleared before the second attempt, so its checks see only its own messages.
    asked.clear();
    errors.clear();

    QString estado;
    inDetail(0, [&](TF_EmpresaDetalhe* d) {
        typeNewCompany(d);
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Nova Gia"});
        escolhe(1102);
        d->novaGia()->Btn_InserirCFOPSubstituido->click();
        // After adding the CFOP, the list's record is back in edit following the save.
        estado = lista->Q_Empresa->state() == db::Query::State::Edit ? "edit" : "other";
    });
    EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString() << errors.join('|').toStdString();
    EXPECT_EQ(estado.toStdString(), "edit");
    EXPECT_EQ(cell("select razao_social from tavro_fis.empresa where codigo_empresa = 50"),
              Value::fromText("Comercial Cerrado Ltda"));
    // The CFOP was written for the new company's code, 50.
    EXPECT_EQ(gravados(50), QVector<double>{1102});
}

// Enter goes through "Fiscal" as it reads, into the sheet shown; Enter moves within a grid,
// Tab leaves it for the FECP flags below.
TEST_F(Fiscal, EnterMovesThroughTheSheetInScreenOrder) {
    QStringList visited;
    inDetail(3, [&](TF_EmpresaDetalhe* d) {
        d->mostraPagina({"Parâmetros Contábeis/Fiscais", "Fiscal", "Nova Gia"});
        d->findChild<QWidget*>("DBCheckBox6")->setFocus();
        // Twenty steps bound the walk in case focus never reaches the grid.
        for (int i = 0; i < 20; ++i) {
            QWidget* w = QApplication::focusWidget();
            visited << w->objectName();
            if (w == d->novaGia()->Grid_CFOPSubstituido) break;
            QTest::keyClick(w, Qt::Key_Return);
        }
        // Tab is sent from inside the grid; the focus it reaches is the last entry.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    });
    EXPECT_EQ(visited.join(' ').toStdString(),
              "DBCheckBox6 DBCheckBox7 DBCheckBox8 DBCheckBox9 DBCheckBox10 chkGrandePorte "
              "DBEdit68 DBEdit69 DBRadioGroup3_item0 DBRadioGroup2_item0 cxDBDateEdit1 "
              "cxDBDateEdit2 Grid_CFOPSubstituido DBCB_DEDUZ_FECP_BASE_PIS");
}

}  // namespace
