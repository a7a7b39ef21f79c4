// The ledger accounts a company posts the additions and discounts of its payments and
// receipts to. No data of its own: every control is bound to the company record, so what
// it changes is saved or discarded with the company.
#pragma once

#include <array>

#include "company/lookup.h"
#include "forms/filtro.h"

namespace company {

class TF_EmpresaDetalhePagamentoRecebimento : public forms::TFilter {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalhePagamentoRecebimento(ui::DataSource* DS_Empresa,
                                                   QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // Pagamentos
    QGroupBox* GroupBox2;  // Recebimentos
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit2;
    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit4;
    ui::DBEdit* DBEdit5;
    ui::DBEdit* DBEdit6;
    ui::DBEdit* DBEdit7;
    ui::DBEdit* DBEdit8;
    ui::SpeedButton* b_pgto_acres1;
    ui::SpeedButton* b_pgto_acres2;
    ui::SpeedButton* b_pgto_desc1;
    ui::SpeedButton* b_pgto_desc2;
    ui::SpeedButton* b_rec_acres1;
    ui::SpeedButton* b_rec_acres2;
    ui::SpeedButton* b_rec_desc1;
    ui::SpeedButton* b_rec_desc2;
    ui::DBText* DBText1;
    ui::DBText* DBText2;
    ui::DBText* DBText3;
    ui::DBText* DBText4;
    ui::DBText* DBText5;
    ui::DBText* DBText6;
    ui::DBText* DBText7;
    ui::DBText* DBText8;

    void reject() override;

    // The eight account lookups, top to bottom.
    static QList<LookupEntry> lookupEntries();

protected:
    void FormShow();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Every filled account must exist and be active; closes the window when they all are,
    // else tells the first one wrong, focuses it and stops silently.
    void ValidaContas();

    std::array<ui::DBEdit*, 8> edits_{};
    std::array<LookupField*, 8> lookups_{};
    bool fechando_ = false;  // inside closeEvent: the closing itself goes on
    bool aprovado_ = false;  // ValidaContas passed: its own close() checks nothing again
};

}  // namespace company
