/*
 * Builds and runs the company detail window: a header with code and corporate name sits above a
 * tab widget, and every control on its pages is bound to the list window's data source ds_, which
 * edits the current row of the list's Q_Empresa query. The constructor creates the tabs and fills
 * them through the build functions. Each code-plus-search control is registered as a LookupField
 * that lookup() can find again by its code column. FormShow prepares the window for the current
 * row: it reopens the fixed option lists and sets the CPF/CNPJ mask, the proxy and authentication
 * fields, the commitment caption and the point-of-sale mail fields. Exit and click handlers check
 * CEP, CPF/CNPJ, state registration and commitment codes against the database, and either send
 * focus back or refuse the exit by throwing db::Abort.
 */
#include "empresadetalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "empresa.h"
#include "frame/module.h"
#include "pagamentorecebimento.h"
#include "routines/checkcpf.h"
#include "routines/dbroutines.h"
#include "routines/inscricao.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace company {

// Global handle to the payments/receipts dialog of the most recently built detail window. The
// constructor sets it, and the destructor clears it only while it still points at that window's
// own dialog, so a newer window's handle is left alone.
TF_EmpresaDetalhePagamentoRecebimento* F_EmpresaDetalhePagamentoRecebimento = nullptr;

namespace {

// Caption and control pairs laid out in rows of up to two pairs.
class Rows {
public:
    // The grid has four columns: caption, control, second caption, second control. Only columns 1
    // and 3 take the spare width, so controls grow while captions keep their natural size.
    explicit Rows(QWidget* parent) : grid_(new QGridLayout(parent)) {
        grid_->setContentsMargins(8, 8, 8, 8);
        grid_->setHorizontalSpacing(6);
        grid_->setVerticalSpacing(4);
        grid_->setColumnStretch(1, 1);
        grid_->setColumnStretch(3, 1);
    }
    // Places one row and advances row_. With no second control the first control spans columns 1
    // to 3; with one, each control takes a single column. An empty caption adds no label:
    // add("CEP", box, {}, radio) puts the label at column 0, the box at column 1 and the radio
    // group alone at column 3.
    Rows& add(const QString& caption, QWidget* control, const QString& caption2 = {},
              QWidget* control2 = nullptr) {
        auto place = [this](const QString& c, QWidget* w, int column, int span) {
            if (!c.isEmpty()) {
                // The label is parented to the control's own parent, so it lives on the same page
                // or group box, and setBuddy links the caption to the control it names.
                auto* label = new QLabel(c, w->parentWidget());
                label->setBuddy(w);
                grid_->addWidget(label, row_, column, Qt::AlignRight | Qt::AlignVCenter);
            }
            grid_->addWidget(w, row_, column + 1, 1, span);
        };
        place(caption, control, 0, control2 ? 1 : 3);
        if (control2) place(caption2, control2, 2, 1);
        ++row_;
        return *this;
    }
    // Gives one widget the full four-column width on a row of its own; the group boxes and lone
    // check boxes use this.
    Rows& wide(QWidget* w) {
        grid_->addWidget(w, row_++, 0, 1, 4);
        return *this;
    }
    // Call after the last row: the empty row below takes all the spare height, keeping the rows
    // packed at the top.
    void end() { grid_->setRowStretch(row_, 1); }
    // Exposed so callers can fetch the caption label just placed, through
    // itemAtPosition(rowCount() - 1, 0). That works only right after an add() whose first caption
    // was not empty, since otherwise column 0 of that row holds nothing.
    QGridLayout* grid() const { return grid_; }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

// Packs widgets side by side in a borderless box. The widget at index stretchAt takes the spare
// width. With the default -1 none does, and a trailing stretch keeps them packed to the left.
// lookupControl passes 2, so the description text grows while the code edit and button stay fixed.
QWidget* inRow(QWidget* parent, std::initializer_list<QWidget*> widgets, int stretchAt = -1) {
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    int i = 0;
    for (QWidget* w : widgets) {
        // Reparenting moves each widget into the box, so callers may create them on any parent
        // first.
        w->setParent(box);
        h->addWidget(w, i++ == stretchAt ? 1 : 0);
    }
    if (stretchAt < 0) h->addStretch(1);
    return box;
}

// Check box bound to one column of ds; every bound yes/no option on the pages is made here.
ui::DBCheckBox* flag(QWidget* parent, const char* name, const QString& caption, ui::DataSource* ds,
                     const char* column) {
    auto* c = new ui::DBCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setText(caption);
    c->bind(ds, QLatin1String(column));
    return c;
}

// Focus back on a control once the focus change under way has ended (the exit informs,
// it does not refuse).
void focusBack(QWidget* w) {
    // The QPointer turns null if the control is destroyed before the timer fires, so the deferred
    // call never touches a deleted widget.
    QPointer<QWidget> to(w);
    // A zero-delay single shot runs only after the event loop has finished the focus change now
    // under way. Focus set directly inside the exit handler would be overtaken by that change.
    // Passing w as the context object also drops the call if w is gone.
    QTimer::singleShot(0, w, [to] {
        // Disabled or hidden controls are skipped, since they cannot take focus.
        if (to && to->isEnabled() && to->isVisible()) to->setFocus(Qt::OtherFocusReason);
    });
}

// Filter with %1 for the company code, filled in by the c1 lambda in buildFinanceiros when a
// lookup runs, so for code 12 both placeholders become 12. It accepts accounts of that company or
// of any company that tavro_fis.filial lists with it as codigo_empresa_filial, and only rows with
// Ativa = 1.
const QString kC1 = QStringLiteral(
    "(    (codigo_empresa = %1)  OR (codigo_empresa IN (SELECT e.codigo_empresa                    "
    "       FROM "
    "tavro_fis.filial e                          WHERE e.codigo_empresa_filial = %1)))AND Ativa = "
    "1");

}  // namespace

// ds_ is the list window's data source, so every control here edits the record the list has
// selected. lista_ also gives access to the list's query and to its plano_contas_unificado
// setting.
TF_EmpresaDetalhe::TF_EmpresaDetalhe(TF_Empresa* lista)
    : forms::TF_DetailGrid2(lista), lista_(lista), ds_(lista->DS_Empresa) {
    setObjectName(QStringLiteral("F_EmpresaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Empresa"));
    // The toolbar's height is added on top of the fixed 701 so the body keeps that height whatever
    // the toolbar needs.
    resize(718, 701 + Panel_ToolBar->sizeHint().height());

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Header grid with captions on row 0 and the two edits on row 1. Only the corporate name
    // column stretches, so the code edit keeps its 80-pixel width.
    auto* header = new QGridLayout(Panel1);
    header->setContentsMargins(4, 4, 4, 4);
    Label1 = new QLabel(QStringLiteral("Empresa"), Panel1);
    DBEdit1 = edit(Panel1, "DBEdit1", "CODIGO_EMPRESA");
    DBEdit1->setFixedWidth(80);
    Label2 = new QLabel(QStringLiteral("Razão Social"), Panel1);
    DBEdit2 = edit(Panel1, "DBEdit2", "RAZAO_SOCIAL");
    Label1->setBuddy(DBEdit1);
    Label2->setBuddy(DBEdit2);
    header->addWidget(Label1, 0, 0);
    header->addWidget(Label2, 0, 1);
    header->addWidget(DBEdit1, 1, 0);
    header->addWidget(DBEdit2, 1, 1);
    header->setColumnStretch(1, 1);
    body()->addWidget(Panel1);
    // Leaving the corporate name may fill in the trade name; see DBEdit2Exit.
    DBEdit2->onExit = [this](QWidget*) { DBEdit2Exit(); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    // The order of this list fixes the indexes used below, because made[i] is the page at tab
    // position i. Reordering the list means renumbering the build calls.
    const QList<QPair<const char*, QString>> pages{
        {"TabDados", QStringLiteral("Dados")},
        {"TabFinanceiros", QStringLiteral("Parâmetros Financeiros")},
        {"TabAgricolas", QStringLiteral("Parâmetros Agrícolas")},
        {"TabVendas", QStringLiteral("Parâmetros Vendas")},
        {"TabMateriais", QStringLiteral("Parâmetros Materiais")},
        {"TabContabeis", QStringLiteral("Parâmetros Contábeis/Fiscais")},
        {"TabInternet", QStringLiteral("Parâmetros Internet")},
        {"TabSubstituto", QStringLiteral("Substituto Tributário")}};
    QList<QWidget*> made;
    for (const auto& [name, caption] : pages) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QLatin1String(name));
        PageControl1->addTab(page, caption);
        made << page;
    }
    // Order matters: buildDados creates Q_PublicacaoSerasa, which buildFinanceiros hands to a
    // combo box, so Dados must be built before Financeiros.
    buildDados(made[0]);
    buildFinanceiros(made[1]);
    buildAgricolas(made[2]);
    buildVendas(made[3]);
    buildMateriais(made[4]);
    buildInternet(made[6]);
    // Typing goes from field to field: the tabs are chosen with the mouse or Ctrl+Tab.
    for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
        // findChildren searches recursively, so this also reaches the nested pgParam and PGCredCob
        // tab widgets.
        tabs->setFocusPolicy(Qt::NoFocus);
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        // The tab bar's scroll arrows are child widgets of it and would otherwise still take
        // focus.
        for (QWidget* arrow : tabs->tabBar()->findChildren<QWidget*>())
            arrow->setFocusPolicy(Qt::NoFocus);
    }

    // One dialog is built per window on the same data source. b_pgto_receb, created in
    // buildFinanceiros, opens it modally with exec(), so the button must exist before this
    // connection is made.
    pagamentos_ = new TF_EmpresaDetalhePagamentoRecebimento(ds_, this);
    F_EmpresaDetalhePagamentoRecebimento = pagamentos_;
    ui::on(b_pgto_receb, &QToolButton::clicked, this, [this](bool) { pagamentos_->exec(); });
}

