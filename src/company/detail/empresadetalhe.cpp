// The window itself: header, page list, the show preparation and the checks of the record
// as a whole. Each page is a class of its own, in its own file (dadospage.cpp, ...).
#include "empresadetalhe.h"

#include <QTabBar>

#include "agricolaspage.h"
#include "beneficiopage.h"
#include "company/list/empresa.h"
#include "company/registers/pagamentorecebimento.h"
#include "contabeispage.h"
#include "dadospage.h"
#include "diferencialaliquotapage.h"
#include "efdpage.h"
#include "financeirospage.h"
#include "fiscalpage.h"
#include "fundersulpage.h"
#include "internetpage.h"
#include "materiaispage.h"
#include "novagiapage.h"
#include "piscofinspage.h"
#include "portariacat66page.h"
#include "registro1601page.h"
#include "routines/dbroutines.h"
#include "substitutopage.h"
#include "ui/guard.h"
#include "ui/pages.h"
#include "ui/translation.h"
#include "vendaspage.h"

namespace company {

TF_EmpresaDetalhePagamentoRecebimento* F_EmpresaDetalhePagamentoRecebimento = nullptr;

TF_EmpresaDetalhe::TF_EmpresaDetalhe(TF_Empresa* lista)
    : forms::TF_DetailGrid2(lista),
      lista_(lista),
      ds_(lista->DS_Empresa),
      pages_(ds_, [this] { return scope(); }) {
    setObjectName(QStringLiteral("F_EmpresaDetalhe"));
    setWindowTitle(ui::tx("Detalhes da Empresa"));
    resize(718, 701);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* header = new QGridLayout(Panel1);
    header->setContentsMargins(4, 4, 4, 4);
    Label1 = new QLabel(ui::tx("Empresa"), Panel1);
    DBEdit1 = pages_.edit(Panel1, "DBEdit1", "CODIGO_EMPRESA");
    DBEdit1->setFixedWidth(80);
    Label2 = new QLabel(ui::tx("Razão Social"), Panel1);
    DBEdit2 = pages_.edit(Panel1, "DBEdit2", "RAZAO_SOCIAL");
    Label1->setBuddy(DBEdit1);
    Label2->setBuddy(DBEdit2);
    header->addWidget(Label1, 0, 0);
    header->addWidget(Label2, 0, 1);
    header->addWidget(DBEdit1, 1, 0);
    header->addWidget(DBEdit2, 1, 1);
    header->setColumnStretch(1, 1);
    body()->addWidget(Panel1);
    DBEdit2->onExit = [this](QWidget*) { DBEdit2Exit(); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    const PageDef pages[] = {{"TabDados", ui::tx("Dados")},
                             {"TabFinanceiros", ui::tx("Parâmetros Financeiros")},
                             {"TabAgricolas", ui::tx("Parâmetros Agrícolas")},
                             {"TabVendas", ui::tx("Parâmetros Vendas")},
                             {"TabMateriais", ui::tx("Parâmetros Materiais")},
                             {"TabContabeis", ui::tx("Parâmetros Contábeis/Fiscais")},
                             {"TabInternet", ui::tx("Parâmetros Internet")},
                             {"TabSheet8", ui::tx("Substituto Tributário")}};
    // A page whose fields need more room than the screen gives the window scrolls.
    QList<QWidget*> made;
    for (const PageDef& p : pages)
        made << ui::addScrolledPage(PageControl1, QLatin1String(p.objectName), p.caption);
    dados_ = new DadosPage(this, made[0]);
    financeiros_ = new FinanceirosPage(this, made[1]);
    agricolas_ = new AgricolasPage(this, made[2]);
    vendas_ = new VendasPage(this, made[3]);
    materiais_ = new MateriaisPage(this, made[4]);
    contabeis_ = new ContabeisPage(this, made[5]);
    internet_ = new InternetPage(this, made[6]);
    substituto_ = new SubstitutoPage(this, made[7]);
    // Typing goes from field to field: the tabs are chosen with the mouse, Ctrl+PgDn and
    // Ctrl+PgUp (the eight pages), Ctrl+Tab and Ctrl+Shift+Tab (every page, inner ones too).
    for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
        tabs->setFocusPolicy(Qt::NoFocus);
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        for (QWidget* arrow : tabs->tabBar()->findChildren<QWidget*>())
            arrow->setFocusPolicy(Qt::NoFocus);
    }
    new ui::PageKeys(this, PageControl1);
    ui::keepFocusVisible(this);

    pagamentos_ = new TF_EmpresaDetalhePagamentoRecebimento(ds_, this);
    F_EmpresaDetalhePagamentoRecebimento = pagamentos_;
    ui::on(financeiros_->b_pgto_receb, &QToolButton::clicked, this,
           [this](bool) { pagamentos_->exec(); });
}

TF_EmpresaDetalhe::~TF_EmpresaDetalhe() {
    if (F_EmpresaDetalhePagamentoRecebimento == pagamentos_)
        F_EmpresaDetalhePagamentoRecebimento = nullptr;
    delete pagamentos_;
}

QList<LookupEntry> TF_EmpresaDetalhe::lookupEntries() {
    return DadosPage::lookupEntries() + FinanceirosPage::lookupEntries() +
           VendasPage::lookupEntries() + ContabeisPage::lookupEntries() +
           FundersulPage::lookupEntries();
}

QSize TF_EmpresaDetalhe::preferredSize() const {
    return size() + ui::roomForPages(PageControl1);
}

FiscalPage* TF_EmpresaDetalhe::fiscal() const {
    return contabeis_->fiscal();
}

NovaGiaPage* TF_EmpresaDetalhe::novaGia() const {
    return fiscal()->novaGia();
}

FundersulPage* TF_EmpresaDetalhe::fundersul() const {
    return fiscal()->fundersul();
}

PisCofinsPage* TF_EmpresaDetalhe::pisCofins() const {
    return fiscal()->pisCofins();
}

EfdPage* TF_EmpresaDetalhe::efd() const {
    return fiscal()->efd();
}

Registro1601Page* TF_EmpresaDetalhe::registro1601() const {
    return efd()->registro1601();
}

DiferencialAliquotaPage* TF_EmpresaDetalhe::diferencialAliquota() const {
    return efd()->diferencial();
}

PortariaCat66Page* TF_EmpresaDetalhe::portariaCAT66() const {
    return efd()->portaria();
}

BeneficioPage* TF_EmpresaDetalhe::beneficio() const {
    return fiscal()->beneficio();
}

LookupField* TF_EmpresaDetalhe::lookup(const QString& codeColumn) const {
    for (LookupField* l : pages_.lookups())
        if (l->def().codeColumn == codeColumn) return l;
    return nullptr;
}

ui::DBEdit* TF_EmpresaDetalhe::editOf(const QString& column) const {
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e->dataField() == column) return e;
    return nullptr;
}

