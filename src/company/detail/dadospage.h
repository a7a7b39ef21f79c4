// Page "Dados": identification, address, registrations and the logo.
#pragma once

#include <QLabel>

#include "detalhepage.h"

// Only pointed to by CheckCPF1, so a forward declaration is enough here.
class TCheckCPF;

namespace company {

// As a QObject child of the window (through DetalhePage), the page is deleted with it.
class DadosPage : public DetalhePage {
public:
    DadosPage(TF_EmpresaDetalhe* janela, QWidget* page);
    // The window's lookupEntries joins these with those of the financial, sales, accounting and
    // Fundersul pages.
    static QList<LookupEntry> lookupEntries();

    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit7;
    ui::DBMaskEdit* DBEdit8;
    ui::DBRadioGroup* DBRadioGroup1;
    QLabel* Label10;
    ui::DBMaskEdit* cxDBMaskEdit2;
    ui::DBEdit* DBEdit13;
    ui::DBEdit* DBEdit12;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBImage* DBImage1;
    // The window's reabreListas opens this and Q_Regime_Tributario only while they are inactive,
    // so each is read once and then kept.
    db::Query* Q_Atividade;
    db::Query* Q_Regime_Tributario;

    // The document's caption and mask follow the kind of person.
    void ajustaCPFCNPJ();
    static QString MascaraCNPJ();

private:
    ui::DBEdit* DBEdit77;
    ui::DBEdit* DBEdit70;
    ui::SpeedButton* sbPesquisaCEP;
    ui::DBEdit* DBEdit73;
    ui::DBLookupComboBox* DBLookupComboBox2;
    TCheckCPF* CheckCPF1;
    void DBEdit8Exit();
    void sbPesquisaCEPClick();
    void DBRadioGroup1Click();
    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBImage1DblClick();
};

}  // namespace company
