// The window, its grid, choosing a suggested code, marking and closing. The load sequence
// and the corrections are in empresadetalhebeneficiofiscal_carga.cpp.
#include "empresadetalhebeneficiofiscal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyledItemDelegate>

#include "beneficiofiscal_sql.h"
#include "frame/module.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// The background of the two columns the user fills in: the suggested code and the apply check box.
const QColor kAmarelo(255, 255, 202);

// The suggested-code cell: typed into, with a search button at its right end.
class CodigoSugeridoDelegate : public ui::CellDelegate {
public:
    // The callback gets the view row whose button was clicked. The cell holds no state of its own.
    CodigoSugeridoDelegate(QObject* parent, std::function<void(int row)> pesquisa)
        : ui::CellDelegate(parent), pesquisa_(std::move(pesquisa)) {}

    // The normal cell is painted first, and then a "..." push button over its right end. The
    // button is only drawn, not a widget, so editorEvent has to find clicks on it by position.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyledItemDelegate::paint(p, o, i);
        QStyleOptionButton b;
        b.rect = botao(o.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, p);
    }
    // A release inside the button rectangle runs the search for that row and is consumed, so the
    // click does not also reach the cell. Every other event goes to the base delegate, which keeps
    // typed editing working.
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o,
                     const QModelIndex& i) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            botao(o.rect).contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            pesquisa_(i.row());
            return true;
        }
        return QStyledItemDelegate::editorEvent(e, m, o, i);
    }
    // Example: a cell at (0,0) sized 100×20 has right() 99, so the button is x 80, y 1, 19 wide
    // and 18 high. That is the cell's right end, with one pixel left free above and below.
    static QRect botao(const QRect& cell) {
        return QRect(cell.right() - 19, cell.top() + 1, 19, cell.height() - 2);
    }

private:
    std::function<void(int row)> pesquisa_;
};

// A marking button of fixed 28×24 size, owned by parent and found by its object name.
ui::SpeedButton* botaoMarca(QWidget* parent, const char* name, const QString& text,
                            const QString& hint) {
    auto* b = new ui::SpeedButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setFixedSize(28, 24);
    return b;
}

db::Query* novaQuery(QObject* parent, const char* name) {
    auto* q = new db::Query(parent);
    q->setObjectName(QLatin1String(name));
    return q;
}

}  // namespace