db::Query* TF_EmpresaDetalhe::row() const {
    return lista_->Q_Empresa;
}

LookupScope TF_EmpresaDetalhe::scope() const {
    return {row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger(),
            lista_->plano_contas_unificado == 1};
}

// ---------------------------------------------------------------------------------------
// Show preparation

// The record is always being inserted or edited here: the rules run now write to it.
void TF_EmpresaDetalhe::FormShow() {
    // The code is typed only for a new company: a save never writes it over a stored one.
    const bool novo = row()->state() == db::Query::State::Insert;
    DBEdit1->setReadOnly(!novo);
    DBEdit1->setFocusPolicy(novo ? Qt::StrongFocus : Qt::ClickFocus);
    fundo(DBEdit1, novo);
    FirstTabField = novo ? DBEdit1 : static_cast<QWidget*>(DBEdit2);
    forms::TF_DetailGrid2::FormShow();
    PageControl1->setCurrentIndex(0);
    dados_->ajustaCPFCNPJ();
    contabeis_->mostraPrimeirasFolhasFiscais();
    substituto_->abre();
    beneficio()->abre();
    reabreListas();
    // Proxy fields: enabled or not, nothing cleared here.
    internet_->habilitaProxy(row()->fieldByName(QStringLiteral("UTILIZA_PROXY"))->asFloat() == 1);
    internet_->dbCheckServidorAutenticadoClick();
    internet_->avisaSenhasIlegiveis();
    reabre(pisCofins()->q_ajuste);
    vendas_->mostraRotuloEmpenho();
    fundersul()->preparaFundersul();
    pisCofins()->rdgIncidenciaTributariaClick();
    internet_->mostraEmailPontoDeVenda();
    diferencialAliquota()->preparaOpcoesEfd();
    reabre(pisCofins()->qryTipoCredito);
    reabre(pisCofins()->qryCodigoAjuste);
    pisCofins()->habilitaCamposMetodos(pisCofins()->cbxUtilizarMetodos->isChecked());
    pisCofins()->habilitaCamposMetodosAut(pisCofins()->cbxLancaAutomatico->isChecked());
    beneficio()->ckb_beneficioFiscalClick();
    efd()->preparaRegistro1601Efd();
    novaGia()->reabreCFOPSubstituido();
    efd()->preparaPortariaEfd();
    preparado_.clear();
    for (int i = 0; i < row()->fieldCount(); ++i) preparado_ << row()->field(i)->value();
}

