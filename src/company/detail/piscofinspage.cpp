// Sheet "PIS/COFINS" of "Fiscal": the incidence regime with its adjustment code, and the
// adjustment methods of the presumed credit with their automatic launching. The methods'
// rules write to the record: from the boxes only while the record is being edited, from
// the show preparation always.
#include "piscofinspage.h"

#include <QVBoxLayout>

#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "ui/translation.h"

namespace company {

namespace {

// The six rate columns of methods A, B and C, the same columns as the six rate edits.
// habilitaCamposMetodos clears or fills exactly these. The automatic launching rates are not in
// this list.
const char* const kAliquotasMetodos[] = {
    "METODO_AJUS_ALIQUOTA_PIS_A",    "METODO_AJUS_ALIQUOTA_PIS_B",
    "METODO_AJUS_ALIQUOTA_PIS_C",    "METODO_AJUS_ALIQUOTA_COFINS_A",
    "METODO_AJUS_ALIQUOTA_COFINS_B", "METODO_AJUS_ALIQUOTA_COFINS_C"};

}  // namespace

// Builds the regime radio, the panel holding the adjustment code, and the methods group, stacked
// top to bottom with a stretch below.
PisCofinsPage::PisCofinsPage(TF_EmpresaDetalhe* janela, QWidget* tab) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    // The first item stores "1" and the second "2", so item index 1 is the cumulative regime that
    // rdgIncidenciaTributariaClick tests for.
    rdgIncidenciaTributaria =
        b.radioGroup(tab, "rdgIncidenciaTributaria", ui::tx("Incidência Tributária"),
                     {ui::tx("Regime Não Cumulativo"), ui::tx("Regime Cumulativo")},
                     {QStringLiteral("1"), QStringLiteral("2")}, "INCIDENCIA_TRIB_PIS_COFINS", 2);
    // This click does not check for editing, because it only shows or hides the panel and writes
    // nothing to the record.
    rdgIncidenciaTributaria->onClick = [this](QWidget*) { rdgIncidenciaTributariaClick(); };

    q_ajuste = b.fixedList(this, "q_ajuste", SqlAjustePisCofins());
    // The code row has a panel of its own so that rdgIncidenciaTributariaClick can hide and
    // disable it as a whole.
    pnl_ajuste = new QWidget(tab);
    pnl_ajuste->setObjectName(QStringLiteral("pnl_ajuste"));
    dbl_codigo_ajuste = b.lookupCombo(pnl_ajuste, "dbl_codigo_ajuste", q_ajuste, "CODIGO_AJUSTE",
                                      "DESCRICAO", "CODIGO_AJUSTE_PIS_COFINS");
    Rows ajuste(pnl_ajuste);
    ajuste.add(ui::tx("Código Ajuste Pis/Cofins"), dbl_codigo_ajuste);

    gpbUtilizarMetodos = new QGroupBox(tab);
    gpbUtilizarMetodos->setObjectName(QStringLiteral("gpbUtilizarMetodos"));
    buildMetodos(gpbUtilizarMetodos);

    auto* v = new QVBoxLayout(tab);
    v->addWidget(rdgIncidenciaTributaria);
    v->addWidget(pnl_ajuste);
    v->addWidget(gpbUtilizarMetodos);
    v->addStretch(1);
}

