// The company detail window: the company record of the list window, edited modally, in
// pages; every code field described through the lookup pattern. Each page is a class of its
// own (DadosPage, FinanceirosPage, ...) that owns its controls and their handlers; the
// window keeps the record, the lookups and the order of the show preparation.
#pragma once

#include <QLabel>
#include <QTabWidget>

#include "company/pagebuilder.h"
#include "forms/detailgrid.h"
#include "ui/grid.h"
#include "ui/translation.h"

namespace company {

class TF_Empresa;
class TF_EmpresaDetalhePagamentoRecebimento;
class DetalhePage;
class DadosPage;
class FinanceirosPage;
class AgricolasPage;
class VendasPage;
class MateriaisPage;
class ContabeisPage;
class FiscalPage;
class NovaGiaPage;
class FundersulPage;
class PisCofinsPage;
class EfdPage;
class Registro1601Page;
class DiferencialAliquotaPage;
class PortariaCat66Page;
class BeneficioPage;
class InternetPage;
class SubstitutoPage;

class TF_EmpresaDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_EmpresaDetalhe(TF_Empresa* lista);
    ~TF_EmpresaDetalhe() override;

    QWidget* Panel1;  // the header: code and company name
    QLabel* Label1;
    ui::DBEdit* DBEdit1;
    QLabel* Label2;
    ui::DBEdit* DBEdit2;
    QTabWidget* PageControl1;

    // The pages, in the order of the tabs.
    DadosPage* dados() const { return dados_; }
    FinanceirosPage* financeiros() const { return financeiros_; }
    AgricolasPage* agricolas() const { return agricolas_; }
    VendasPage* vendas() const { return vendas_; }
    MateriaisPage* materiais() const { return materiais_; }
    ContabeisPage* contabeis() const { return contabeis_; }
    InternetPage* internet() const { return internet_; }
    SubstitutoPage* substituto() const { return substituto_; }
    // The sheets of "Fiscal" and of its "EFD", found through their pages.
    FiscalPage* fiscal() const;
    NovaGiaPage* novaGia() const;
    FundersulPage* fundersul() const;
    PisCofinsPage* pisCofins() const;
    EfdPage* efd() const;
    Registro1601Page* registro1601() const;
    DiferencialAliquotaPage* diferencialAliquota() const;
    PortariaCat66Page* portariaCAT66() const;
    BeneficioPage* beneficio() const;

    // Every lookup of the window by its code column.
    LookupField* lookup(const QString& codeColumn) const;
    const QList<LookupField*>& lookups() const { return pages_.lookups(); }
    // The lookups of every page, as the pages make them.
    static QList<LookupEntry> lookupEntries();
    // The edit of a column (the first one bound to it).
    ui::DBEdit* editOf(const QString& column) const;

    // Turns the window to a page by the (Portuguese) captions of its tabs, outermost first.
    void mostraPagina(const QStringList& captions);
    // Fills an empty trade name with the company name.
    void DBEdit2Exit();

protected:
    // As large as its pages need, where the screen has the room.
    QSize preferredSize() const override;
    void FormShow() override;
    bool registroAlterado() const override;

private:
    friend class DetalhePage;
    LookupScope scope() const;
    db::Query* row() const;
    // The fixed lists are read once; the company's bank histories each time.
    void reabreListas();
    // Saves the company so that a row of its registers can refer to it, and edits it again.
    void gravaEmpresaAntes();

    TF_Empresa* lista_;
    ui::DataSource* ds_;
    PageBuilder pages_;
    TF_EmpresaDetalhePagamentoRecebimento* pagamentos_ = nullptr;
    QVector<db::Value> preparado_;  // the record as the show preparation left it
    DadosPage* dados_ = nullptr;
    FinanceirosPage* financeiros_ = nullptr;
    AgricolasPage* agricolas_ = nullptr;
    VendasPage* vendas_ = nullptr;
    MateriaisPage* materiais_ = nullptr;
    ContabeisPage* contabeis_ = nullptr;
    InternetPage* internet_ = nullptr;
    SubstitutoPage* substituto_ = nullptr;
};

extern TF_EmpresaDetalhePagamentoRecebimento* F_EmpresaDetalhePagamentoRecebimento;

}  // namespace company