TF_EmpresaDetalhe::~TF_EmpresaDetalhe() {
    // The global is cleared only while it still refers to this window's dialog, then that dialog
    // is deleted.
    if (F_EmpresaDetalhePagamentoRecebimento == pagamentos_)
        F_EmpresaDetalhePagamentoRecebimento = nullptr;
    delete pagamentos_;
}

// Helper for every plain bound edit. The object name lets findChild locate the control, as
// buildInternet does, and the column ties it to ds_.
ui::DBEdit* TF_EmpresaDetalhe::edit(QWidget* parent, const char* name, const char* column) {
    auto* e = new ui::DBEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->bind(ds_, QLatin1String(column));
    return e;
}

// Builds the three-part code lookup: an edit bound to def.codeColumn, a "..." search button and a
// framed text bound to def.descriptionColumn. The edit, button and definition go into lookups_ as
// a LookupField; the text is not part of it. The return value is the row box, so callers get the
// widget to place, not the edit.
QWidget* TF_EmpresaDetalhe::lookupControl(QWidget* parent, const char* editName,
                                          const char* buttonName, const char* textName,
                                          LookupDef def) {
    auto* e = new ui::DBEdit(parent);
    e->setObjectName(QLatin1String(editName));
    e->bind(ds_, def.codeColumn);
    e->setFixedWidth(90);
    auto* b = new ui::SpeedButton(parent);
    b->setObjectName(QLatin1String(buttonName));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Pesquisar (F3)"));
    auto* t = new ui::DBText(parent);
    t->setObjectName(QLatin1String(textName));
    t->bind(ds_, def.descriptionColumn);
    t->setFrameShape(QFrame::StyledPanel);
    t->setMinimumWidth(120);
    lookups_ << new LookupField(e, b, std::move(def), ds_);
    return inRow(parent, {e, b, t}, 2);
}

// Linear search that returns the first LookupField whose definition has this code column, or
// nullptr when none has. Callers below dereference the result directly, so the matching
// lookupControl call must already have run.
LookupField* TF_EmpresaDetalhe::lookup(const QString& codeColumn) const {
    for (LookupField* l : lookups_)
        if (l->def().codeColumn == codeColumn) return l;
    return nullptr;
}

// Finds a bound edit by its column among all descendant DBEdits and returns the first match, or
// nullptr. Two edits bind INDICE_PRECO_PRAZO, so for that column only one of them comes back.
ui::DBEdit* TF_EmpresaDetalhe::editOf(const QString& column) const {
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e->dataField() == column) return e;
    return nullptr;
}

// The list window's query is the record source: every field read or written in this window goes
// through its current row.
db::Query* TF_EmpresaDetalhe::row() const {
    return lista_->Q_Empresa;
}

QString TF_EmpresaDetalhe::codigoEmpresa() const {
    // The code is read each time this is called, so the lambdas that use it filter by the company
    // shown at that moment; a code of 12 becomes the text "12" for the SQL.
    return QString::number(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger());
}

// ---------------------------------------------------------------------------------------
// Pages

