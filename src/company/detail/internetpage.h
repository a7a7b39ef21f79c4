// Page "Parâmetros Internet": the company's mailboxes with their passwords, and the proxy.
#pragma once

#include <QLabel>

#include "detalhepage.h"

namespace company {

class InternetPage : public DetalhePage {
public:
    InternetPage(TF_EmpresaDetalhe* janela, QWidget* page);

    ui::DBCheckBox* dbCheckServidorAutenticado;
    QWidget* pnlAutenticacaoCompra;
    ui::DBEdit* edtEmailPontoDeVenda;
    ui::DBCheckBox* DBCheckBox2;
    ui::DBEdit* DBEdit46;

    // Steps of the show preparation.
    void habilitaProxy(bool on);
    void dbCheckServidorAutenticadoClick();
    void avisaSenhasIlegiveis();
    void mostraEmailPontoDeVenda();

private:
    QWidget* pnlAutenticacaoFinanc;
    QWidget* pnlAutenticacaoFaturamento;
    QLabel* lblEmailPontoDeVenda;
    QWidget* pnlEmailPontoDeVenda;
    ui::DBCheckBox* cbEmailPontoDeVenda;
    ui::DBEdit* edtSenhaEmailPontoDeVenda;
    ui::DBEdit* DBEdit47;
    ui::DBEdit* DBEdit48;
    void buildEmail(QWidget* mail);
    void buildProxy(QWidget* internet);
    void DBCheckBox2Click();
};

}  // namespace company