// The queries and data sources are created before buildGrid, which binds the grid to
// DS_BeneficioFiscal_Divergente and reads Q_BeneficioFiscal_Divergente in its row colours. Nothing
// is opened here: the data is loaded in FormActivate on the first show.
TF_EmpresaDetalheBeneficioFiscal::TF_EmpresaDetalheBeneficioFiscal(QWidget* parent)
    : forms::TFilter5(parent) {
    setObjectName(QStringLiteral("F_EmpresaDetalheBeneficioFiscal"));
    setWindowTitle(ui::tx("Códigos Benefício Fiscal Divergentes"));
    SpeedButton1->setText(ui::tx("&Sair"));
    SpeedButton2->setText(QString());
    SpeedButton2->setFixedWidth(8);
    btnAtualizar = addToolButton(QStringLiteral("btnAtualizar"), ui::tx("&Aplicar Correção"),
                                 ui::tx("Substituir Código Benefício incorreto pelo Código "
                                        "Benefício Sugerido"));
    btnAtualizar->setFixedWidth(130);
    // "Sair" closes through the closing question.
    disconnect(SpeedButton1, &QToolButton::clicked, this, nullptr);
    // This replaces the base's handler removed just above, so "Sair" runs only close() and passes
    // the closing question. Focus is taken from any child first, so an open editor loses focus
    // before the question looks at the list.
    ui::on(SpeedButton1, &QToolButton::clicked, this, [this](bool) {
        if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
        close();
    });
    ui::on(btnAtualizar, &QToolButton::clicked, this, [this](bool) { AplicaCorrecao(); });

    q_Empresa = novaQuery(this, "q_Empresa");
    q_Empresa->setSql(SqlBeneficioEmpresa());
    ds_Empresa = new ui::DataSource(this);
    ds_Empresa->setDataSet(q_Empresa);
    // The local copy of the official table. Its edits are cached and written by the update object
    // below, whose modify and delete statements find a row by its old code, state and CST.
    Q_BeneficioFiscal_WS = novaQuery(this, "Q_BeneficioFiscal_WS");
    Q_BeneficioFiscal_WS->setSql(SqlBeneficiosWS());
    Q_BeneficioFiscal_WS->setCachedUpdates(true);
    usq_BeneficioFiscal_WS = new db::UpdateSQL(this);
    usq_BeneficioFiscal_WS->setObjectName(QStringLiteral("usq_BeneficioFiscal_WS"));
    const SqlGravacaoBeneficioWS grava = SqlGravaBeneficiosWS();
    usq_BeneficioFiscal_WS->insertSql = grava.insere;
    usq_BeneficioFiscal_WS->modifySql = grava.altera;
    usq_BeneficioFiscal_WS->deleteSql = grava.exclui;
    Q_BeneficioFiscal_WS->setUpdateObject(usq_BeneficioFiscal_WS);
    // The list's edits stay in the window: its update object has no statements.
    Q_BeneficioFiscal_Divergente = novaQuery(this, "Q_BeneficioFiscal_Divergente");
    Q_BeneficioFiscal_Divergente->setSqlText(SqlBeneficioFiscalDivergente());
    Q_BeneficioFiscal_Divergente->setCachedUpdates(true);
    Q_BeneficioFiscal_Divergente->setUpdateObject(new db::UpdateSQL(this));
    // A throw from these checks (db::Abort) stops the post, and the row stays in edit.
    Q_BeneficioFiscal_Divergente->beforePost = [this](db::Query& q) {
        Q_BeneficioFiscal_DivergenteBeforePost(q);
    };
    DS_BeneficioFiscal_Divergente = new ui::DataSource(this);
    DS_BeneficioFiscal_Divergente->setDataSet(Q_BeneficioFiscal_Divergente);

    pnlDadosEmpresa = new QWidget(this);
    pnlDadosEmpresa->setObjectName(QStringLiteral("pnlDadosEmpresa"));
    auto* header = new QHBoxLayout(pnlDadosEmpresa);
    lblEmpresa = new ui::DBText(pnlDadosEmpresa);
    lblEmpresa->bind(ds_Empresa, QStringLiteral("DESCRICAO_EMPRESA"));
    lblUF = new ui::DBText(pnlDadosEmpresa);
    lblUF->bind(ds_Empresa, QStringLiteral("UF"));
    header->addWidget(new QLabel(ui::tx("Empresa:"), pnlDadosEmpresa));
    header->addWidget(lblEmpresa, 1);
    header->addWidget(new QLabel(ui::tx("UF:"), pnlDadosEmpresa));
    header->addWidget(lblUF);
    body()->addWidget(pnlDadosEmpresa);
    lblSituacaoTabela = new QLabel(this);
    lblSituacaoTabela->setObjectName(QStringLiteral("lblSituacaoTabela"));
    lblSituacaoTabela->setTextFormat(Qt::PlainText);  // it may quote the service's text
    lblSituacaoTabela->setWordWrap(true);
    lblSituacaoTabela->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    lblSituacaoTabela->hide();
    body()->addWidget(lblSituacaoTabela);
    // buildBottom creates ProgressBar1 and pnlAguarde, which MarcaRegistros and zeraProgresso use.
    buildGrid();
    buildBottom();
    // The height is 557 pixels plus the toolbar's preferred height, so the body keeps its size
    // whatever the toolbar needs.
    resize(1161, 557 + Panel_ToolBar->sizeHint().height());
}