void TF_EmpresaDetalhe::buildDados(QWidget* page) {
    Rows rows(page);
    DBEdit3 = edit(page, "DBEdit3", "NOME_FANTASIA");
    DBEdit77 = edit(page, "DBEdit77", "SIGLA");
    DBEdit77->setCharCase(ui::DBEdit::CharCase::Upper);
    rows.add(QStringLiteral("Fantasia"), DBEdit3, QStringLiteral("Sigla"), DBEdit77);
    // Made one by one in screen order: the order of making is the order of the Enter key.
    ui::DBEdit* endereco = edit(page, "DBEdit4", "ENDERECO");
    ui::DBEdit* numero = edit(page, "DBEdit78", "NUMERO");
    rows.add(QStringLiteral("Endereço"), endereco, QStringLiteral("Número"), numero);
    ui::DBEdit* bairro = edit(page, "DBEdit5", "BAIRRO");
    ui::DBEdit* cidade = edit(page, "DBEdit6", "CIDADE");
    rows.add(QStringLiteral("Bairro"), bairro, QStringLiteral("Cidade"), cidade);
    // The UF key is text, so numberKey is false. The search lists code and name from
    // Tavro_Mat.Estado, and DESCRICAO_UF feeds the text beside the edit.
    QWidget* uf = lookupControl(
        page, "DBEdit7", "b_uf", "DBText1",
        {.codeColumn = QStringLiteral("UF"),
         .numberKey = false,
         .tabela = QStringLiteral("TAVRO_MAT.Estado"),
         .campo = QStringLiteral("Nome"),
         .chave = QStringLiteral("UF"),
         .descriptionColumn = QStringLiteral("DESCRICAO_UF"),
         .search = [] {
             return QStringLiteral(
                 "Select /*PRG #5998*/ uf \"Código\", Nome \"Descrição\" from Tavro_Mat.Estado");
         }});
    QWidget* pais = lookupControl(page, "DBEdit70", "b_pais", "DBText23",
                                  {.codeColumn = QStringLiteral("CODIGO_PAIS"),
                                   .tabela = QStringLiteral("TAVRO_FIS.Pais"),
                                   .campo = QStringLiteral("descricao"),
                                   .chave = QStringLiteral("codigo_pais"),
                                   .descriptionColumn = QStringLiteral("NOME_PAIS"),
                                   .search = [] {
                                       return QStringLiteral(
                                           "Select /*PRG #5998*/ codigo_pais \"Código\", descricao "
                                           "\"Nome\" from Tavro_Fis.Pais");
                                   }});
    // lookupControl returns the row box, so the code edits are fetched back through their
    // LookupField to size and case them. The width of 40 overrides the 90 set in lookupControl.
    DBEdit7 = lookup(QStringLiteral("UF"))->edit();
    DBEdit70 = lookup(QStringLiteral("CODIGO_PAIS"))->edit();
    DBEdit7->setFixedWidth(40);
    DBEdit7->setCharCase(ui::DBEdit::CharCase::Upper);
    rows.add(QStringLiteral("UF"), uf, QStringLiteral("País"), pais);

    DBEdit8 = new ui::DBMaskEdit(page);
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBEdit8->bind(ds_, QStringLiteral("CEP"));
    // The mask takes five digits, a dash and three digits.
    DBEdit8->setEditMask(QStringLiteral("00000\\-000;1;_"));
    DBEdit8->setFixedWidth(90);
    sbPesquisaCEP = new ui::SpeedButton(page);
    sbPesquisaCEP->setObjectName(QStringLiteral("sbPesquisaCEP"));
    sbPesquisaCEP->setText(QStringLiteral("..."));
    sbPesquisaCEP->setToolTip(QStringLiteral("Pesquisar CEP (F3)"));
    DBEdit8->onExit = [this](QWidget*) { DBEdit8Exit(); };
    // F3 in the CEP edit clicks the search button; any other key returns false.
    DBEdit8->onKeyDown = [this](QWidget*, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return false;
        sbPesquisaCEP->click();
        return true;
    };
    ui::on(sbPesquisaCEP, &QToolButton::clicked, this, [this](bool) { sbPesquisaCEPClick(); });
    DBRadioGroup1 = new ui::DBRadioGroup(page);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    DBRadioGroup1->setTitle(QStringLiteral("Tipo Pessoa"));
    // Two items laid out in two columns. values maps them, in order, to the stored codes F and J,
    // which ajustaCPFCNPJ and the exit checks compare against.
    DBRadioGroup1->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")}, 2);
    DBRadioGroup1->values = {QStringLiteral("F"), QStringLiteral("J")};
    DBRadioGroup1->bind(ds_, QStringLiteral("TIPO_PESSOA"));
    // Changing the person type clears the document number and switches its mask; see
    // DBRadioGroup1Click.
    DBRadioGroup1->onClick = [this](QWidget*) { DBRadioGroup1Click(); };
    // No second caption is given, because the radio group carries its own title.
    rows.add(QStringLiteral("CEP"), inRow(page, {DBEdit8, sbPesquisaCEP}), {}, DBRadioGroup1);
    ui::DBEdit* fone = edit(page, "DBEdit9", "FONE");
    ui::DBEdit* fax = edit(page, "DBEdit10", "FAX");
    rows.add(QStringLiteral("Fone"), fone, QStringLiteral("Fax"), fax);
    rows.add(QStringLiteral("E-Mail"), edit(page, "DBEdit11", "E_MAIL"));

    cxDBMaskEdit2 = new ui::DBMaskEdit(page);
    cxDBMaskEdit2->setObjectName(QStringLiteral("cxDBMaskEdit2"));
    cxDBMaskEdit2->bind(ds_, QStringLiteral("CGC"));
    // This edit is bound to CGC and holds either CPF or CNPJ. ajustaCPFCNPJ sets its caption and
    // mask from the person type, and leaving it runs the CPF/CNPJ check.
    cxDBMaskEdit2->onExit = [this](QWidget*) { DBEdit12Exit(); };
    CheckCPF1 = new TCheckCPF(this);
    DBEdit13 = edit(page, "DBEdit13", "INSCRICAO_ESTADUAL");
    rows.add(QStringLiteral("CPF"), cxDBMaskEdit2, QStringLiteral("Inscrição Estadual"), DBEdit13);
    // Label10 is the caption just placed at column 0 of the last row; ajustaCPFCNPJ switches its
    // text between CPF and CNPJ.
    Label10 = qobject_cast<QLabel*>(
        rows.grid()->itemAtPosition(rows.grid()->rowCount() - 1, 0)->widget());
    Label10->setObjectName(QStringLiteral("Label10"));
    DBEdit73 = edit(page, "DBEdit73", "INSCRICAO_MUNICIPAL");
    DBEdit12 = edit(page, "DBEdit12", "CODIGO_EAN");
    rows.add(QStringLiteral("Inscrição Municipal"), DBEdit73, QStringLiteral("Código EAN"),
             DBEdit12);
    // All three edits run the same state-registration check on exit. Leaving any of them re-checks
    // INSCRICAO_ESTADUAL and, on failure, sends focus to DBEdit13.
    for (ui::DBEdit* e : {DBEdit13, DBEdit73, DBEdit12})
        e->onExit = [this](QWidget*) { DBEdit13Exit(); };
    rows.add(QStringLiteral("Estabelecimento Origem"),
             edit(page, "DBEdit14", "ESTABELECIMENTO_ORIGEM"));

    // Makes a query owned by the window, on the Data_Base connection, from fixed SQL lines.
    // Nothing is opened here; FormShow opens these queries.
    auto fixedList = [this](const char* name, const QStringList& sql) {
        auto* q = new db::Query(this);
        q->setObjectName(QLatin1String(name));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(sql);
        return q;
    };
    // Fixed option lists built from DUAL rows. The combo boxes store SIGLA or CODIGO in the record
    // and show DESCRICAO.
    Q_Atividade = fixedList(
        "Q_Atividade",
        {QStringLiteral("SELECT 'AGRI' SIGLA, 'AGRICOLA' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 'ESCO' SIGLA, 'ESCOLA' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 'FRIG' SIGLA, 'FRIGORIFICO' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 'OUTR' SIGLA, 'OUTROS' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 'SOAP' SIGLA, 'SABAO' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 'TRAN' SIGLA, 'TRANSPORTADORA' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 'USIN' SIGLA, 'USINA' DESCRICAO FROM DUAL")});
    Q_Regime_Tributario = fixedList(
        "Q_Regime_Tributario",
        {QStringLiteral("SELECT 1 CODIGO, '1 - Simples Nacional' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 2 CODIGO, '2 - Simples Nacional -Excesso de sublimite de receita "
                        "bruta' DESCRICAO FROM DUAL UNION"),
         QStringLiteral("SELECT 3 CODIGO, '3 - Regime Normal' DESCRICAO FROM DUAL")});
    Q_PublicacaoSerasa = fixedList(
        "Q_PublicacaoSerasa",
        {QStringLiteral("SELECT 1 CODIGO, '1º Sábado do Mês' DESCRICAO FROM DUAL UNION ALL"),
         QStringLiteral("SELECT 2 CODIGO, '2º Sábado do Mês' DESCRICAO FROM DUAL UNION ALL"),
         QStringLiteral("SELECT 3 CODIGO, '3º Sábado do Mês' DESCRICAO FROM DUAL")});
    // setList names the key and display columns of the option query, and bind names the record
    // column that stores the chosen key.
    DBLookupComboBox1 = new ui::DBLookupComboBox(page);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setList(Q_Atividade, QStringLiteral("SIGLA"), QStringLiteral("DESCRICAO"));
    DBLookupComboBox1->bind(ds_, QStringLiteral("RAMO_ATIVIDADE"));
    DBLookupComboBox2 = new ui::DBLookupComboBox(page);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setList(Q_Regime_Tributario, QStringLiteral("CODIGO"),
                               QStringLiteral("DESCRICAO"));
    DBLookupComboBox2->bind(ds_, QStringLiteral("REGIME_TRIBUTARIO"));
    rows.add(QStringLiteral("Ramo de Atividade"), DBLookupComboBox1);
    rows.add(QStringLiteral("Código do Regime Tributário"), DBLookupComboBox2);
    ui::DBEdit* diretor = edit(page, "DBEdit51", "DIRETOR");
    ui::DBEdit* homePage = edit(page, "DBEdit52", "HOME_PAGE");
    rows.add(QStringLiteral("Diretor"), diretor, QStringLiteral("Home Page"), homePage);
    auto* data = new ui::DBDateEdit(page);
    data->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    data->bind(ds_, QStringLiteral("DATA_REGISTRO"));
    rows.add(QStringLiteral("Data de Registro"), data, QStringLiteral("Número do Registro"),
             edit(page, "DBEdit53", "NUMERO_REGISTRO"));
    ui::DBEdit* atividade = edit(page, "DBEdit54", "ATIVIDADE_ECONOMICA");
    ui::DBEdit* natureza = edit(page, "DBEdit55", "NATUREZA_ESTABELECIMENTO");
    rows.add(QStringLiteral("Atividade Econômica"), atividade,
             QStringLiteral("Natureza do Estabelecimento"), natureza);
    ui::DBEdit* proprietarios = edit(page, "DBEdit56", "QUANTIDADE_PROPRIETARIOS");
    ui::DBEdit* familiares = edit(page, "DBEdit57", "QUANTIDADE_FAMILIARES");
    rows.add(QStringLiteral("Quantidade Proprietário(s)"), proprietarios,
             QStringLiteral("Quantidade Familiar(es)"), familiares);
    // The logo group spans the full width. A double-click on the image loads a bitmap file into
    // LOGOTIPO.
    auto* logo = new QGroupBox(QStringLiteral("Logotipo"), page);
    logo->setObjectName(QStringLiteral("GroupBox2"));
    auto* logoBox = new QVBoxLayout(logo);
    DBImage1 = new ui::DBImage(logo);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->bind(ds_, QStringLiteral("LOGOTIPO"));
    DBImage1->setToolTip(QStringLiteral("Duplo-Clique para inserir o logotipo"));
    DBImage1->setAutoFillBackground(true);
    DBImage1->setBackgroundRole(QPalette::Button);
    DBImage1->setMinimumHeight(90);
    DBImage1->onDoubleClick = [this](ui::DBImage*) { DBImage1DblClick(); };
    logoBox->addWidget(DBImage1);
    rows.wide(logo);
    rows.end();
}

