// The dialog of one row of the company's ICMS benefit register: a tax situation (CST), the
// benefit code kept for it and the operations it covers. Bound to the detail window's list
// of the register, which the form base saves at once, apart from the company record.
#pragma once

#include "company/lookup.h"
#include "forms/detailgrid.h"

namespace company {

class TF_EmpresaDetalheBeneficioFiscalICMS : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalheBeneficioFiscalICMS(ui::DataSource* dsEmpresaCST,
                                                  QWidget* parent = nullptr);

    QLabel* Label1;
    ui::DBEdit* edtCSTICMS;  // leaving it, F3 and b_CST are the lookup pattern
    ui::SpeedButton* b_CST;
    ui::DBEdit* edtDescricaoCSTICMS;
    QLabel* Label2;
    ui::DBEdit* edtCodigoBeneficio;
    ui::CxDBRadioGroup* RG_Operacao;

    // The tax situation's lookup, as data for the statement corpus.
    static QList<LookupEntry> lookupEntries();

protected:
    void FormShow() override;

private:
    // The grid's "Operação" follows the choice at once.
    void RG_OperacaoClick();

    ui::DataSource* ds_;
};

extern TF_EmpresaDetalheBeneficioFiscalICMS* F_EmpresaDetalheBeneficioFiscalICMS;

}  // namespace company
