// The accounting-inconsistency window: the inconsistencies of a failed online posting,
// listed and printed straight to the printer.
#pragma once

#include "forms/export.h"
#include "report.h"
#include "singleform.h"
#include "ui/tableview.h"

namespace forms {

class TAVRO_FORMS_EXPORT TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);

    QWidget* ToolButton1;
    ui::SpeedButton* B_Imprime;
    db::Query* Q_Inconsistencia;
    ui::DataSource* DS_Inconsistencia;
    ui::TableGrid* cxGrid1;  // its footer counts the rows under "Empresa"
    report::Report Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();

private:
    void buildReport();
};

}  // namespace forms