void TF_EmpresaDetalhe::buildFinanceiros(QWidget* page) {
    auto* box = new QVBoxLayout(page);
    // Nested tabs inside the financial page: one for accounting parameters and one for credit and
    // collection.
    pgParam = new QTabWidget(page);
    pgParam->setObjectName(QStringLiteral("pgParam"));
    box->addWidget(pgParam);
    auto* conta = new QWidget(pgParam);
    conta->setObjectName(QStringLiteral("TabContaContabil"));
    pgParam->addTab(conta, QStringLiteral("Conta Contábil"));
    auto* outer = new QVBoxLayout(conta);
    auto* group = new QGroupBox(conta);
    group->setObjectName(QStringLiteral("GroupBox1"));
    outer->addWidget(group);
    Rows rows(group);
    ui::DBEdit* agencia = edit(group, "DBEdit61", "AGENCIA");
    ui::DBEdit* conta_ = edit(group, "DBEdit62", "CONTA_CORRENTE");
    rows.add(QStringLiteral("Agência"), agencia, QStringLiteral("Conta corrente"), conta_);
    rows.add(QStringLiteral("Banco"),
             lookupControl(group, "DBEdit58", "SpeedButton1", "DBText22",
                           {.codeColumn = QStringLiteral("CODIGO_BANCO"),
                            .tabela = QStringLiteral("TAVRO_FIN.BANCO"),
                            .campo = QStringLiteral("NOME"),
                            .chave = QStringLiteral("CODIGO_BANCO"),
                            .writeBack = true,
                            .descriptionColumn = QStringLiteral("Nome do Banco"),
                            .search =
                                [] {
                                    return QStringLiteral(
                                        "Select /*PRG #5998*/ CODIGO_BANCO \"Código\", NOME \"Nome "
                                        "do Banco\" from Tavro_Fin.Banco");
                                },
                            .f3 = false}));
    rows.add(QStringLiteral("Conta Contábil DAF"),
             edit(group, "DBEdit63", "CODIGO_CONTA_CONTABIL_DAF"));
    // The accounts of the company and of the companies it is a branch of, active only.
    auto c1 = [this] { return kC1.arg(codigoEmpresa()); };
    // Search list for the account lookups. It uses the same company and parent-company filter as
    // kC1, plus possui_filhos = 0, so only accounts without children are offered. For company 12,
    // arg() puts 12 in both places.
    auto s4 = [this] {
        const QString codigo = codigoEmpresa();
        return QStringLiteral(
                   "SELECT Conta \"Conta Contábil\", Descricao \"Descrição\"  FROM "
                   "TAVRO_FIS.Conta_Contabil "
                   "WHERE (    (codigo_empresa = %1 )         OR (codigo_empresa IN (SELECT "
                   "e.codigo_empresa "
                   "                                 FROM tavro_fis.filial e                       "
                   "          "
                   "WHERE e.codigo_empresa_filial = %1 ))       )   AND Ativa = 1   AND "
                   "tavro_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0 ")
            .arg(codigo);
    };
    // One entry per account parameter: caption, code column, edit, button and text object names,
    // and description column. All five share the Conta_Contabil table, the c1 condition and the s4
    // search.
    const QList<
        std::tuple<QString, const char*, const char*, const char*, const char*, const char*>>
        contas{{QStringLiteral("Multa"), "NUMERO_CONTA_MULTA", "DBEdit15", "b_multa", "DBText2",
                "DESCRICAO_MULTA"},
               {QStringLiteral("Mora Diária"), "NUMERO_CONTA_MORA", "DBEdit16", "b_mora", "DBText3",
                "DESCRICAO_MORA"},
               {QStringLiteral("Desconto"), "NUMERO_CONTA_DESCONTO", "DBEdit17", "b_desconto",
                "DBText4", "DESCRICAO_DESCONTO"},
               {QStringLiteral("Abatimento"), "NUMERO_CONTA_ABATIMENTO", "DBEdit18", "b_abatimento",
                "DBText5", "DESCRICAO_ABATIMENTO"},
               {QStringLiteral("Despesa"), "NUMERO_CONTA_DESPESA", "DBEdit19", "b_despesa",
                "DBText6", "DESCRICAO_DESPESA"}};
    for (const auto& [caption, column, editName, button, text, description] : contas)
        rows.add(caption, lookupControl(group, editName, button, text,
                                        {.codeColumn = QLatin1String(column),
                                         .tabela = QStringLiteral("TAVRO_FIS.Conta_Contabil"),
                                         .campo = QStringLiteral("Descricao"),
                                         .chave = QStringLiteral("Conta"),
                                         .condicao = c1,
                                         .descriptionColumn = QLatin1String(description),
                                         .search = s4}));
    rows.add(QStringLiteral("Taxa (Calc. Mora Diária)"), edit(group, "DBEdit20", "TAXA"));
    // Shared search for the payment and receipt history lookups, which differ only in their record
    // columns and object names.
    auto historico = [] {
        return QStringLiteral(
            "Select /*PRG #5998*/ Codigo_Historico_Bancario \"Código\", Descricao \"Descrição\" "
            "from Tavro_Fin.Historico_Bancario");
    };
    rows.add(QStringLiteral("Histórico Pagamento"),
             lookupControl(group, "DBEdit21", "b_historico_pgto", "DBText7",
                           {.codeColumn = QStringLiteral("CODIGO_HISTORICO"),
                            .tabela = QStringLiteral("TAVRO_FIN.Historico_Bancario"),
                            .campo = QStringLiteral("Descricao"),
                            .chave = QStringLiteral("Codigo_Historico_Bancario"),
                            .descriptionColumn = QStringLiteral("DESCRICAO_HIST_PGTO"),
                            .search = historico}));
    rows.add(QStringLiteral("Histórico Recebimento"),
             lookupControl(group, "DBEdit22", "b_historico_rec", "DBText8",
                           {.codeColumn = QStringLiteral("CODIGO_HISTORICO_RECEBIMENTO"),
                            .tabela = QStringLiteral("TAVRO_FIN.Historico_Bancario"),
                            .campo = QStringLiteral("Descricao"),
                            .chave = QStringLiteral("Codigo_Historico_Bancario"),
                            .descriptionColumn = QStringLiteral("DESCRICAO_HIST_REC"),
                            .search = historico}));
    rows.add(QStringLiteral("Moeda Pagamento"),
             lookupControl(group, "DBEdit23", "b_indice", "DBText9",
                           {.codeColumn = QStringLiteral("CODIGO_INDICE"),
                            .tabela = QStringLiteral("TAVRO_FIN.Indice"),
                            .campo = QStringLiteral("Descricao"),
                            .chave = QStringLiteral("Codigo_Indice"),
                            .descriptionColumn = QStringLiteral("DESCRICAO_INDICE"),
                            .search = [] {
                                return QStringLiteral(
                                    "Select /*PRG #5998*/ Codigo_Indice \"Código\", Descricao "
                                    "\"Descrição\" from Tavro_Fin.Indice");
                            }}));
    ui::DBEdit* indice = edit(group, "DBEdit64", "INDICE_PRECO_PRAZO");
    // The percent label sits after the ISS edit in the same row box.
    auto* iss =
        inRow(group, {edit(group, "DBEdit24", "PERCENTUAL_ISS"), new QLabel(QStringLiteral("%"))});
    rows.add(QStringLiteral("Índice Preço Prazo"), indice, QStringLiteral("ISS"), iss);
    ui::DBCheckBox* representante =
        flag(group, "DBCheckBox1", QStringLiteral("Utiliza Representante"), ds_,
             "UTILIZA_REPRESENTANTE");
    // Created here but connected in the constructor, once this page has been built.
    b_pgto_receb = new ui::SpeedButton(group);
    b_pgto_receb->setObjectName(QStringLiteral("b_pgto_receb"));
    b_pgto_receb->setText(QStringLiteral("Pagamentos/Recebimentos"));
    b_pgto_receb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    rows.add({}, representante, {}, b_pgto_receb);
    rows.end();

    auto* credito = new QWidget(pgParam);
    credito->setObjectName(QStringLiteral("TabCreditoCobranca"));
    pgParam->addTab(credito, QStringLiteral("Crédito e Cobrança"));
    auto* cbox = new QVBoxLayout(credito);
    cbox->addWidget(flag(credito, "DBCheckBox4", QStringLiteral("Participa Crédito Cobrança"), ds_,
                         "PARTICIPA_CREDITO_COBRANCA"));
    PGCredCob = new QTabWidget(credito);
    PGCredCob->setObjectName(QStringLiteral("PGCredCob"));
    cbox->addWidget(PGCredCob, 1);
    auto* cisp = new QWidget(PGCredCob);
    PGCredCob->addTab(cisp, QStringLiteral("CISP"));
    Rows cispRows(cisp);
    cispRows.add(QStringLiteral("Número Associado CISP"),
                 edit(cisp, "DBEdit76", "NUMERO_ASSOCIADO_CISP"));
    cispRows.end();
    auto* serasa = new QWidget(PGCredCob);
    PGCredCob->addTab(serasa, QStringLiteral("SERASA"));
    Rows serasaRows(serasa);
    // Four periodicity options, stored as D, S, Q or M in PERIODICIDADE_REMESSA_SERASA.
    auto* periodo = new ui::DBRadioGroup(serasa);
    periodo->setObjectName(QStringLiteral("rdgPerd"));
    periodo->setTitle(QStringLiteral("Periodicidade SERASA"));
    periodo->setItems({QStringLiteral("Diária"), QStringLiteral("Semanal"),
                       QStringLiteral("Quinzenal"), QStringLiteral("Mensal")},
                      4);
    periodo->values = {QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("Q"),
                       QStringLiteral("M")};
    periodo->bind(ds_, QStringLiteral("PERIODICIDADE_REMESSA_SERASA"));
    serasaRows.wide(periodo);
    auto* remessa = new QGroupBox(QStringLiteral("Remessa Conciliação"), serasa);
    Rows remessaRows(remessa);
    auto* dia = new ui::DBLookupComboBox(remessa);
    dia->setObjectName(QStringLiteral("dbComboDiaPubl"));
    // Q_PublicacaoSerasa must already exist at this point, which is why the constructor builds
    // Dados first.
    dia->setList(Q_PublicacaoSerasa, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    dia->bind(ds_, QStringLiteral("PUBLICACAO_CONCILIA_SERASA"));
    remessaRows.add(QStringLiteral("Dia publicação arquivo"), dia,
                    QStringLiteral("Dias para retorno da conciliação"),
                    edit(remessa, "dbDiasConc", "DIAS_CONCILIA_SERASA"));
    serasaRows.wide(remessa);
    auto* pefin = new QGroupBox(QStringLiteral("SERASA PEFIN"), serasa);
    Rows pefinRows(pefin);
    pefinRows.add(
        QStringLiteral("Natureza Operação PEFIN"),
        lookupControl(pefin, "edtNaturezaOperacao", "btnNaturezaPEFIN", "txtNaturezaPEFIN",
                      {.codeColumn = QStringLiteral("NATUREZA_OPERACAO_PEFIN"),
                       .numberKey = false,
                       .tabela = QStringLiteral("TAVRO_FIN.NATUREZA_PEFIN"),
                       .campo = QStringLiteral("DESCRICAO"),
                       .chave = QStringLiteral("CODIGO"),
                       .writeBack = true,
                       .descriptionColumn = QStringLiteral("DESCRICAO_NATUREZA_PEFIN"),
                       .search =
                           [] {
                               return QStringLiteral(
                                   "Select CODIGO \"Código\", DESCRICAO \"Descrição\" from "
                                   "tavro_fin.natureza_pefin");
                           },
                       .focusOnlyWhenPossible = true}));
    // PEFIN nature codes are text keys (numberKey false) and are typed in upper case.
    lookup(QStringLiteral("NATUREZA_OPERACAO_PEFIN"))
        ->edit()
        ->setCharCase(ui::DBEdit::CharCase::Upper);
    serasaRows.wide(pefin);
    serasaRows.end();
}

void TF_EmpresaDetalhe::buildAgricolas(QWidget* page) {
    Rows rows(page);
    rows.add(QStringLiteral("Parâmetros da Carga"),
             inRow(page, {edit(page, "DBEdit25", "PARAMETROS_CARGA"),
                          new QLabel(QStringLiteral("Ton."))}));
    rows.add(QStringLiteral("Código de Atividade Econômica"), edit(page, "DBEdit26", "CAE"));
    ui::DBEdit* portaria = edit(page, "DBEdit27", "PORTARIA_CAT");
    ui::DBEdit* ano = edit(page, "DBEdit81", "ANO_PORTARIA_CAT");
    rows.add(QStringLiteral(" Portaria do CAT"), portaria, QStringLiteral("Ano"), ano);
    // Inspection type combo holding SIF, SIE or SIM in TIPO_INSPECAO. It sits beside the
    // registration edit bound to column SIF, which takes the spare width.
    auto* tipo = new ui::DBComboBox(page);
    tipo->setObjectName(QStringLiteral("cmbTipoInspecao"));
    tipo->addItems({QStringLiteral("SIF"), QStringLiteral("SIE"), QStringLiteral("SIM")});
    tipo->bind(ds_, QStringLiteral("TIPO_INSPECAO"));
    rows.add({}, inRow(page, {tipo, edit(page, "DBEdit45", "SIF")}, 1));
    rows.end();
}

void TF_EmpresaDetalhe::buildVendas(QWidget* page) {
    Rows rows(page);
    // Shared search and definition for every sales nature-of-operation lookup; naturezaDef varies
    // only the code and description columns.
    auto natureza = [] {
        return QStringLiteral(
            "Select /*PRG #5998*/ Codigo_Natureza_Operacao \"Código\", Nome \"Descrição\" from "
            "Tavro_Mat.Natureza_Operacao");
    };
    auto naturezaDef = [&](const char* column, const char* description) {
        return LookupDef{.codeColumn = QLatin1String(column),
                         .tabela = QStringLiteral("TAVRO_MAT.Natureza_Operacao"),
                         .campo = QStringLiteral("Nome"),
                         .chave = QStringLiteral("Codigo_Natureza_Operacao"),
                         .descriptionColumn = QLatin1String(description),
                         .search = natureza};
    };
    rows.add(QStringLiteral("Natureza Operação Fatura"),
             lookupControl(page, "DBEdit28", "b_fatura", "DBText10",
                           naturezaDef("CODIGO_NATUREZA_FATURA", "DESCRICAO_FATURA")));
    rows.add(QStringLiteral("Tipo Baixa Devolução"),
             lookupControl(page, "DBEdit29", "b_baixa", "DBText11",
                           {.codeColumn = QStringLiteral("CODIGO_TIPO_BAIXA_DEVOLUCAO"),
                            .tabela = QStringLiteral("TAVRO_FIN.Tipo_Baixa"),
                            .campo = QStringLiteral("Descricao"),
                            .chave = QStringLiteral("Codigo_Tipo_Baixa"),
                            .descriptionColumn = QStringLiteral("DESCRICAO_BAIXA"),
                            .search = [] {
                                return QStringLiteral(
                                    "Select /*PRG #5998*/ Codigo_Tipo_Baixa \"Código\", Descricao "
                                    "\"Descrição\" from Tavro_Fin.Tipo_Baixa");
                            }}));
    // Commitment lookup. Its search lists active commitments enabled for finance. When
    // plano_contas_unificado is 1, the subquery X is joined to tavro_fis.conta_contabil so that
    // only codes matching accounts without children remain.
    QWidget* empenho = lookupControl(
        page, "DBEdit30", "b_empenho", "DBText12",
        {.codeColumn = QStringLiteral("EMPENHO_FATURA"),
         .tabela = QStringLiteral("TAVRO_GER.Empenho"),
         .campo = QStringLiteral("Descricao"),
         .chave = QStringLiteral("Codigo_Empenho"),
         .descriptionColumn = QStringLiteral("DESCRICAO_EMPENHO"),
         .search =
             [this] {
                 QString sql = QStringLiteral(
                     " SELECT /*PRG #5998*/ distinct X.* FROM(  Select  Codigo_Empenho \"Código\", "
                     "Descricao \"Descrição\" "
                     "from Tavro_Ger.Empenho  Where ativo = 1  And tipo_empenho_financeiro = 1  )X "
                     "   ");
                 if (lista_->plano_contas_unificado == 1)
                     sql += QStringLiteral(
                         "     ,tavro_fis.conta_contabil cc  WHERE x.\"Código\" = cc.conta   AND "
                         "tavro_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = "
                         "0");
                 return sql;
             },
         .afterExit = [this] { verificaEmpenho(); }});
    // Kept as a member so that verificaEmpenho can read the typed code.
    DBEdit30 = lookup(QStringLiteral("EMPENHO_FATURA"))->edit();
    rows.add(QStringLiteral("Empenho Título Faturamento"), empenho);
    // Caption of the commitment row; FormShow switches its text between the commitment and the
    // account wording.
    Label41 = qobject_cast<QLabel*>(
        rows.grid()->itemAtPosition(rows.grid()->rowCount() - 1, 0)->widget());
    Label41->setObjectName(QStringLiteral("Label41"));
    auto* vendas = new QGroupBox(QStringLiteral("Vendas"), page);
    Rows vendasRows(vendas);
    // The three sales natures share one definition shape and differ only in their record columns.
    vendasRows.add(QStringLiteral("Dentro do Estado"),
                   lookupControl(vendas, "DBEdit31", "b_dentro_estado", "DBText13",
                                 naturezaDef("NATUREZA_DENTRO_ESTADO", "DESCRICAO_DENTRO_ESTADO")));
    vendasRows.add(QStringLiteral("Fora do Estado"),
                   lookupControl(vendas, "DBEdit32", "b_fora_estado", "DBText14",
                                 naturezaDef("NATUREZA_FORA_ESTADO", "DESCRICAO_FORA_ESTADO")));
    vendasRows.add(QStringLiteral("Exportação"),
                   lookupControl(vendas, "DBEdit33", "b_exportacao", "DBText15",
                                 naturezaDef("NATUREZA_EXPORTACAO", "DESCRICAO_EXPORTACAO")));
    rows.wide(vendas);
    rows.end();
}

void TF_EmpresaDetalhe::buildMateriais(QWidget* page) {
    Rows rows(page);
    rows.wide(flag(page, "AdrockDBCheckBox1", QStringLiteral("Comprar Estoque c/ Aplicação Direta"),
                   ds_, "PERMITIR_DIRETA_ESTOQUE"));
    rows.add(QStringLiteral("Limite Compra Simples"),
             edit(page, "DBEdit34", "LIMITE_COMPRA_SIMPLES"));
    // Binds the same INDICE_PRECO_PRAZO column as DBEdit64 on the financial page, so both edits
    // show and change one value.
    rows.add(QStringLiteral("Índice Preço Prazo"), edit(page, "DBEdit35", "INDICE_PRECO_PRAZO"));
    rows.end();
}

void TF_EmpresaDetalhe::buildInternet(QWidget* page) {
    auto* box = new QVBoxLayout(page);
    auto* mail = new QGroupBox(QStringLiteral("E-mail"), page);
    box->addWidget(mail);
    Rows rows(mail);
    // One password panel per mailbox, on the mailbox's line.
    auto senha = [this](QWidget* parent, const char* panel, const char* check,
                        const char* checkColumn, const char* password, const char* passwordColumn) {
        auto* p = new QWidget(parent);
        p->setObjectName(QLatin1String(panel));
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        // Check box and masked password edit side by side, with the edit taking the spare width.
        auto* c = flag(p, check, QStringLiteral("Gravar Senha"), ds_, checkColumn);
        auto* e = edit(p, password, passwordColumn);
        e->setPasswordChar(u'*');
        h->addWidget(c);
        h->addWidget(e, 1);
        return p;
    };
    rows.add(QStringLiteral("SMTP"), edit(mail, "DBEdit40", "SMTP"));
    ui::DBEdit* porta = edit(mail, "DBEdit41", "PORTA");
    ui::DBCheckBox* ssl =
        flag(mail, "DBCheckBox12", QStringLiteral("Possui conexão segura ( SSL )"), ds_,
             "POSSUI_CONEXAO_SEGURA_SSL");
    rows.add(QStringLiteral("Porta SMTP"), porta, {}, ssl);
    ui::DBEdit* pop3 = edit(mail, "DBEdit71", "POP3");
    ui::DBCheckBox* tls =
        flag(mail, "DBCheckBox13", QStringLiteral("Possui conexão segura ( TLS )"), ds_,
             "POSSUI_CONEXAO_SEGURA_TLS");
    rows.add(QStringLiteral("Porta POP3"), pop3, {}, tls);
    dbCheckServidorAutenticado =
        flag(mail, "dbCheckServidorAutenticado", QStringLiteral("Servidor Autenticado"), ds_,
             "UTILIZA_AUTENTICACAO_SERVIDOR");
    // Toggling server authentication shows or hides the password panels; see
    // dbCheckServidorAutenticadoClick.
    dbCheckServidorAutenticado->onClick = [this](QWidget*) { dbCheckServidorAutenticadoClick(); };
    // An empty placeholder fills the first control slot so the check box lines up in the
    // right-hand column.
    rows.add({}, new QWidget(mail), {}, dbCheckServidorAutenticado);
    ui::DBEdit* compras = edit(mail, "DBEdit42", "E_MAIL_COMPRADOR");
    pnlAutenticacaoCompra =
        senha(mail, "pnlAutenticacaoCompra", "dbCheckGravaSenha", "GRAVAR_SENHA_AUTENTICACAO",
              "dbSenhaAutenticacao", "SENHA_AUTENTICACAO");
    rows.add(QStringLiteral("E-Mail Setor Compras"), compras, {}, pnlAutenticacaoCompra);
    ui::DBEdit* financeiro = edit(mail, "DBEdit65", "EMAIL_FINANCEIRO");
    pnlAutenticacaoFinanc = senha(mail, "pnlAutenticacaoFinanc", "DBCheckBox5",
                                  "GRAVAR_SENHA_FINANC", "DBEdit72", "SENHA_FINANC");
    rows.add(QStringLiteral("E-Mail Setor Financeiro"), financeiro, {}, pnlAutenticacaoFinanc);
    ui::DBEdit* faturamento = edit(mail, "DBEdit79", "MAIL_FATURAMENTO_SAIDA");
    pnlAutenticacaoFaturamento = senha(mail, "pnlAutenticacaoFaturamento", "DBCheckBox11",
                                       "GRAVAR_SENHA_FATURAMENTO", "DBEdit80", "SENHA_FATURAMENTO");
    rows.add(QStringLiteral("E-Mail Faturamento Saída"), faturamento, {},
             pnlAutenticacaoFaturamento);
    edtEmailPontoDeVenda = edit(mail, "edtEmailPontoDeVenda", "EMAIL_PDV");
    pnlEmailPontoDeVenda = senha(mail, "pnlEmailPontoDeVenda", "cbEmailPontoDeVenda",
                                 "GRAVAR_SENHA_PDV", "edtSenhaEmailPontoDeVenda", "SENHA_PDV");
    // senha returns only the panel, so the PDV check box and password edit are found inside it by
    // object name for FormShow to show or hide.
    cbEmailPontoDeVenda =
        pnlEmailPontoDeVenda->findChild<ui::DBCheckBox*>(QStringLiteral("cbEmailPontoDeVenda"));
    edtSenhaEmailPontoDeVenda =
        pnlEmailPontoDeVenda->findChild<ui::DBEdit*>(QStringLiteral("edtSenhaEmailPontoDeVenda"));
    rows.add(QStringLiteral("E-Mail Ponto de Venda"), edtEmailPontoDeVenda, {},
             pnlEmailPontoDeVenda);
    // Caption at column 0 of the PDV row; it is hidden together with the PDV fields.
    lblEmailPontoDeVenda = qobject_cast<QLabel*>(
        rows.grid()->itemAtPosition(rows.grid()->rowCount() - 1, 0)->widget());
    lblEmailPontoDeVenda->setObjectName(QStringLiteral("lblEmailPontoDeVenda"));

    auto* internet = new QGroupBox(QStringLiteral("Internet"), page);
    box->addWidget(internet);
    // The stretch below the two groups keeps them at the top of the page.
    box->addStretch(1);
    Rows net(internet);
    DBCheckBox2 =
        flag(internet, "DBCheckBox2", QStringLiteral("Utiliza Proxy"), ds_, "UTILIZA_PROXY");
    // Toggling the proxy check enables the proxy fields and may clear them; see DBCheckBox2Click.
    DBCheckBox2->onClick = [this](QWidget*) { DBCheckBox2Click(); };
    net.wide(DBCheckBox2);
    DBEdit46 = edit(internet, "DBEdit46", "PROXY");
    net.add(QStringLiteral("Proxy"), DBEdit46);
    DBEdit47 = edit(internet, "DBEdit47", "USUARIO_SINTEGRA");
    DBEdit48 = edit(internet, "DBEdit48", "SENHA_SINTEGRA");
    DBEdit48->setPasswordChar(u'*');
    net.add(QStringLiteral("Usuário"), DBEdit47, QStringLiteral("Senha"), DBEdit48);
    auto* host = edit(internet, "DBEdit49", "HOST");
    host->setCharCase(ui::DBEdit::CharCase::Lower);
    net.add(QStringLiteral("Host"), host, QStringLiteral("Porta"),
            edit(internet, "DBEdit50", "PORTA_INTERNET"));
}

// ---------------------------------------------------------------------------------------
// Show preparation

void TF_EmpresaDetalhe::FormShow() {
    // The code edit is named as the first field before the base FormShow runs, and afterwards the
    // first tab is selected, so each opening starts on Dados.
    FirstTabField = DBEdit1;
    forms::TF_DetailGrid2::FormShow();
    PageControl1->setCurrentIndex(0);
    ajustaCPFCNPJ();
    // Reopening the fixed lists and then reloading every lookup combo refreshes the options each
    // time the window is shown.
    for (db::Query* q : {Q_Atividade, Q_Regime_Tributario, Q_PublicacaoSerasa}) {
        q->close();
        q->open();
    }
    for (auto* combo : findChildren<ui::DBLookupComboBox*>()) combo->reloadList();
    // Proxy fields: enabled or not, nothing cleared here.
    habilitaProxy(row()->fieldByName(QStringLiteral("UTILIZA_PROXY"))->asFloat() == 1);
    // Calling the click handler directly brings the password panels in line with the stored check
    // value without any click.
    dbCheckServidorAutenticadoClick();
    // The caption follows the chart of accounts: any nonzero plano_contas_unificado gives the
    // account wording.
    Label41->setText(lista_->plano_contas_unificado != 0
                         ? QStringLiteral("Conta Contábil Título Faturamento")
                         : QStringLiteral("Empenho Título Faturamento"));
    // Local query on Data_Base. The point-of-sale mail row is shown only when
    // TAVRO_PDV.PARAMETRO_EMPRESA has a row for this company code.
    db::Query pdv;
    pdv.setDatabaseName(QStringLiteral("Data_Base"));
    pdv.setSql({QStringLiteral(" SELECT /*PRG #5998*/ 1             "),
                QStringLiteral("   FROM TAVRO_PDV.PARAMETRO_EMPRESA "),
                QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    pdv.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    pdv.open();
    const bool pontoDeVenda = !pdv.isEmpty();
    // The label, mail edit, password edit, check box and their panel all follow the same flag.
    for (QWidget* w : std::initializer_list<QWidget*>{lblEmailPontoDeVenda, edtEmailPontoDeVenda,
                                                      edtSenhaEmailPontoDeVenda,
                                                      cbEmailPontoDeVenda, pnlEmailPontoDeVenda})
        w->setVisible(pontoDeVenda);
}

// Only F and J change anything; any other value leaves caption and mask as they were. F clears the
// mask so a CPF is typed freely, and J applies the CNPJ mask from configuration.
void TF_EmpresaDetalhe::ajustaCPFCNPJ() {
    const QString tipo = row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString();
    if (tipo == u"F") {
        Label10->setText(QStringLiteral("CPF"));
        cxDBMaskEdit2->setEditMask(QString());
    } else if (tipo == u"J") {
        Label10->setText(QStringLiteral("CNPJ"));
        cxDBMaskEdit2->setEditMask(MascaraCNPJ());
    }
}

// Starts from a default CNPJ mask and replaces it with tavro.config_tavro.mascara_cnpj when the
// query returns a row with a non-empty value. The query runs again on every call.
QString TF_EmpresaDetalhe::MascaraCNPJ() {
    QString mascara = QStringLiteral("aa.aaa.aaa/aaaa-aa;0;_");
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select mascara_cnpj from tavro.config_tavro"));
    q.open();
    if (!q.isEmpty() && !q.fieldByName(QStringLiteral("MASCARA_CNPJ"))->asString().isEmpty())
        mascara = q.fieldByName(QStringLiteral("MASCARA_CNPJ"))->asString();
    return mascara;
}

// ---------------------------------------------------------------------------------------
// Exit checks and rules

void TF_EmpresaDetalhe::DBEdit8Exit() {
    // Looks the stored CEP up in TAVRO_FIN.CEP joined to its city, and any row means the CEP is
    // known. With no row, an error is shown and focus is sent back, but the exit itself still goes
    // through.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral(
        "SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  C.DESCRICAO "
        "\"Cidade\", C.UF \"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C   WHERE "
        "CEP.CODIGO_CIDADE = C.ID_CIDADE  AND CEP.CEP = :CEP "));
    q.paramByName(QStringLiteral("CEP"))
        .setAsString(row()->fieldByName(QStringLiteral("CEP"))->asString());
    q.open();
    if (!q.isEmpty()) return;
    ui::Dialogs::error(QStringLiteral("Cep inválido ou não cadastrado"));
    focusBack(DBEdit8);
}

void TF_EmpresaDetalhe::sbPesquisaCEPClick() {
    DBEdit8->setFocus();
    // The global search returns the chosen CEP, or a null value when nothing is picked, in which
    // case the record is left unchanged.
    const db::Value cep = frame::F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG#5998*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  "
                       "C.DESCRICAO \"Cidade\", C.UF "
                       "\"Estado\"  FROM TAVRO_FIN.CEP, TAVRO_FIN.CIDADE C  WHERE "
                       "CEP.CODIGO_CIDADE = C.ID_CIDADE"),
        1, 3, 1, forms::pgWordSearch);
    if (cep.isNull()) return;
    // A record in browse state is put into edit before the field is written; a record already
    // being edited or inserted stays as it is.
    if (row()->state() == db::Query::State::Browse) row()->edit();
    row()->fieldByName(QStringLiteral("CEP"))->setValue(cep);
    // A picked CEP is checked the same way as a typed one.
    DBEdit8Exit();
}

