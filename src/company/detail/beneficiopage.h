// Sheet "Benefício Fiscal ICMS" of "Fiscal": whether the company requires ICMS benefit codes,
// and its codes per tax situation, a register of its own table written at once through its
// dialog and kept free of conflicting rows.
#pragma once

#include <QGroupBox>

#include "detalhepage.h"

namespace company {

class TF_EmpresaDetalheBeneficioFiscalICMS;

class BeneficioPage : public DetalhePage {
public:
    BeneficioPage(TF_EmpresaDetalhe* janela, QWidget* tab);
    ~BeneficioPage() override;

    ui::DBCheckBox* ckb_beneficioFiscal;
    ui::SpeedButton* btnAtualizacaoBeneficio;
    ui::DBGrid* grdEmpresaCST;
    ui::SpeedButton* btnInserirBeneficioFiscal;
    ui::SpeedButton* btnExcluirBeneficioFiscal;
    ui::SpeedButton* btnAlterarBeneficioFiscal;
    db::Query* qryEmpresaCST;

    // The list of the company being shown.
    void abre() const { abreRegistro(qryEmpresaCST); }
    // The buttons of the benefit list and its update follow "Exige Código de Benefício
    // Fiscal"; nothing is written.
    void ckb_beneficioFiscalClick();

private:
    QGroupBox* grbBeneficioFiscal;
    QWidget* pnlBeneficioFiscal;
    QWidget* pnlBeneficioFiscalAtualizacao;
    db::UpdateSQL* udsEmpresaCST;
    ui::DataSource* dsEmpresaCST;
    void btnAtualizacaoBeneficioClick();
    void btnInserirBeneficioFiscalClick();
    void btnAlterarBeneficioFiscalClick();
    void btnExcluirBeneficioFiscalClick();
    void grdEmpresaCSTDBTbDblClick();
    void qryEmpresaCSTAfterInsert(db::Query& q);
    void qryEmpresaCSTBeforePost(db::Query& q);
    // Of one CST, either one row for both operations or at most one per operation.
    static void validaBeneficioFiscalDuplicado(const QString& cst, const QString& operacao,
                                               double id, double empresa);
    TF_EmpresaDetalheBeneficioFiscalICMS* beneficios_ = nullptr;
};

}  // namespace company
