// Sheet "Fiscal" of "Parâmetros Contábeis/Fiscais": the tax flags and, on its page control,
// the fiscal settings. The sheets with rules of their own are pages of their own; "Prosoft",
// "Registro Prestação Serviço" and "Fundepec" are made here.
#pragma once

#include <QTabWidget>

#include "detalhepage.h"

namespace company {

class NovaGiaPage;
class FundersulPage;
class PisCofinsPage;
class EfdPage;
class BeneficioPage;

class FiscalPage : public DetalhePage {
public:
    FiscalPage(TF_EmpresaDetalhe* janela, QWidget* tab);
    static QList<LookupEntry> lookupEntries();

    QTabWidget* PageControl2;
    QWidget* tbsFundepec;

    NovaGiaPage* novaGia() const { return novaGia_; }
    FundersulPage* fundersul() const { return fundersul_; }
    PisCofinsPage* pisCofins() const { return pisCofins_; }
    EfdPage* efd() const { return efd_; }
    BeneficioPage* beneficio() const { return beneficio_; }

private:
    ui::DBEdit* edtInscricaoFundepec;
    void buildFlags(QWidget* tab);
    void buildRodape(QWidget* tab);
    void buildProsoft(QWidget* tab);
    void buildPrestacaoServico(QWidget* tab);
    void buildFundepec(QWidget* tab);
    void tabFiscalShow();
    NovaGiaPage* novaGia_;
    FundersulPage* fundersul_;
    PisCofinsPage* pisCofins_;
    EfdPage* efd_;
    BeneficioPage* beneficio_;
};

}  // namespace company
