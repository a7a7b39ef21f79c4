// Page "Dados": identification, address, registrations and the logo.
#pragma once

#include <QLabel>

#include "detalhepage.h"

class TCheckCPF;

namespace company {

class DadosPage : public DetalhePage {
public:
    DadosPage(TF_EmpresaDetalhe* janela, QWidget* page);
    static QList<LookupEntry> lookupEntries();

    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit77;
    ui::DBEdit* DBEdit7;
    ui::DBEdit* DBEdit70;
    ui::DBMaskEdit* DBEdit8;
    ui::SpeedButton* sbPesquisaCEP;
    ui::DBRadioGroup* DBRadioGroup1;
    QLabel* Label10;
    ui::DBMaskEdit* cxDBMaskEdit2;
    ui::DBEdit* DBEdit13;
    ui::DBEdit* DBEdit73;
    ui::DBEdit* DBEdit12;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBLookupComboBox* DBLookupComboBox2;
    ui::DBImage* DBImage1;
    db::Query* Q_Atividade;
    db::Query* Q_Regime_Tributario;
    TCheckCPF* CheckCPF1;

    // The document's caption and mask follow the kind of person.
    void ajustaCPFCNPJ();
    static QString MascaraCNPJ();

private:
    void DBEdit8Exit();
    void sbPesquisaCEPClick();
    void DBRadioGroup1Click();
    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBImage1DblClick();
};

}  // namespace company
