// Sheet "Diferencial de Alíquota" of "EFD": registers C197, D197 and D737 with the way they
// consider the rate differential, and the automatic adjustments of register E110.
#include "diferencialaliquotapage.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "ui/translation.h"

namespace company {

namespace {

// Captions paired by position with the codes in kIO: "Em ICMS" stores "I" and "Em Outras" stores
// "O" in the CONS_DIF_ALIQUOTA_* columns of C197, D197 and D737.
const QStringList kEmIcmsOuOutras = {ui::tx("Em ICMS"), ui::tx("Em Outras")};
const QStringList kIO = {QStringLiteral("I"), QStringLiteral("O")};

}  // namespace

// A box that enables, beside it, a caption and a radio group ("Considerar diferencial
// alíquota").
QWidget* DiferencialAliquotaPage::diferencial(QWidget* tab, ui::DBCheckBox* box, QLabel*& label,
                                              ui::DBRadioGroup*& group, const char* name,
                                              const char* column) {
    // The label and group are passed by reference, so the caller's fields point at the widgets
    // made here and its click handler can enable them.
    label = new QLabel(ui::tx("Considerar diferencial alíquota"), tab);
    group = builder().radioGroup(tab, name, QString(), kEmIcmsOuOutras, kIO, column, 2);
    // The caller makes the box and sets its onClick handler itself; this only lays the three side
    // by side.
    return inRow(tab, {box, label, group});
}

DiferencialAliquotaPage::DiferencialAliquotaPage(TF_EmpresaDetalhe* janela, QWidget* tab)
    : DetalhePage(janela) {
    const PageBuilder& b = builder();
    auto* v = new QVBoxLayout(tab);
    chkRegistroC197 =
        b.check(tab, "chkRegistroC197", ui::tx("Gerar Registro C197 - Diferencial Alíquota"),
                "GERAR_REGISTRO_C197");
    // The constructor leaves the label and group enabled; preparaOpcoesEfd sets their state from
    // the record when the window is shown.
    chkRegistroC197->onClick = [this](QWidget*) { chkRegistroC197Click(); };
    v->addWidget(diferencial(tab, chkRegistroC197, lblDiferencialC197, DBR_DiferencialAliquotaC197,
                             "DBR_DiferencialAliquotaC197", "CONS_DIF_ALIQUOTA_C197"));
    chkRegistroD197 =
        b.check(tab, "chkRegistroD197", ui::tx("Gerar Registro D197"), "GERAR_REGISTRO_D197");
    chkRegistroD197->onClick = [this](QWidget*) { chkRegistroD197Click(); };
    v->addWidget(diferencial(tab, chkRegistroD197, lblDiferencialD197, DBR_DiferencialAliquotaD197,
                             "DBR_DiferencialAliquotaD197", "CONS_DIF_ALIQUOTA_D197"));

    // Holds the master E110 check and the targets it enables. E116 is not in
    // habilitaCamposDifalE110's list, so it stays enabled whatever the master check holds.
    auto* e110 = new QGroupBox(tab);
    auto* g = new QVBoxLayout(e110);
    CkB_GeraAjusteDifalE110 =
        b.check(e110, "CkB_GeraAjusteDifalE110", ui::tx("Gera ajuste automático E110"),
                "GERA_AJUSTE_DIFAL_E110");
    CkB_GeraAjusteDifalE110->onClick = [this](QWidget*) { CkB_GeraAjusteDifalE110Click(); };
    CkB_GeraOutrosCredDifalE110 =
        b.check(e110, "CkB_GeraOutrosCredDifalE110",
                ui::tx("Em Outros Créditos - Registro E110 para o"), "GERA_OUTROS_CRED_DIFAL_E110");
    // Stores "D" or "I" in OUTROS_CREDITOS_DIFAL.
    RdG_OutrosCreditosDifal =
        b.radioGroup(e110, "RdG_OutrosCreditosDifal", QString(),
                     {ui::tx("Diferencial Alíquota"), ui::tx("ICMS Interestadual")},
                     {QStringLiteral("D"), QStringLiteral("I")}, "OUTROS_CREDITOS_DIFAL", 2);
    CkB_GeraOutrosDebDifalE110 =
        b.check(e110, "CkB_GeraOutrosDebDifalE110",
                ui::tx("Para o ICMS Interno em Outros Débitos - Registro E110"),
                "GERA_OUTROS_DEB_DIFAL_E110");
    CkB_GeraExtraApuracaoDifalE110 =
        b.check(e110, "CkB_GeraExtraApuracaoDifalE110",
                ui::tx("Para o Diferencial de Alíquota em Extra-Apuração - Registro E110"),
                "GERA_EXTRA_APURACAO_DIFAL_E110");
    CkB_GeraRegistroE116Difal = b.check(e110, "CkB_GeraRegistroE116Difal",
                                        ui::tx("Gera Registro E116"), "GERA_REGISTRO_E116_DIFAL");
    g->addWidget(CkB_GeraAjusteDifalE110);
    g->addWidget(inRow(e110, {CkB_GeraOutrosCredDifalE110, RdG_OutrosCreditosDifal}));
    g->addWidget(CkB_GeraOutrosDebDifalE110);
    g->addWidget(CkB_GeraExtraApuracaoDifalE110);
    g->addWidget(CkB_GeraRegistroE116Difal);
    v->addWidget(e110);

    CkB_GERAR_REGISTRO_D737 = b.check(tab, "CkB_GERAR_REGISTRO_D737", ui::tx("Gerar Registro D737"),
                                      "GERAR_REGISTRO_D737");
    CkB_GERAR_REGISTRO_D737->onClick = [this](QWidget*) { CkB_GERAR_REGISTRO_D737Click(); };
    v->addWidget(diferencial(tab, CkB_GERAR_REGISTRO_D737, lblDiferencialD737,
                             RdG_CONS_DIF_ALIQUOTA_D737, "RdG_CONS_DIF_ALIQUOTA_D737",
                             "CONS_DIF_ALIQUOTA_D737"));
    // The stretch takes the spare height, so the rows stay at the top of the tab.
    v->addStretch(1);
}

// ---------------------------------------------------------------------------------------
// Rules. Disabling stores nothing; only the E110 click proposes values.

void DiferencialAliquotaPage::chkRegistroC197Click() {
    const bool on = chkRegistroC197->isChecked();
    lblDiferencialC197->setEnabled(on);
    DBR_DiferencialAliquotaC197->setEnabled(on);
}

void DiferencialAliquotaPage::chkRegistroD197Click() {
    const bool on = chkRegistroD197->isChecked();
    lblDiferencialD197->setEnabled(on);
    DBR_DiferencialAliquotaD197->setEnabled(on);
}

void DiferencialAliquotaPage::CkB_GERAR_REGISTRO_D737Click() {
    // D737 goes through habilitaCamposRegistroD737, which preparaOpcoesEfd also calls; C197 and
    // D197 repeat the two enabling calls inline.
    habilitaCamposRegistroD737(CkB_GERAR_REGISTRO_D737->isChecked());
}

void DiferencialAliquotaPage::habilitaCamposRegistroD737(bool on) {
    lblDiferencialD737->setEnabled(on);
    RdG_CONS_DIF_ALIQUOTA_D737->setEnabled(on);
}

void DiferencialAliquotaPage::habilitaCamposDifalE110(bool on) {
    // The master box is not in the list, so it stays enabled and can always switch the targets
    // back on.
    for (QWidget* w : std::initializer_list<QWidget*>{
             CkB_GeraOutrosCredDifalE110, RdG_OutrosCreditosDifal, CkB_GeraOutrosDebDifalE110,
             CkB_GeraExtraApuracaoDifalE110})
        w->setEnabled(on);
}

// Checked with no target on, it proposes "Outros Créditos" and "Extra-Apuração"; otherwise
// (unchecked, or checked over a target already on) it switches the three targets off.
void DiferencialAliquotaPage::CkB_GeraAjusteDifalE110Click() {
    // Enabling follows the box before the editing check, so the targets' state changes even when
    // nothing can be written.
    habilitaCamposDifalE110(CkB_GeraAjusteDifalE110->isChecked());
    if (!ds()->editing()) return;
    db::Field* credito = row()->fieldByName(QStringLiteral("GERA_OUTROS_CRED_DIFAL_E110"));
    db::Field* debito = row()->fieldByName(QStringLiteral("GERA_OUTROS_DEB_DIFAL_E110"));
    db::Field* extra = row()->fieldByName(QStringLiteral("GERA_EXTRA_APURACAO_DIFAL_E110"));
    const QList<db::Field*> alvos{credito, debito, extra};
    // True only when all three targets hold exactly 0.
    const bool nenhum =
        std::all_of(alvos.begin(), alvos.end(), [](db::Field* f) { return f->asFloat() == 0; });
    // Example: checked with credit, debit and extra all at 0 sets credit to 1 and extra to 1, and
    // leaves debit at 0.
    if (CkB_GeraAjusteDifalE110->isChecked() && nenhum) {
        credito->setAsFloat(1);
        extra->setAsFloat(1);
        return;
    }
    // Example: unchecked with credit 1 and extra 1 sets all three to 0. Checked with debit at 1
    // also clears all three. If no target is 1 and one holds another value such as 2, nothing is
    // written.
    if (std::any_of(alvos.begin(), alvos.end(), [](db::Field* f) { return f->asFloat() == 1; }))
        for (db::Field* f : alvos) f->setAsFloat(0);
}

// ---------------------------------------------------------------------------------------
// Show preparation

// The C197, D197 and D737 options as the record holds them, not as the boxes show them.
void DiferencialAliquotaPage::preparaOpcoesEfd() {
    // Only a stored 1 counts as on; 0 or any other value disables the caption and group.
    auto gravado = [this](const char* c) {
        return row()->fieldByName(QLatin1String(c))->asFloat() == 1;
    };
    const bool c197 = gravado("GERAR_REGISTRO_C197");
    lblDiferencialC197->setEnabled(c197);
    DBR_DiferencialAliquotaC197->setEnabled(c197);
    const bool d197 = gravado("GERAR_REGISTRO_D197");
    lblDiferencialD197->setEnabled(d197);
    DBR_DiferencialAliquotaD197->setEnabled(d197);
    // E110 is not prepared here; EfdPage::preparaRegistro1601Efd enables its targets, without
    // proposing values, later in the window's FormShow.
    habilitaCamposRegistroD737(gravado("GERAR_REGISTRO_D737"));
}

}  // namespace company
