// The window itself: header, page list, the show preparation and the checks of the record
// as a whole. Each page is made in its own file, empresadetalhe_<page>.cpp.
#include "empresadetalhe.h"

#include <QTabBar>

#include "company/list/empresa.h"
#include "company/registers/empresadetalhebeneficiofiscalicms.h"
#include "company/registers/empresadetalhesubstitutotributario.h"
#include "company/registers/pagamentorecebimento.h"
#include "empresadetalhe_sql.h"
#include "routines/dbroutines.h"
#include "ui/guard.h"
#include "ui/pages.h"
#include "ui/translation.h"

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
    buildDados(made[0]);
    buildFinanceiros(made[1]);
    buildAgricolas(made[2]);
    buildVendas(made[3]);
    buildMateriais(made[4]);
    buildContabeis(made[5]);
    buildInternet(made[6]);
    buildSubstituto(made[7]);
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
    ui::on(b_pgto_receb, &QToolButton::clicked, this, [this](bool) { pagamentos_->exec(); });
}

TF_EmpresaDetalhe::~TF_EmpresaDetalhe() {
    if (F_EmpresaDetalhePagamentoRecebimento == pagamentos_)
        F_EmpresaDetalhePagamentoRecebimento = nullptr;
    delete pagamentos_;
    if (F_EmpresaDetalheSubstitutoTributario == substitutos_)
        F_EmpresaDetalheSubstitutoTributario = nullptr;
    delete substitutos_;
    if (F_EmpresaDetalheBeneficioFiscalICMS == beneficios_)
        F_EmpresaDetalheBeneficioFiscalICMS = nullptr;
    delete beneficios_;
}

QList<LookupEntry> TF_EmpresaDetalhe::lookupEntries() {
    return lookupsDados() + lookupsFinanceiros() + lookupsVendas() + lookupsContabeis() +
           lookupsFundersul();
}

QSize TF_EmpresaDetalhe::preferredSize() const {
    return size() + ui::roomForPages(PageControl1);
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
    ajustaCPFCNPJ();
    mostraPrimeirasFolhasFiscais();
    abreRegistros();
    reabreListas();
    // Proxy fields: enabled or not, nothing cleared here.
    habilitaProxy(row()->fieldByName(QStringLiteral("UTILIZA_PROXY"))->asFloat() == 1);
    dbCheckServidorAutenticadoClick();
    avisaSenhasIlegiveis();
    reabre(q_ajuste);
    Label41->setText(lista_->plano_contas_unificado != 0
                         ? ui::tx("Conta Contábil Título Faturamento")
                         : ui::tx("Empenho Título Faturamento"));
    preparaFundersul();
    rdgIncidenciaTributariaClick();
    mostraEmailPontoDeVenda();
    preparaOpcoesEfd();
    reabre(qryTipoCredito);
    reabre(qryCodigoAjuste);
    habilitaCamposMetodos(cbxUtilizarMetodos->isChecked());
    habilitaCamposMetodosAut(cbxLancaAutomatico->isChecked());
    ckb_beneficioFiscalClick();
    preparaRegistro1601Efd();
    reabreCFOPSubstituido();
    preparaPortariaEfd();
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

void TF_EmpresaDetalhe::mostraPrimeirasFolhasFiscais() {
    PageControl2->setCurrentIndex(0);
    pgcParametrosConFis->setCurrentIndex(0);
}

void TF_EmpresaDetalhe::reabre(db::Query* q) {
    q->close();
    q->open();
}

// The four fixed lists come from DUAL and never change: read at the window's first opening
// only. The company's bank histories are read again each time.
void TF_EmpresaDetalhe::reabreListas() {
    for (db::Query* q : {Q_Atividade, Q_Regime_Tributario, Q_FormaEscrituracao, Q_PublicacaoSerasa})
        if (!q->active()) q->open();
    reabre(Qr_HistoricoBancarioEFD);
}

// The point-of-sale mailbox only for a company with point-of-sale parameters.
void TF_EmpresaDetalhe::mostraEmailPontoDeVenda() {
    db::Query pdv;
    pdv.setDatabaseName(QStringLiteral("Data_Base"));
    pdv.setSql(SqlPontoDeVenda());
    pdv.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    pdv.open();
    const bool pontoDeVenda = !pdv.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{lblEmailPontoDeVenda, edtEmailPontoDeVenda,
                                                      edtSenhaEmailPontoDeVenda,
                                                      cbEmailPontoDeVenda, pnlEmailPontoDeVenda})
        w->setVisible(pontoDeVenda);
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

void TF_EmpresaDetalhe::ajustaCPFCNPJ() {
    const QString tipo = row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString();
    if (tipo == u"F") {
        Label10->setText(ui::tx("CPF"));
        cxDBMaskEdit2->setEditMask(QString());
    } else if (tipo == u"J") {
        Label10->setText(ui::tx("CNPJ"));
        cxDBMaskEdit2->setEditMask(MascaraCNPJ());
    }
}

QString TF_EmpresaDetalhe::MascaraCNPJ() {
    QString mascara = QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlMascaraCNPJ());
    q.open();
    if (!q.isEmpty() && !q.fieldByName(QStringLiteral("MASCARA_CNPJ"))->asString().isEmpty())
        mascara = q.fieldByName(QStringLiteral("MASCARA_CNPJ"))->asString();
    return mascara;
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