void TF_EmpresaDetalhe::DBRadioGroup1Click() {
    // Makes sure the record is in edit, then clears CGC, because a number typed for one person
    // type would not fit the other type's mask.
    if (!ds_->editing()) row()->edit();
    row()->fieldByName(QStringLiteral("CGC"))->clear();
    ajustaCPFCNPJ();
}

void TF_EmpresaDetalhe::DBEdit12Exit() {
    // Runs only when configuration validar_cnpj_cpf is 1. The displayed text, including mask
    // literals, is what gets validated.
    if (ValorConfig(QStringLiteral("validar_cnpj_cpf")).toString() != u"1") return;
    const QString shown = cxDBMaskEdit2->displayText();
    CheckCPF1->SetCPF(shown);
    // Any person type other than F is checked as a CNPJ. A failure shows an information box and
    // sends focus back without refusing the exit.
    if (row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != u"F") {
        if (!ValidaCNPJ(shown)) {
            ui::Dialogs::information(QStringLiteral("CNPJ Inválido !"));
            focusBack(cxDBMaskEdit2);
        }
    } else if (!CheckCPF1->Valid()) {
        ui::Dialogs::information(QStringLiteral("CPF Inválido !"));
        focusBack(cxDBMaskEdit2);
    }
}

void TF_EmpresaDetalhe::DBEdit13Exit() {
    // Only legal persons (J) are checked, and only with validar_inscricao_estadual set to 1. The
    // registration is checked against the UF field, and a return value of 0 lets the exit pass.
    if (row()->fieldByName(QStringLiteral("TIPO_PESSOA"))->asString() != u"J") return;
    if (ValorConfig(QStringLiteral("validar_inscricao_estadual")).toString() != u"1") return;
    if (ValidaInscricaoEstadual(
            row()->fieldByName(QStringLiteral("INSCRICAO_ESTADUAL"))->asString(),
            row()->fieldByName(QStringLiteral("UF"))->asString()) == 0)
        return;
    // Unlike the CEP and CPF/CNPJ checks, this one refuses the exit: focus is sent to DBEdit13 and
    // throwing db::Abort stops the field from being left.
    ui::Dialogs::error(QStringLiteral("A Inscrição Estadual não é válida !"));
    ui::ExitRefusal::focusInstead(DBEdit13);
    throw db::Abort();
}