// The three methods' rates, then the automatic launching. Every rate and motive fills an
// empty trade name on leaving, as the company name does.
void PisCofinsPage::buildMetodos(QWidget* group) {
    const PageBuilder& b = builder();
    cbxUtilizarMetodos = b.check(group, "cbxUtilizarMetodos",
                                 ui::tx("Utilizar Método de Ajuste para Crédito Presumido"),
                                 "UTILIZA_METODO_AJUS_PRESUMIDO");
    cbxUtilizarMetodos->onClick = [this](QWidget*) { cbxUtilizarMetodosClick(); };
    // Builds one method's group. It returns the two edits through the reference parameters, so the
    // members are set before the loops below and in habilitaCamposMetodos use them.
    auto metodo = [&](const QString& titulo, ui::DBEdit*& pis, const char* pisName,
                      const char* pisColumn, ui::DBEdit*& cofins, const char* cofinsName,
                      const char* cofinsColumn) {
        auto* g = new QGroupBox(titulo, group);
        pis = b.edit(g, pisName, pisColumn);
        cofins = b.edit(g, cofinsName, cofinsColumn);
        Rows rows(g);
        rows.add(ui::tx("Alíquota PIS"), pis);
        rows.add(ui::tx("Alíquota COFINS"), cofins);
        return g;
    };
    QWidget* a =
        metodo(ui::tx("Método A"), edtAliquotaPisA, "edtAliquotaPisA", "METODO_AJUS_ALIQUOTA_PIS_A",
               edtAliquotaCofinsA, "edtAliquotaCofinsA", "METODO_AJUS_ALIQUOTA_COFINS_A");
    QWidget* bm =
        metodo(ui::tx("Método B"), edtAliquotaPisB, "edtAliquotaPisB", "METODO_AJUS_ALIQUOTA_PIS_B",
               edtAliquotaCofinsB, "edtAliquotaCofinsB", "METODO_AJUS_ALIQUOTA_COFINS_B");
    QWidget* c =
        metodo(ui::tx("Método C"), edtAliquotaPisC, "edtAliquotaPisC", "METODO_AJUS_ALIQUOTA_PIS_C",
               edtAliquotaCofinsC, "edtAliquotaCofinsC", "METODO_AJUS_ALIQUOTA_COFINS_C");

    // The automatic launching fields sit in their own group. cbxLancaAutomatico's rule unlocks
    // them separately from the method rates.
    gpbLancaAutomatico = new QGroupBox(group);
    gpbLancaAutomatico->setObjectName(QStringLiteral("gpbLancaAutomatico"));
    cbxLancaAutomatico =
        b.check(gpbLancaAutomatico, "cbxLancaAutomatico",
                ui::tx("Lançar os Ajustes Automaticamente"), "METODO_AJUS_LANC_AUTOMATICO");
    cbxLancaAutomatico->onClick = [this](QWidget*) { cbxLancaAutomaticoClick(); };
    qryTipoCredito = b.fixedList(this, "qryTipoCredito", SqlTipoCredito());
    qryCodigoAjuste = b.fixedList(this, "qryCodigoAjuste", SqlCodigoAjuste());
    QWidget* aut = gpbLancaAutomatico;
    cmbTipoCredito = b.lookupCombo(aut, "cmbTipoCredito", qryTipoCredito, "CODIGO_CREDITO",
                                   "CODIGO_DESCRICAO", "METODO_AJUS_TIPO_CREDITO");
    cmbCodigoAjuste = b.lookupCombo(aut, "cmbCodigoAjuste", qryCodigoAjuste, "CODIGO_AJUSTE",
                                    "DESC_AJUSTE", "METODO_AJUS_CODIGO_AJUSTE");
    edtMotivoMI = b.edit(aut, "edtMotivoMI", "METODO_AJUS_MOTIVO_MI");
    edtMotivoEX = b.edit(aut, "edtMotivoEX", "METODO_AJUS_MOTIVO_EX");
    edtAliqPisAut = b.edit(aut, "edtAliqPisAut", "METODO_AJUST_ALIQ_PIS_AUT");
    edtAliqCofinsAut = b.edit(aut, "edtAliqCofinsAut", "METODO_AJUST_ALIQ_COFINS_AUT");
    Rows rows(aut);
    rows.wide(cbxLancaAutomatico);
    rows.add(ui::tx("Tipo Crédito"), cmbTipoCredito, ui::tx("Código Ajuste"), cmbCodigoAjuste);
    rows.add(ui::tx("Motivo do Ajuste MI"), edtMotivoMI, ui::tx("Motivo do Ajuste EX"),
             edtMotivoEX);
    rows.add(ui::tx("Alíquota PIS"), edtAliqPisAut, ui::tx("Alíquota COFINS"), edtAliqCofinsAut);

    // These are the six method rates plus the four automatic fields; the two lookup combos are not
    // hooked.
    for (ui::DBEdit* e :
         {edtAliquotaPisA, edtAliquotaCofinsA, edtAliquotaPisB, edtAliquotaCofinsB, edtAliquotaPisC,
          edtAliquotaCofinsC, edtMotivoMI, edtMotivoEX, edtAliqPisAut, edtAliqCofinsAut})
        e->onExit = [this](QWidget*) { janela()->DBEdit2Exit(); };

    // From top to bottom: the methods box, the three method groups side by side, then the
    // automatic launching group.
    auto* v = new QVBoxLayout(group);
    v->addWidget(cbxUtilizarMetodos);
    v->addWidget(inRow(group, {a, bm, c}));
    v->addWidget(gpbLancaAutomatico);
}