// What the preparation wrote (the methods' fields of a company without them) is not the
// user's change: closing asks only when something differs from it.
bool TF_EmpresaDetalhe::registroAlterado() const {
    if (MainTable->updatesPending()) return true;
    if (!DataSetAlterado(MainTable)) return false;
    if (preparado_.size() != MainTable->fieldCount()) return true;
    for (int i = 0; i < MainTable->fieldCount(); ++i) {
        const db::Field* f = MainTable->field(i);
        if (f->isBlob() ? f->modified() : f->value().toString() != preparado_[i].toString())
            return true;
    }
    return false;
}

// The four fixed lists come from DUAL and never change: read at the window's first opening
// only. The company's bank histories are read again each time.
void TF_EmpresaDetalhe::reabreListas() {
    for (db::Query* q : {dados_->Q_Atividade, dados_->Q_Regime_Tributario,
                         efd()->Q_FormaEscrituracao, financeiros_->Q_PublicacaoSerasa})
        if (!q->active()) q->open();
    reabre(registro1601()->Qr_HistoricoBancarioEFD);
}

void TF_EmpresaDetalhe::mostraPagina(const QStringList& captions) {
    QTabWidget* tabs = PageControl1;
    for (const QString& caption : captions) {
        int i = 0;
        // Named by the Portuguese caption; the tab may show it in the user's language.
        const QString shown = ui::translated(caption);
        while (tabs && i < tabs->count() && tabs->tabText(i) != caption &&
               tabs->tabText(i) != shown)
            ++i;
        if (!tabs || i == tabs->count()) return;
        tabs->setCurrentIndex(i);
        // The page's own page control: its children are searched before theirs.
        tabs = tabs->widget(i)->findChild<QTabWidget*>();
    }
}

void TF_EmpresaDetalhe::gravaEmpresaAntes() {
    if (!ds_->editing()) return;
    Grava();
    Altera();
}

// ---------------------------------------------------------------------------------------
// Header

void TF_EmpresaDetalhe::DBEdit2Exit() {
    if (!ds_->editing()) return;
    db::Field* fantasia = row()->fieldByName(QStringLiteral("NOME_FANTASIA"));
    if (fantasia->isNull())
        fantasia->setValue(row()->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->value());
}

}  // namespace company