void TF_EmpresaDetalheBeneficioFiscal::buildGrid() {
    auto* g = new ui::TableGrid(this);
    grdBeneficioFiscalDivergente = g;
    g->setObjectName(QStringLiteral("grdBeneficioFiscalDivergente"));
    g->setDataSource(DS_BeneficioFiscal_Divergente);
    const Qt::Alignment centro = Qt::AlignCenter;
    // The column order is relied on by index: mostraTitulos bands columns 0–2 as one group, 3–6 as
    // the current code and 7–9 as the suggested one. Adding or moving a column shifts those bands.
    g->setColumns({
        {.field = QStringLiteral("CST"),
         .caption = ui::tx("CST"),
         .width = 35,
         .headerAlignment = centro},
        {.field = QStringLiteral("DESC_CST"),
         .caption = ui::tx("Descrição"),
         .width = 260,
         .headerAlignment = centro},
        {.caption = QStringLiteral("Operacao"), .headerAlignment = centro, .visible = false},
        {.field = QStringLiteral("CODIGO_BENEFICIO_ATUAL"),
         .caption = ui::tx("Código"),
         .width = 80,
         .headerAlignment = centro},
        {.field = QStringLiteral("FIM_VIGENCIA"),
         .caption = ui::tx("Data Fim Vigência"),
         .width = 105,
         .headerAlignment = centro},
        {.field = QStringLiteral("DESC_EXPIRADO"),
         .caption = ui::tx("Expirado"),
         .width = 55,
         .headerAlignment = centro},
        {.field = QStringLiteral("DESC_OPERACAO_BENEFICIO_ATUAL"),
         .caption = ui::tx("Operação"),
         .width = 75,
         .headerAlignment = centro},
        {.field = QStringLiteral("CODIGO_BENEFICIO_SUGERIDO"),
         .caption = ui::tx("Código"),
         .width = 110,
         .headerAlignment = centro,
         .editable = true,
         .background = kAmarelo},
        {.field = QStringLiteral("DESC_OPERACAO_BENEF_SUGERIDO"),
         .caption = ui::tx("Operação"),
         .width = 75,
         .headerAlignment = centro},
        {.field = QStringLiteral("APLICAR"),
         .caption = ui::tx(" Aplicar "),
         .width = 50,
         .headerAlignment = centro,
         .checkBox = true,
         .background = kAmarelo},
    });
    mostraTitulos();
    // Expired rows in red; the selected row keeps the view's own colours.
    g->setRowColor([this](int row) {
        const db::Field* f =
            Q_BeneficioFiscal_Divergente->findField(QStringLiteral("DESC_EXPIRADO"));
        if (!f || row >= Q_BeneficioFiscal_Divergente->loadedCount()) return QColor();
        return Q_BeneficioFiscal_Divergente->valueAt(row, f->index()).toString() == u"Sim"
                   ? QColor(Qt::red)
                   : QColor(Qt::black);
    });
    // With AnyKeyPressed, typing in the editable suggested-code cell opens its editor straight
    // away.
    g->view()->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // The delegate is set only on the suggested-code column. RecNo counts from 1, so view row r
    // becomes record r + 1 before the search runs, and the search then works on that row.
    g->view()->setItemDelegateForColumn(coluna(QStringLiteral("CODIGO_BENEFICIO_SUGERIDO")),
                                        new CodigoSugeridoDelegate(g, [this](int row) {
                                            ui::guarded([&] {
                                                Q_BeneficioFiscal_Divergente->setRecNo(row + 1);
                                                BotaoCodigoSugeridoClick();
                                            });
                                        }));
    // The search key acts on the current record while focus is in the grid or one of its editors.
    auto* f3 = new QShortcut(ui::keys::Pesquisa, g->view(), nullptr, nullptr,
                             Qt::WidgetWithChildrenShortcut);
    ui::on(f3, &QShortcut::activated, this, [this] { BotaoCodigoSugeridoClick(); });
    body()->addWidget(g, 1);
}

