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
    QWidget* pnlAutenticacaoFinanc;
    QWidget* pnlAutenticacaoFaturamento;
    QLabel* lblEmailPontoDeVenda;
    ui::DBEdit* edtEmailPontoDeVenda;
    QWidget* pnlEmailPontoDeVenda;
    ui::DBCheckBox* cbEmailPontoDeVenda;
    ui::DBEdit* edtSenhaEmailPontoDeVenda;
    ui::DBCheckBox* DBCheckBox2;
    ui::DBEdit* DBEdit46;
    ui::DBEdit* DBEdit47;
    ui::DBEdit* DBEdit48;

    // Steps of the show preparation.
    void habilitaProxy(bool on);
    void dbCheckServidorAutenticadoClick();
    void avisaSenhasIlegiveis();
    void mostraEmailPontoDeVenda();

private:
    void buildEmail(QWidget* mail);
    void buildProxy(QWidget* internet);
    void DBCheckBox2Click();
};

}  // namespace company