// The adjustment code is asked only of the cumulative regime; what is stored stays.
void PisCofinsPage::rdgIncidenciaTributariaClick() {
    // The radio itself is read, not the field, so the panel follows the user's click at once.
    // Hiding it leaves CODIGO_AJUSTE_PIS_COFINS as stored.
    const bool cumulativo = rdgIncidenciaTributaria->itemIndex() == 1;
    pnl_ajuste->setVisible(cumulativo);
    pnl_ajuste->setEnabled(cumulativo);
}

void PisCofinsPage::cbxUtilizarMetodosClick() {
    // Returns before any write, so a click on a record that is only being browsed changes neither
    // the fields nor their locks.
    if (!ds()->editing()) return;
    habilitaCamposMetodos(cbxUtilizarMetodos->isChecked());
    // Without methods nothing is launched: the box unchecked runs its own rule.
    if (!cbxUtilizarMetodos->isChecked())
        row()->fieldByName(QStringLiteral("METODO_AJUS_LANC_AUTOMATICO"))->setAsFloat(0);
}

// Locks or unlocks the six rates and greys or restores their background. It also enables the
// launching box, then writes the rate columns. Example: PIS A is null and COFINS A is 1.65. On:
// PIS A becomes 0 and COFINS A keeps 1.65. Off: both become null. It writes without checking for
// editing, so the caller decides when that is allowed.
void PisCofinsPage::habilitaCamposMetodos(bool Situacao) {
    for (ui::DBEdit* e : {edtAliquotaPisA, edtAliquotaPisB, edtAliquotaPisC, edtAliquotaCofinsA,
                          edtAliquotaCofinsB, edtAliquotaCofinsC}) {
        e->setReadOnly(!Situacao);
        fundo(e, Situacao);
    }
    // Only the box is enabled here. The launching fields keep whatever lock
    // habilitaCamposMetodosAut last gave them.
    cbxLancaAutomatico->setEnabled(Situacao);
    for (const char* c : kAliquotasMetodos) {
        db::Field* f = row()->fieldByName(QLatin1String(c));
        if (!Situacao)
            f->clear();
        else if (f->isNull())
            f->setAsFloat(0);
    }
}

void PisCofinsPage::cbxLancaAutomaticoClick() {
    // As with the methods box, nothing changes unless the record is being edited.
    if (ds()->editing()) habilitaCamposMetodosAut(cbxLancaAutomatico->isChecked());
}

// Treats the two code combos and the four motive and rate edits alike. When off, it resets the
// codes to 0 and empties the other four columns. When on, nothing is written, so earlier values
// come back only if they were never cleared.
void PisCofinsPage::habilitaCamposMetodosAut(bool Situacao) {
    for (ui::DBLookupComboBox* c : {cmbTipoCredito, cmbCodigoAjuste}) {
        c->setReadOnly(!Situacao);
        fundo(c, Situacao);
    }
    for (ui::DBEdit* e : {edtMotivoMI, edtMotivoEX, edtAliqCofinsAut, edtAliqPisAut}) {
        e->setReadOnly(!Situacao);
        fundo(e, Situacao);
    }
    // Enabling only unlocks; the stored values are left as they are.
    if (Situacao) return;
    // Code 0 is the lists' "Nenhum" row.
    for (const char* c : {"METODO_AJUS_TIPO_CREDITO", "METODO_AJUS_CODIGO_AJUSTE"})
        row()->fieldByName(QLatin1String(c))->setAsFloat(0);
    for (const char* c : {"METODO_AJUS_MOTIVO_MI", "METODO_AJUS_MOTIVO_EX",
                          "METODO_AJUST_ALIQ_PIS_AUT", "METODO_AJUST_ALIQ_COFINS_AUT"})
        row()->fieldByName(QLatin1String(c))->clear();
}

}  // namespace company