void TF_EmpresaDetalheBeneficioFiscal::buildBottom() {
    auto* bottom = new QHBoxLayout;
    b_SelecionarTodosEtqOV =
        botaoMarca(this, "b_SelecionarTodosEtqOV", QStringLiteral("☑"), ui::tx("Marcar todas"));
    b_DesmarcarTodosEtqOv =
        botaoMarca(this, "b_DesmarcarTodosEtqOv", QStringLiteral("☐"), ui::tx("Desmarcar todas"));
    b_InverterSelecaoEtqOV =
        botaoMarca(this, "b_InverterSelecaoEtqOV", QStringLiteral("⇄"), ui::tx("Inverter"));
    ui::on(b_SelecionarTodosEtqOV, &QToolButton::clicked, this,
           [this](bool) { MarcaRegistros(QStringLiteral("M")); });
    ui::on(b_DesmarcarTodosEtqOv, &QToolButton::clicked, this,
           [this](bool) { MarcaRegistros(QStringLiteral("D")); });
    ui::on(b_InverterSelecaoEtqOV, &QToolButton::clicked, this,
           [this](bool) { MarcaRegistros(QStringLiteral("I")); });
    for (QWidget* b : {b_SelecionarTodosEtqOV, b_DesmarcarTodosEtqOv, b_InverterSelecaoEtqOV})
        bottom->addWidget(b);
    pnlAguarde = new QLabel(ui::tx("Aguarde!! "), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    // Keeping the label's size while it is hidden stops the marking buttons from moving when
    // "Aguarde" appears.
    QSizePolicy keep = pnlAguarde->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    pnlAguarde->setSizePolicy(keep);
    pnlAguarde->hide();
    bottom->addWidget(pnlAguarde, 1);
    body()->addLayout(bottom);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    zeraProgresso();
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    body()->addWidget(ProgressBar1);
}

// Empty: a bar of 0 .. 0 would show Qt's busy indicator instead.
void TF_EmpresaDetalheBeneficioFiscal::zeraProgresso() {
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
}

// The grid's bands and its check-box column's title (the grid paints them in the user's
// language).
void TF_EmpresaDetalheBeneficioFiscal::mostraTitulos() {
    ui::TableGrid* g = grdBeneficioFiscalDivergente;
    // Each band is a title, a first column index and a column count, matching the column order set
    // in buildGrid.
    g->setBands({{QString(), 0, 3},
                 {ui::tx("Código Benefício Atual"), 3, 4},
                 {ui::tx("Código Benefício Sugerido"), 7, 3}});
    QList<ui::TableViewColumn> cs = g->columns();
    const int aplicar = coluna(QStringLiteral("APLICAR"));
    const QString titulo = ui::tx(" Aplicar ");
    // The columns are reset only when the translated title differs, so a show in the same language
    // leaves them untouched.
    if (aplicar >= 0 && cs[aplicar].caption != titulo) {
        cs[aplicar].caption = titulo;
        g->setColumns(cs);
    }
}

// Gives the grid column index bound to field, or -1 when no column has it.
int TF_EmpresaDetalheBeneficioFiscal::coluna(const QString& field) const {
    const QList<ui::TableViewColumn>& cs = grdBeneficioFiscalDivergente->columns();
    for (int i = 0; i < cs.size(); ++i)
        if (cs[i].field == field) return i;
    return -1;
}

// Titles are refreshed on every show, since the language may have changed. ativado_ makes the load
// in FormActivate run on the first show only.
void TF_EmpresaDetalheBeneficioFiscal::showEvent(QShowEvent* e) {
    forms::TFilter5::showEvent(e);
    mostraTitulos();
    if (ativado_) return;
    ativado_ = true;
    ui::guarded([this] { FormActivate(); });
}

// Every way of closing passes the question; done() (the base's OK) does not.
void TF_EmpresaDetalheBeneficioFiscal::closeEvent(QCloseEvent* e) {
    bool fecha = true;
    // The window stays open if FormClose throws (ui::guarded answers false) or if the user
    // declines. fechando_ marks the base's own closing, so that a reject() it triggers goes to the
    // base and does not call close() again.
    if (!ui::guarded([&] { fecha = FormClose(); }) || !fecha) {
        e->ignore();
        return;
    }
    fechando_ = true;
    forms::TFilter5::closeEvent(e);
    fechando_ = false;
}

// Escape and other rejects pass through close(), and so through the question, unless a close is
// already under way.
void TF_EmpresaDetalheBeneficioFiscal::reject() {
    if (fechando_)
        forms::TFilter5::reject();
    else
        close();
}

// The question is asked only when the divergence list is open and still has rows.
bool TF_EmpresaDetalheBeneficioFiscal::FormClose() {
    if (!Q_BeneficioFiscal_Divergente->active() || Q_BeneficioFiscal_Divergente->isEmpty())
        return true;
    return ui::Dialogs::confirm(
        ui::tx("Ainda existem registros pra serem corrigidos! Deseja sair mesmo assim?"));
}

// The company's state, upper case from its query and trimmed here. It is the value compared with
// the local copy's uf column.
QString TF_EmpresaDetalheBeneficioFiscal::uf() const {
    return q_Empresa->fieldByName(QStringLiteral("UF"))->asString().trimmed();
}

QString TF_EmpresaDetalheBeneficioFiscal::cst() const {
    return Q_BeneficioFiscal_Divergente->fieldByName(QStringLiteral("CST"))->asString();
}

// ---------------------------------------------------------------------------------------
// Choosing a suggested code

void TF_EmpresaDetalheBeneficioFiscal::BotaoCodigoSugeridoClick() {
    // This does nothing when the list is closed or empty, or when the search is left with nothing
    // chosen. The operation is read before edit() so that a failed read leaves the row untouched.
    db::Query* q = Q_BeneficioFiscal_Divergente;
    if (!q->active() || q->isEmpty()) return;
    const QString codigo = SelecionaBeneficioSugerido();
    if (codigo.isEmpty()) return;
    const QString operacao = OperacaoBeneficio(codigo);
    q->edit();
    try {
        q->fieldByName(QStringLiteral("CODIGO_BENEFICIO_SUGERIDO"))->setAsString(codigo);
        q->fieldByName(QStringLiteral("APLICAR"))->setAsInteger(1);
        q->fieldByName(QStringLiteral("OPERACAO_BENEFICIO_SUGERIDO"))->setAsString(operacao);
        q->fieldByName(QStringLiteral("DESC_OPERACAO_BENEF_SUGERIDO"))
            ->setAsString(operacao == u"I"   ? QStringLiteral("Interna")
                          : operacao == u"F" ? QStringLiteral("Interestadual")
                                             : QStringLiteral("Ambas"));
        // post() runs the checks in Q_BeneficioFiscal_DivergenteBeforePost. On any throw the edit
        // is cancelled, so the row keeps its previous suggestion, and the error goes on to the
        // caller.
        q->post();
    } catch (...) {
        q->cancel();
        throw;
    }
}

QString TF_EmpresaDetalheBeneficioFiscal::SelecionaBeneficioSugerido() {
    return PesquisaBeneficio(SqlBeneficiosVigentes(uf(), cst()));
}

QString TF_EmpresaDetalheBeneficioFiscal::PesquisaBeneficio(const QString& sql) {
    const db::Value v = frame::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch, {});
    // A null result means nothing was chosen, and it becomes the empty text that callers treat as
    // a cancel.
    return v.isNull() ? QString() : v.toString();
}