void TF_EmpresaDetalhe::DBEdit2Exit() {
    // Works only while the record is being edited: a null trade name takes the corporate name, and
    // a filled one is kept.
    if (!ds_->editing()) return;
    db::Field* fantasia = row()->fieldByName(QStringLiteral("NOME_FANTASIA"));
    if (fantasia->isNull())
        fantasia->setValue(row()->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->value());
}

void TF_EmpresaDetalhe::DBImage1DblClick() {
    // openPicture returns no value when the dialog is cancelled, which leaves the image unchanged.
    const std::optional<QString> file =
        ui::Dialogs::openPicture(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    if (file) DBImage1->loadFromFile(*file);
}

// Enabled with the window colour, or disabled with the menu colour.
void TF_EmpresaDetalhe::habilitaProxy(bool on) {
    for (ui::DBEdit* e : {DBEdit46, DBEdit47, DBEdit48}) {
        e->setEnabled(on);
        e->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    }
}

void TF_EmpresaDetalhe::DBCheckBox2Click() {
    const bool proxy = DBCheckBox2->isChecked();
    // Unchecking while the record is being edited also clears the proxy, user and password fields;
    // checking only enables them.
    habilitaProxy(proxy);
    // Only a record being edited loses them: opening a company never changes it.
    if (!proxy && ds_->editing())
        for (const char* c : {"PROXY", "USUARIO_SINTEGRA", "SENHA_SINTEGRA"})
            row()->fieldByName(QLatin1String(c))->clear();
}

void TF_EmpresaDetalhe::dbCheckServidorAutenticadoClick() {
    // The purchasing and finance password panels follow the check, while the invoicing panel is
    // made visible in either case.
    const bool autenticado = dbCheckServidorAutenticado->isChecked();
    pnlAutenticacaoCompra->setVisible(autenticado);
    pnlAutenticacaoFinanc->setVisible(autenticado);
    pnlAutenticacaoFaturamento->setVisible(true);
}

void TF_EmpresaDetalhe::verificaEmpenho() {
    // An empty code is accepted without running any query.
    if (DBEdit30->text().isEmpty()) return;
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral(
                  " Select /*PRG #5998*/ ativo, tipo_empenho_financeiro from tavro_ger.empenho "),
              QStringLiteral("  Where codigo_empenho = :codigo_empenho ")});
    // The text typed in DBEdit30 is what gets checked.
    q.paramByName(QStringLiteral("codigo_empenho")).setAsString(DBEdit30->text());
    q.open();
    // ATIVO = 0 and TIPO_EMPENHO_FINANCEIRO = 0 each refuse the exit and put focus back on
    // DBEdit30. They are checked in that order, so a deactivated commitment is reported first.
    if (q.fieldByName(QStringLiteral("ATIVO"))->asFloat() == 0) {
        ui::Dialogs::warning(QStringLiteral("Empenho Desativado!!"));
        ui::ExitRefusal::focusInstead(DBEdit30);
        throw db::Abort();
    }
    if (q.fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->asFloat() == 0) {
        ui::Dialogs::warning(QStringLiteral("Empenho não ativado para Financeiro!!"));
        ui::ExitRefusal::focusInstead(DBEdit30);
        throw db::Abort();
    }
}

}  // namespace company
