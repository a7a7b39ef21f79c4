// Sheet "EFD" of "Fiscal": the company's digital tax bookkeeping settings (profile, form,
// optional blocks) and, on its own page control, register 1601 (empresadetalhe_efd1601.cpp),
// the rate differential and the CAT 66/2018 ordinance. Its steps of the show preparation
// run in their places among the other pages' steps.
#include <QVBoxLayout>

#include "empresadetalhe.h"
#include "empresadetalhe_sql.h"
#include "ui/translation.h"

namespace company {

namespace {

// Captions and stored values pair by position: "Em ICMS" stores I, "Em Outras" stores O.
const QStringList kEmIcmsOuOutras = {ui::tx("Em ICMS"), ui::tx("Em Outras")};
const QStringList kIO = {QStringLiteral("I"), QStringLiteral("O")};

}  // namespace

void TF_EmpresaDetalhe::buildEfd(QWidget* tab) {
    const PageBuilder& b = pages_;
    auto* fields = new QWidget(tab);
    Rows rows(fields);
    // PERFIL_EFD takes one of the three letters A, B or C.
    DBComboBox1 =
        b.combo(fields, "DBComboBox1",
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, "PERFIL_EFD");
    DBComboBox1->setFixedWidth(60);
    // The list is parented to the window, not to the sheet. The lookup combo reads its CODIGO and
    // DESCRICAO columns and is bound to FORMA_ESCRITURACAO_SPED.
    Q_FormaEscrituracao = b.fixedList(this, "Q_FormaEscrituracao", SqlFormaEscrituracao());
    DBLookupComboBox3 = b.lookupCombo(fields, "DBLookupComboBox3", Q_FormaEscrituracao, "CODIGO",
                                      "DESCRICAO", "FORMA_ESCRITURACAO_SPED");
    rows.add(ui::tx("Perfil EFD"), inRow(fields, {DBComboBox1}), ui::tx("Forma Escrituração SPED"),
             DBLookupComboBox3);
    // Made in screen order: the two blocks, then the date beside them.
    ui::DBCheckBox* bloco1010 = b.check(fields, "chkGeraBloco1010", ui::tx("Gerar Bloco 1010"),
                                        "GERA_BLOCO_1010_EFD_FISCAL");
    ui::DBCheckBox* bloco1400 =
        b.check(fields, "chkGeraBloco1400", ui::tx("Gerar Bloco 1400"), "GERA_BLOCO_1400");
    // Made directly rather than through the builder, so its name, binding to DATA_VIGENCIA_BLOCO_K
    // on ds_, and width are all set here.
    cxDBDateEdit3 = new ui::CxDBDateEdit(fields);
    cxDBDateEdit3->setObjectName(QStringLiteral("cxDBDateEdit3"));
    cxDBDateEdit3->bind(ds_, QStringLiteral("DATA_VIGENCIA_BLOCO_K"));
    cxDBDateEdit3->setFixedWidth(90);
    auto* vigencia = new QLabel(ui::tx("Data Vigência Bloco K"), fields);
    // The label is tied to the date edit as its buddy.
    vigencia->setBuddy(cxDBDateEdit3);
    rows.wide(inRow(fields, {bloco1010, bloco1400, vigencia, cxDBDateEdit3}));
    // PageControl3 is already made by buildContabeis. Stretch 1 gives it the height the fields
    // above leave.
    auto* v = new QVBoxLayout(tab);
    v->addWidget(fields);
    v->addWidget(PageControl3, 1);
}

// A box that enables, beside it, a caption and a radio group ("Considerar diferencial
// alíquota").
QWidget* TF_EmpresaDetalhe::diferencial(QWidget* tab, ui::DBCheckBox* box, QLabel*& label,
                                        ui::DBRadioGroup*& group, const char* name,
                                        const char* column) {
    // Label and group are handed back through the references, so the click handlers and
    // preparaOpcoesEfd can enable or disable them later.
    label = new QLabel(ui::tx("Considerar diferencial alíquota"), tab);
    group = pages_.radioGroup(tab, name, QString(), kEmIcmsOuOutras, kIO, column, 2);
    return inRow(tab, {box, label, group});
}

void TF_EmpresaDetalhe::buildDiferencialAliquota(QWidget* tab) {
    const PageBuilder& b = pages_;
    auto* v = new QVBoxLayout(tab);
    chkRegistroC197 =
        b.check(tab, "chkRegistroC197", ui::tx("Gerar Registro C197 - Diferencial Alíquota"),
                "GERAR_REGISTRO_C197");
    // A click only enables or disables the caption and radio group beside the box. The stored
    // choice is kept.
    chkRegistroC197->onClick = [this](QWidget*) { chkRegistroC197Click(); };
    v->addWidget(diferencial(tab, chkRegistroC197, lblDiferencialC197, DBR_DiferencialAliquotaC197,
                             "DBR_DiferencialAliquotaC197", "CONS_DIF_ALIQUOTA_C197"));
    chkRegistroD197 =
        b.check(tab, "chkRegistroD197", ui::tx("Gerar Registro D197"), "GERAR_REGISTRO_D197");
    chkRegistroD197->onClick = [this](QWidget*) { chkRegistroD197Click(); };
    v->addWidget(diferencial(tab, chkRegistroD197, lblDiferencialD197, DBR_DiferencialAliquotaD197,
                             "DBR_DiferencialAliquotaD197", "CONS_DIF_ALIQUOTA_D197"));

    auto* e110 = new QGroupBox(tab);
    auto* g = new QVBoxLayout(e110);
    // Its click governs the three E110 targets and the radio group. The E116 box below is not
    // among them.
    CkB_GeraAjusteDifalE110 =
        b.check(e110, "CkB_GeraAjusteDifalE110", ui::tx("Gera ajuste automático E110"),
                "GERA_AJUSTE_DIFAL_E110");
    CkB_GeraAjusteDifalE110->onClick = [this](QWidget*) { CkB_GeraAjusteDifalE110Click(); };
    CkB_GeraOutrosCredDifalE110 =
        b.check(e110, "CkB_GeraOutrosCredDifalE110",
                ui::tx("Em Outros Créditos - Registro E110 para o"), "GERA_OUTROS_CRED_DIFAL_E110");
    // "Diferencial Alíquota" stores D and "ICMS Interestadual" stores I.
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
    // Left out of habilitaCamposDifalE110, so it stays enabled whatever the E110 adjustment box
    // shows.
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
    v->addStretch(1);
}

void TF_EmpresaDetalhe::buildPortariaCAT66(QWidget* tab) {
    const PageBuilder& b = pages_;
    Rows rows(tab);
    CkB_GeraRegistroC197PortariaCAT =
        b.check(tab, "CkB_GeraRegistroC197PortariaCAT",
                ui::tx("Gera Registro C197 - Portaria CAT 66/2018"), "GERA_REGISTRO_C197_PCAT66");
    CkB_GeraRegistroD197PortariaCAT =
        b.check(tab, "CkB_GeraRegistroD197PortariaCAT",
                ui::tx("Gera Registro D197 - Portaria CAT 66/2018"), "GERA_REGISTRO_D197_PCAT66");
    // Both boxes share one handler, because the codes depend on either of them.
    for (ui::DBCheckBox* c : {CkB_GeraRegistroC197PortariaCAT, CkB_GeraRegistroD197PortariaCAT}) {
        c->onClick = [this](QWidget*) { habilitaCamposPortariaCAT66(); };
        rows.wide(c);
    }
    Edit_CodigoAjusteIsentasPortairaCat66 =
        b.edit(tab, "Edit_CodigoAjusteIsentasPortairaCat66", "COD_AJUSTE_ISENTAS_OUT_PCAT66");
    Edit_CodigoAjusteICMS_ST_Subistituido =
        b.edit(tab, "Edit_CodigoAjusteICMS_ST_Subistituido", "COD_AJUSTE_ICMS_ST_PCAT66");
    // Codes are typed in upper case. They start disabled until habilitaCamposPortariaCAT66 runs,
    // either at show through preparaPortariaEfd or on a click.
    for (ui::DBEdit* e :
         {Edit_CodigoAjusteIsentasPortairaCat66, Edit_CodigoAjusteICMS_ST_Subistituido}) {
        e->setCharCase(ui::DBEdit::CharCase::Upper);
        e->setEnabled(false);
    }
    rows.add(ui::tx("Código Ajuste Isentas/Não tributadas e Outras"),
             Edit_CodigoAjusteIsentasPortairaCat66);
    rows.add(ui::tx("Código Ajuste ICMS ST na Condição de Substituído"),
             Edit_CodigoAjusteICMS_ST_Subistituido);
    rows.end();
}

// ---------------------------------------------------------------------------------------
// Rules. Disabling stores nothing; only the E110 click proposes values.

void TF_EmpresaDetalhe::chkRegistroC197Click() {
    // Reads the box, not the record; preparaOpcoesEfd does the same work from the stored value.
    const bool on = chkRegistroC197->isChecked();
    lblDiferencialC197->setEnabled(on);
    DBR_DiferencialAliquotaC197->setEnabled(on);
}

void TF_EmpresaDetalhe::chkRegistroD197Click() {
    const bool on = chkRegistroD197->isChecked();
    lblDiferencialD197->setEnabled(on);
    DBR_DiferencialAliquotaD197->setEnabled(on);
}

void TF_EmpresaDetalhe::CkB_GERAR_REGISTRO_D737Click() {
    habilitaCamposRegistroD737(CkB_GERAR_REGISTRO_D737->isChecked());
}

// Shared by the D737 click and by preparaOpcoesEfd.
void TF_EmpresaDetalhe::habilitaCamposRegistroD737(bool on) {
    lblDiferencialD737->setEnabled(on);
    RdG_CONS_DIF_ALIQUOTA_D737->setEnabled(on);
}

// Exactly the three target boxes and the credit radio group. The adjustment box itself and the
// E116 box are not touched.
void TF_EmpresaDetalhe::habilitaCamposDifalE110(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             CkB_GeraOutrosCredDifalE110, RdG_OutrosCreditosDifal, CkB_GeraOutrosDebDifalE110,
             CkB_GeraExtraApuracaoDifalE110})
        w->setEnabled(on);
}