QString TF_EmpresaDetalheBeneficioFiscal::OperacaoBeneficio(const QString& codigo) {
    db::Query q;
    q.setSql(SqlOperacaoBeneficio());
    q.paramByName(QStringLiteral("codigo")).setAsString(codigo);
    q.paramByName(QStringLiteral("uf")).setAsString(uf());
    q.paramByName(QStringLiteral("cst")).setAsString(cst());
    q.open();
    // No row in force gives "A", the same default the statement's NVL gives to a null operation.
    return q.isEmpty() ? QStringLiteral("A")
                       : q.fieldByName(QStringLiteral("OPERACAO"))->asString();
}

// Runs one of the two COUNT checks for the current state and CST. It gives the count as a double.
double TF_EmpresaDetalheBeneficioFiscal::contaCodigo(const QStringList& sql,
                                                     const QString& codigo) {
    db::Query q;
    q.setSql(sql);
    q.paramByName(QStringLiteral("codigo")).setAsString(codigo);
    q.paramByName(QStringLiteral("uf")).setAsString(uf());
    q.paramByName(QStringLiteral("cst")).setAsString(cst());
    q.open();
    return q.fieldByName(QStringLiteral("QTDE"))->asFloat();
}

void TF_EmpresaDetalheBeneficioFiscal::Q_BeneficioFiscal_DivergenteBeforePost(db::Query& q) {
    const QString codigo =
        q.fieldByName(QStringLiteral("CODIGO_BENEFICIO_SUGERIDO"))->asString().trimmed();
    // An empty suggestion skips both checks, so a row can always be posted with the code cleared.
    if (codigo.isEmpty()) return;
    // The expiry check comes first. A code that exists but has ended gets the expiry message, not
    // the "does not exist" one.
    if (contaCodigo(SqlBeneficioExpirado(), codigo) > 0) {
        ui::Dialogs::warning(ui::tx(
            "Não é possível gravar porque o Código Benefício Fiscal escolhido esta com vigência "
            "expirada! Por favor, efetue a correção para prosseguir."));
        throw db::Abort();
    }
    if (contaCodigo(SqlBeneficioExistente(), codigo) == 0) {
        ui::Dialogs::warning(
            ui::tx("Não é possível gravar porque o Código Benefício Fiscal informado não existe na "
                   "tabela de Benefício ICMS! Por favor, efetue a correção para prosseguir."));
        throw db::Abort();
    }
}

