// The company list: every company of the ERP, and the company record every company window
// edits. ex_empresa opens it for the host.
#pragma once

#include <functional>

#include "forms/entrygrid.h"

namespace company {

class TF_EmpresaDetalhe;

class TF_Empresa : public forms::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Empresa(QWidget* parent = nullptr);
    ~TF_Empresa() override;

    ui::DBGrid* DBGrid1;
    db::Query* Q_Empresa;
    ui::DataSource* DS_Empresa;
    db::UpdateSQL* Upd_Empresa;
    db::Query* Q_ValidaConta;
    int plano_contas_unificado = 0;
    int utiliza_fundersul = 0;

    // An active account of the last level, of the company being edited or of its branches.
    bool ContaAtiva(double conta);
    // A mailbox password (SENHA_AUTENTICACAO, SENHA_FINANC) of the row being edited that
    // was stored under another key: kept unless a new one is typed.
    bool senhaIlegivel(const QString& coluna) const;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;

    void Q_EmpresaAfterOpen(db::Query& q);
    void Q_EmpresaAfterInsert(db::Query& q);
    void Q_EmpresaAfterEdit(db::Query& q);
    void Q_EmpresaBeforePost(db::Query& q);

    // Its detail window, made on first use.
    TF_EmpresaDetalhe* detalhe();

    // Every column of TAVRO_FIS.EMPRESA the company row writes, in the table's order.
    static const QStringList& colunasGravadas();

protected:
    void FormShow() override;
    bool event(QEvent* e) override;

private:
    // The rules of the record as a whole, in this order, before the row is written; the
    // keys of typed numbers and codes resolved on the way (empresa_validacao.cpp).
    void ValidaEmpresa(db::Query& q);
    void resolveContasFinanceiras(db::Query& q);
    void resolveChavesFiscais(db::Query& q);
    void validaEmpenhoFatura(db::Query& q);
    void validaFundersul(db::Query& q);
    void validaContaFundersul(db::Query& q);
    void resolveContaFundersul(db::Query& q);
    void validaEfd(db::Query& q);

    // Its own detail window: several lists may be open, the global names the latest.
    TF_EmpresaDetalhe* detalhe_ = nullptr;
    bool detalheAgendado_ = false;
};

// The detail window of the company being edited; made by the list window when first
// needed, freed with it.
extern TF_EmpresaDetalhe* F_EmpresaDetalhe;

// The clocks the modal opening compares: the server's and this computer's, as day counts.
struct Relogios {
    std::function<double()> servidor;
    std::function<double()> local;
};
Relogios& relogios();

// Opens the company list: modal after the clock check, or non-modal at once.
void AbreEmpresa(bool modal);

}  // namespace company

extern "C" {
// The host's entry: byte 2 non-zero opens the list modally.
Q_DECL_EXPORT void ex_empresa(quintptr unused1, unsigned char modal);
}