// Checked with no target on, it proposes "Outros Créditos" and "Extra-Apuração"; otherwise
// (unchecked, or checked over a target already on) it switches the three targets off.
void TF_EmpresaDetalhe::CkB_GeraAjusteDifalE110Click() {
    // Enabling follows the box even outside editing. Values are written only while the data source
    // is editing.
    habilitaCamposDifalE110(CkB_GeraAjusteDifalE110->isChecked());
    if (!ds_->editing()) return;
    db::Field* credito = row()->fieldByName(QStringLiteral("GERA_OUTROS_CRED_DIFAL_E110"));
    db::Field* debito = row()->fieldByName(QStringLiteral("GERA_OUTROS_DEB_DIFAL_E110"));
    db::Field* extra = row()->fieldByName(QStringLiteral("GERA_EXTRA_APURACAO_DIFAL_E110"));
    const QList<db::Field*> alvos{credito, debito, extra};
    // True only when all three targets hold exactly 0.
    const bool nenhum =
        std::all_of(alvos.begin(), alvos.end(), [](db::Field* f) { return f->asFloat() == 0; });
    // Checking the box over targets 0, 0, 0 gives credit 1, debit 0, extra 1.
    if (CkB_GeraAjusteDifalE110->isChecked() && nenhum) {
        credito->setAsFloat(1);
        extra->setAsFloat(1);
        return;
    }
    // Reached when unchecking, or when checking over a target already set. Any target at 1 clears
    // all three: for example credit 1 and extra 1 unchecked give 0, 0, 0. With no target at 1
    // nothing is written.
    if (std::any_of(alvos.begin(), alvos.end(), [](db::Field* f) { return f->asFloat() == 1; }))
        for (db::Field* f : alvos) f->setAsFloat(0);
}