// ---------------------------------------------------------------------------------------
// Marking

void TF_EmpresaDetalheBeneficioFiscal::MarcaRegistros(const QString& modo) {
    db::Query* q = Q_BeneficioFiscal_Divergente;
    if (!q->active()) return;
    ui::TableGrid* g = grdBeneficioFiscalDivergente;
    // Only the rows the grid shows are marked. View rows count from 0 and RecNo from 1.
    const QList<int> linhas = g->shownRows();
    ProgressBar1->setRange(0, int(linhas.size()));
    ProgressBar1->setValue(0);
    pnlAguarde->show();
    g->setUpdatesEnabled(false);
    auto fim = [&] {
        g->setUpdatesEnabled(true);
        zeraProgresso();
        pnlAguarde->hide();
    };
    // Each post runs the before-post checks. So a row whose suggested code fails them throws, the
    // loop stops there, and fim() still restores the grid and the progress bar.
    try {
        for (int linha : linhas) {
            q->setRecNo(linha + 1);
            db::Field* aplicar = q->fieldByName(QStringLiteral("APLICAR"));
            // Example in mode I: APLICAR 0 gives (0 == 0) = 1, and APLICAR 1 gives 0. M always
            // gives 1 and D gives 0.
            const int marca = modo == u"M" ? 1 : modo == u"D" ? 0 : aplicar->asFloat() == 0;
            // Rows that already hold the wanted mark are not edited, so they are not posted or
            // checked again.
            if (aplicar->asFloat() != marca) {
                q->edit();
                try {
                    aplicar->setAsInteger(marca);
                    q->post();
                } catch (...) {
                    q->cancel();
                    throw;
                }
            }
            ProgressBar1->setValue(ProgressBar1->value() + 1);
            // Events are processed after each row so the bar and the "Aguarde" label repaint while
            // the grid's updates are off.
            QApplication::processEvents();
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

}  // namespace company
