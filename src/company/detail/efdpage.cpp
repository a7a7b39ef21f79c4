// Sheet "EFD" of "Fiscal": the company's digital tax bookkeeping settings (profile, form,
// optional blocks) and, on its own page control, register 1601 (registro1601page.cpp),
// the rate differential (diferencialaliquotapage.cpp) and the CAT 66/2018 ordinance
// (portariacat66page.cpp). Its steps of the show preparation run in their places among the
// other pages' steps.
#include "efdpage.h"

#include <QVBoxLayout>

#include "diferencialaliquotapage.h"
#include "empresadetalhe_sql.h"
#include "portariacat66page.h"
#include "registro1601page.h"
#include "ui/translation.h"

namespace company {

EfdPage::EfdPage(TF_EmpresaDetalhe* janela, QWidget* tab) : DetalhePage(janela) {
    const PageBuilder& b = builder();
    QList<QWidget*> efd;
    PageControl3 = pageControl(tab, "PageControl3",
                               {{"TbS_Registro1601", ui::tx("Registro 1601")},
                                {"TbS_DiferencialAliquota", ui::tx("Diferencial de Alíquota")},
                                {"TabS_PortariaCAT_66_2018", ui::tx("Portaria CAT 66/2018")}},
                               efd);
    auto* fields = new QWidget(tab);
    Rows rows(fields);
    DBComboBox1 =
        b.combo(fields, "DBComboBox1",
                {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, "PERFIL_EFD");
    DBComboBox1->setFixedWidth(60);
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
    cxDBDateEdit3 = new ui::CxDBDateEdit(fields);
    cxDBDateEdit3->setObjectName(QStringLiteral("cxDBDateEdit3"));
    cxDBDateEdit3->bind(ds(), QStringLiteral("DATA_VIGENCIA_BLOCO_K"));
    cxDBDateEdit3->setFixedWidth(90);
    auto* vigencia = new QLabel(ui::tx("Data Vigência Bloco K"), fields);
    vigencia->setBuddy(cxDBDateEdit3);
    rows.wide(inRow(fields, {bloco1010, bloco1400, vigencia, cxDBDateEdit3}));
    auto* v = new QVBoxLayout(tab);
    v->addWidget(fields);
    v->addWidget(PageControl3, 1);
    registro1601_ = new Registro1601Page(janela, efd[0]);
    diferencial_ = new DiferencialAliquotaPage(janela, efd[1]);
    portaria_ = new PortariaCat66Page(janela, efd[2]);
}

// Register 1601 (its receivables set when it is on), its first sheet, and the E110 rule
// without the click's proposals.
void EfdPage::preparaRegistro1601Efd() {
    registro1601_->HabilitaCamposRegistro1601(registro1601_->chkRegistro1601->isChecked());
    PageControl3->setCurrentIndex(0);
    diferencial_->habilitaCamposDifalE110(diferencial_->CkB_GeraAjusteDifalE110->isChecked());
}

void EfdPage::preparaPortariaEfd() {
    portaria_->habilitaCamposPortariaCAT66();
}

}  // namespace company