// The codes are asked for while either register is generated; typed codes stay.
void TF_EmpresaDetalhe::habilitaCamposPortariaCAT66() {
    // Either register being generated is enough to enable both codes. Turning both off disables
    // the codes but leaves their values.
    const bool on = CkB_GeraRegistroC197PortariaCAT->isChecked() ||
                    CkB_GeraRegistroD197PortariaCAT->isChecked();
    for (ui::DBEdit* e :
         {Edit_CodigoAjusteIsentasPortairaCat66, Edit_CodigoAjusteICMS_ST_Subistituido}) {
        e->setEnabled(on);
        fundo(e, on);
    }
}

// ---------------------------------------------------------------------------------------
// Show preparation

// The C197, D197 and D737 options as the record holds them, not as the boxes show them.
void TF_EmpresaDetalhe::preparaOpcoesEfd() {
    // A column counts as on only when it holds exactly 1.
    auto gravado = [this](const char* c) {
        return row()->fieldByName(QLatin1String(c))->asFloat() == 1;
    };
    const bool c197 = gravado("GERAR_REGISTRO_C197");
    lblDiferencialC197->setEnabled(c197);
    DBR_DiferencialAliquotaC197->setEnabled(c197);
    const bool d197 = gravado("GERAR_REGISTRO_D197");
    lblDiferencialD197->setEnabled(d197);
    DBR_DiferencialAliquotaD197->setEnabled(d197);
    // D737 shares the helper its click uses; C197 and D197 repeat their handlers' two lines with
    // the stored flag instead of the box.
    habilitaCamposRegistroD737(gravado("GERAR_REGISTRO_D737"));
}

// Register 1601 (its receivables set when it is on), its first sheet, and the E110 rule
// without the click's proposals.
void TF_EmpresaDetalhe::preparaRegistro1601Efd() {
    HabilitaCamposRegistro1601(chkRegistro1601->isChecked());
    // The EFD page control always opens on its first sheet, "Registro 1601", as buildContabeis
    // orders them.
    PageControl3->setCurrentIndex(0);
    // Calls the enabling helper directly rather than CkB_GeraAjusteDifalE110Click, so no target
    // value is proposed or cleared at show.
    habilitaCamposDifalE110(CkB_GeraAjusteDifalE110->isChecked());
}

void TF_EmpresaDetalhe::preparaPortariaEfd() {
    // The same enabling as a click on either Portaria CAT box, run once so the codes match the
    // boxes at show.
    habilitaCamposPortariaCAT66();
}

}  // namespace company
