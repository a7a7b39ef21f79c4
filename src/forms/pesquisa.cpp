/*
 * Search dialogs that open a caller's statement in a grid and return a value chosen from the rows.
 * TF_PesquisaGlobal2 takes the column, the operator, the case mode and the typed word, hands the
 * condition to SqlPesquisaBusca over the lines that carry the where and order-by markers, and
 * reopens the query. After each opening, preselection and search it calls afterOpenQuery,
 * afterPreselection, adjustSearch and afterSearch, steps the later classes define again.
 * TF_PesquisaGlobal5 hides ROWID and accepts a single result at once. TF_PesquisaGlobal5Report
 * adds check-box marking and an active/inactive filter and returns texts. TF_PesquisaGlobal fills
 * a WordSearch parameter instead and sorts through toggleTitleSort.
 */
#include "pesquisa.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "db/dialect/translator.h"
#include "forms_sql.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace forms {

namespace {

// The column names and operators of a search: each item shows its text in the user's
// language and keeps, as its data, the one that goes into the statement.
void setChoices(QComboBox* box, const QStringList& values) {
    // The old index is kept only while the new list is long enough: index 3 survives a nine-item
    // list, but with two items nothing is selected.
    const int current = box->currentIndex();
    box->clear();
    // The item's data keeps the untranslated text; that is what choice() returns and what reaches
    // SqlPredicado.
    for (const QString& v : values) box->addItem(ui::translated(v), v);
    box->setCurrentIndex(current < box->count() ? current : -1);
}

// Returns the raw data of every item, which lets prepare translate the same operators again in the
// current language.
QStringList choices(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemData(i).toString();
    return out;
}

// With no current item (index -1), currentData is invalid and this gives an empty string.
QString choice(const QComboBox* box) {
    return box->currentData().toString();
}

const QString kWhere = SqlMarcaWhere();
const QString kOrderBy = SqlMarcaOrderBy();

// Scans from the end and returns the index of the last line containing the marker, or -1 when no
// line has it.
qsizetype lastLineWith(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(ui::tx("Pesquisa "));
    resize(760, 460);
    B_OK = addToolButton(QStringLiteral("B_OK"), ui::tx("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), ui::tx("&Cancela"));
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(8);
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), ui::tx("&Tabela"));
    B_Tabela->hide();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 4);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(140);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // A default operator is a 1-based position in this list: 1 is "Contendo" and 4 is "=".
    setChoices(ComboBox2, {ui::tx("Contendo"), ui::tx("Iniciado"), ui::tx("Finalizado"), "=", "<",
                           "<=", ">", ">=", "<>"});
    // eventFilter turns Enter in either box into a search.
    ComboBox1->installEventFilter(this);
    ComboBox2->installEventFilter(this);
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(180);
    RadioMinuscula = new QRadioButton(ui::tx("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioMaiuscula = new QRadioButton(ui::tx("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Capitals is the default, so an unchanged dialog compares Upper() of the column with the
    // upper-cased word.
    RadioMaiuscula->setChecked(true);
    RadioIdentico = new QRadioButton(ui::tx("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new ui::SpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(ui::tx("&Pesquisar"));
    panel->addWidget(ComboBox1);
    panel->addWidget(ComboBox2);
    panel->addWidget(Word_Search, 1);
    panel->addWidget(RadioMinuscula);
    panel->addWidget(RadioMaiuscula);
    panel->addWidget(RadioIdentico);
    panel->addWidget(B_Pesquisa);
    body()->addWidget(Panel1);

    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new ui::DataSource(this);
    DataSource1->setDataSet(Query);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1);
    // eventFilter turns Enter in the grid into OK.
    DBGrid1->installEventFilter(this);
    body()->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(ui::tx("&Pesquisar"));
    Pesquisar1->setShortcut(ui::keys::Pesquisa);
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(ui::tx("OK"));
    // Enter is the grid's own key (and the search panel's): shown, not bound.
    OK1->setText(ui::tx("OK\tEnter"));
    Cancela1 = PopupMenu1->addAction(ui::tx("Cancela"));
    Cancela1->setShortcut(ui::keys::Sair);
    // Added to the dialog as well, so their shortcuts work wherever the focus is in the window.
    addAction(Pesquisar1);
    addAction(Cancela1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid's context menu is PopupMenu1's actions, the separator included.
    DBGrid1->addActions(PopupMenu1->actions());
    PopupMenu2 = new QMenu(this);
    Localizar1 = PopupMenu2->addAction(ui::tx("&Localizar"));
    Panel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Panel1->addAction(Localizar1);

    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    ui::on(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    // Called directly, not through a click, so that a silent stop of the search also ends
    // what the key would do after it.
    ui::on(Pesquisar1, &QAction::triggered, this, [this](bool) {
        // Pesquisar1 is disabled and B_Pesquisa hidden unless the style is pgWordSearch, so the
        // shortcut does nothing in other styles.
        if (Pesquisar1->isEnabled() && B_Pesquisa->isVisible() && B_Pesquisa->isEnabled())
            B_PesquisaClick();
    });
    ui::on(OK1, &QAction::triggered, this, [this](bool) { B_OK->click(); });
    ui::on(Cancela1, &QAction::triggered, this, [this](bool) { B_Cancela->click(); });
    ui::on(Localizar1, &QAction::triggered, this, [this](bool) {
        if (B_Pesquisa->isEnabled()) B_PesquisaClick();
        // Reached only when the search returns normally; an exception thrown from B_PesquisaClick
        // skips the focus change.
        resultGrid()->setFocus();
    });
    ui::on(DBGrid1, &ui::DBGrid::titleClicked, this,
           [this](int column) { DBGrid1TitleClick(column); });
    ui::on(DBGrid1, &ui::DBGrid::doubleClicked, this, [this] { B_OK->click(); });
    // Returning true consumes Enter and Return in the word box; other keys return false.
    Word_Search->onKeyDown = [this](QWidget*, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        Localizar1->trigger();
        return true;
    };
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style) {
    // B_PesquisaClick needs the layout SqlPesquisa builds to contain lines with both markers, or a
    // search does nothing.
    return openWith(SqlPesquisa(SQL), ResultField, DefaultField, DefaultOperator, Style);
}

void TF_PesquisaGlobal2::prepare(const QStringList& layout, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    // The order matters: the query must be open before its field names fill ComboBox1, and
    // afterOpenQuery sees the new fields.
    Query->close();
    Query->setSql(layout);
    Query->open();
    afterOpenQuery();
    style_ = Style;
    const bool search = Style == pgWordSearch;
    B_Pesquisa->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search) {
        setChoices(ComboBox1, Query->fieldNames());
        setChoices(ComboBox2, choices(ComboBox2));  // in the language of now
        // DefaultField is 1-based: 2 selects the second column; 0 or a value above the count
        // leaves no column selected.
        ComboBox1->setCurrentIndex(
            DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1);
        ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count()
                                       ? DefaultOperator - 1
                                       : -1);
        // Runs after both lists are filled, so a subclass can remove choices that setChoices just
        // added.
        afterPreselection();
    }
}

db::Value TF_PesquisaGlobal2::openWith(const QStringList& layout, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
    prepare(layout, DefaultField, DefaultOperator, Style);
    db::Value result;
    // The result is read only on acceptance with an open, non-empty query and ResultField in
    // 1..fieldCount; e.g. ResultField 1 gives the first field of the current row. Otherwise a
    // default db::Value is returned.
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty() && ResultField >= 1 &&
        ResultField <= Query->fieldCount())
        result = Query->field(ResultField - 1)->value();
    // Closed on every path that returns, accepted or not.
    Query->close();
    return result;
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    return SqlPredicado(operador, valor);
}

void TF_PesquisaGlobal2::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal2::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    ui::HourglassCursor hourglass;
    // The current statement, which may already hold an earlier search, is the input of
    // SqlPesquisaBusca.
    QStringList lines = Query->sql();
    const qsizetype w = lastLineWith(lines, kWhere), o = lastLineWith(lines, kOrderBy);
    // Without both marker lines the search ends silently, leaving the rows as they are.
    if (w < 0 || o < 0) return;
    // Only the operators of the list: anything else would go into the statement as typed.
    QString operador = choice(ComboBox2);
    const QString campo = choice(ComboBox1);
    QString column, value = Word_Search->text();
    // Every letter changes case, accented ones too, as the engines' UPPER and LOWER change
    // the column's: "goiânia" finds GOIÂNIA.
    if (RadioMaiuscula->isChecked()) {
        column = QStringLiteral("Upper(") + db::quotedName(campo) + u')';
        value = value.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        column = QStringLiteral("Lower(") + db::quotedName(campo) + u')';
        value = value.toLower();
    } else {
        // Identical: the column and the word are compared exactly as typed.
        column = db::quotedName(campo);
    }
    // E.g. capitals, column NOME, "Contendo" and "ana" give Upper() of quoted NOME followed by
    // Predicado("Contendo", "ANA").
    lines = SqlPesquisaBusca(lines, column + u' ' + Predicado(operador, value));
    // Subclasses may append to the lines before the query reopens.
    adjustSearch(lines);
    Query->close();
    Query->setSql(lines);
    Query->open();
    afterOpenQuery();
    // Runs last, after the grid's columns are rebuilt, since it may accept the dialog or throw.
    afterSearch();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
    const db::Field* field = DBGrid1->dataModel()->field(column);
    // A grid column without a field does not change the ordering.
    if (!field) return;
    ui::HourglassCursor hourglass;
    QStringList lines = Query->sql();
    lines = SqlPesquisaOrdem(lines, field->fieldName());
    Query->close();
    Query->setSql(lines);
    Query->open();
    afterOpenQuery();
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    // Focus is set after the base class has shown the window, and guarded so a failure does not
    // escape the show event.
    ui::guarded([this] { focusAtShow(); });
}

void TF_PesquisaGlobal2::focusAtShow() {
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

bool TF_PesquisaGlobal2::eventFilter(QObject* obj, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in either grid, DBGrid1 or whatever resultGrid() returns, accepts the current row.
        if (enter && (obj == DBGrid1 || obj == resultGrid())) {
            ui::guarded([this] { B_OK->click(); });
            return true;
        }
        // The whole search panel searches with Enter, as the word box does.
        if (enter && (obj == ComboBox1 || obj == ComboBox2)) {
            Localizar1->trigger();
            return true;
        }
    }
    // Every other event and object goes to the base class unchanged.
    return TF_Global_Form5::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------------------

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobal2(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    // The order differs from the base class: here DefaultOperator 1 means "Iniciado", while 4 is
    // still "=".
    setChoices(ComboBox2, {ui::tx("Iniciado"), ui::tx("Finalizado"), ui::tx("Contendo"), "=", "<",
                           "<=", ">", ">=", "<>"});
    // B_Localiza and B_Pesquisa are the same button, so each check of B_Pesquisa below also sees
    // this one's state.
    B_Localiza = B_Pesquisa;
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setText(ui::tx("&Localizar"));
    B_Localiza->setToolTip(ui::tx("Localiza um registro"));
    // Disabled until a word is typed; Localizar1 and Pesquisar1 check the button, so Enter with an
    // empty word searches nothing.
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style, const QString& OrderField) {
    QStringList layout = SqlPesquisa(SQL);
    // A blank order field adds nothing; otherwise one ORDER BY line is appended after the whole
    // layout.
    if (!OrderField.trimmed().isEmpty())
        layout << QStringLiteral("ORDER BY ") + db::quotedName(OrderField.trimmed());
    return openWith(layout, ResultField, DefaultField, DefaultOperator, Style);
}

void TF_PesquisaGlobal5::afterOpenQuery() {
    // The row identifier a statement may carry for its caller is never shown.
    QList<ui::GridColumn> columns;
    for (const QString& name : Query->fieldNames()) {
        ui::GridColumn c;
        c.field = name;
        c.title = name;
        // Compared without case, so "rowid" is hidden too.
        c.visible = name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) != 0;
        columns << c;
    }
    DBGrid1->setColumns(columns);
}

void TF_PesquisaGlobal5::afterPreselection() {
    // Walks backwards so removing an item does not shift the ones still to be checked.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemData(i).toString().compare(QLatin1String("ROWID"),
                                                      Qt::CaseInsensitive) == 0)
            ComboBox1->removeItem(i);
}

void TF_PesquisaGlobal5::afterSearch() {
    const int rows = Query->recordCount();
    // One row accepts the dialog at once; none leaves it open; more moves to the first row and
    // throws db::Abort, which also ends the handler that started the search.
    if (rows == 1) {
        B_OK->click();
    } else if (rows > 1) {
        Query->first();
        throw db::Abort();
    }
}

void TF_PesquisaGlobal5::focusAtShow() {
    if (style_ == pgWordSearch && Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        // Selecting the word lets a new one replace it at the first key.
        Word_Search->selectAll();
    } else {
        resultGrid()->setFocus();
    }
}

// ---------------------------------------------------------------------------------------

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // The marks of the check-box column live in the rows read, never in the database.
    Query->setCachedUpdates(true);
    // DBGrid1 is detached and hidden; cxGrid1, created below, shows the rows instead.
    DBGrid1->setDataSource(nullptr);
    DBGrid1->hide();

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    ativo->setContentsMargins(8, 0, 0, 0);
    chkAtivos = new QCheckBox(ui::tx("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(ui::tx("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    // Panel1's layout is the QHBoxLayout created by the base constructor, so the cast holds.
    static_cast<QHBoxLayout*>(Panel1->layout())->addWidget(pnlAtivo);

    cxGrid1 = new ui::TableGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->setDataSource(DataSource1);
    cxGrid1->view()->installEventFilter(this);
    cxGrid1->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGrid1->view()->addActions(PopupMenu1->actions());
    cxGrid1->setRowColor([this](int row) {
        // Inactive rows in red while the active/inactive choice is offered.
        if (!pnlAtivo->isVisibleTo(this) || campoAtivo_.isEmpty()) return QColor();
        const db::Field* f = Query->findField(campoAtivo_);
        if (!f) return QColor();
        const db::Value v = Query->valueAt(row, f->index());
        // Only a value equal to 1 counts as active: 0 and null both paint the row red. An invalid
        // QColor leaves the grid's own colour.
        return !v.isNull() && v.toFloat() == 1 ? QColor(Qt::black) : QColor(Qt::red);
    });
    body()->addWidget(cxGrid1, 1);

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* selecao = new QHBoxLayout(pnlMultiplasSelecao);
    selecao->setContentsMargins(0, 4, 0, 0);
    auto button = [this, selecao](const char* name, const QString& caption) {
        auto* b = new ui::SpeedButton(pnlMultiplasSelecao);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        selecao->addWidget(b);
        return b;
    };
    b_SelecionarTodos = button("b_SelecionarTodos", ui::tx("Selecionar Todos"));
    b_DesmarcarTodos = button("b_DesmarcarTodos", ui::tx("Desmarcar Todos"));
    b_InverterSelecao = button("b_InverterSelecao", ui::tx("Inverter Seleção"));
    selecao->addStretch(1);
    body()->addWidget(pnlMultiplasSelecao);

    ui::on(b_SelecionarTodos, &QToolButton::clicked, this,
           [this](bool) { b_SelecionarTodosClick(); });
    ui::on(b_DesmarcarTodos, &QToolButton::clicked, this,
           [this](bool) { b_DesmarcarTodosClick(); });
    ui::on(b_InverterSelecao, &QToolButton::clicked, this,
           [this](bool) { b_InverterSelecaoClick(); });
    // Either check box reruns the search at once, through this class's B_PesquisaClick with its
    // check of the choice.
    ui::on(chkAtivos, &QCheckBox::clicked, this, [this](bool) { B_PesquisaClick(); });
    ui::on(chkInativos, &QCheckBox::clicked, this, [this](bool) { B_PesquisaClick(); });
    ui::on(cxGrid1->view(), &ui::GridTableView::doubleClicked, this, [this] {
        // In multi-selection a double click first marks the row it lands on, so result() counts
        // it.
        if (multi_) setSel(1);
        B_OK->click();
    });
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    const TParametrosPesquisa p = parametrosPesquisa;
    multi_ = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multi_);
    campoAtivo_ = p.nomeCampoAtivo;
    // Checked in capitals, so any statement whose text contains "ativo" in any case gets ATIVO as
    // its active field.
    if (campoAtivo_.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        campoAtivo_ = QStringLiteral("ATIVO");
    // Written back so that later code reading parametrosPesquisa sees the field actually used.
    parametrosPesquisa.nomeCampoAtivo = campoAtivo_;
    pnlAtivo->setVisible(!campoAtivo_.isEmpty());
    chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
    chkInativos->setVisible(!p.EscondeCheckAtivoInativo);
    // Kept so that each search can start again from this statement.
    layout_ = SqlPesquisaRelatorio(p.Sql);
    std::optional<QStringList> chosen;
    try {
        prepare(layout_, p.DefaultField, p.DefaultOperator, pgWordSearch);
        // More than three columns to read: each as wide as its contents.
        if (ComboBox1->count() > 3)
            cxGrid1->fitToContents();
        else
            cxGrid1->shareWidth();
        // The first search runs inside the dialog's own loop, where choosing a single row
        // at once can close it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The blockers keep setting the boxes from emitting their signals; the first
                // search then shows active rows only.
                const QSignalBlocker a(chkAtivos), b(chkInativos);
                chkAtivos->setChecked(true);
                chkInativos->setChecked(false);
                ui::guarded([this] { B_PesquisaClick(); });
            },
            Qt::QueuedConnection);
        // result() is called while the query is still open, before the close below.
        if (exec() == QDialog::Accepted && Query->active()) chosen = result();
    } catch (...) {
        // Both this path and the normal one close the query and call resetParametros before
        // leaving.
        Query->close();
        resetParametros();
        throw;
    }
    Query->close();
    resetParametros();
    return chosen;
}

std::optional<QStringList> TF_PesquisaGlobal5Report::result() {
    QStringList texts;
    auto wholeRow = [&] {
        for (int i = 0; i < Query->fieldCount(); ++i) texts << Query->field(i)->asString();
    };
    if (!multi_) {
        // Without multi-selection the texts are every field of the current row, or an empty list
        // when there are no rows.
        if (!Query->isEmpty()) wholeRow();
        return texts;
    }
    // A single row counts as chosen even when unmarked.
    if (Query->recordCount() == 1) {
        Query->first();
        wholeRow();
        return texts;
    }
    // Here ResultField is a 0-based column: 0 is the first field. With it, two marked rows of five
    // give two texts.
    const int column = parametrosPesquisa.ResultField;
    db::Field* sel = Query->fieldByName(QStringLiteral("SEL"));
    // The loop leaves the cursor at the end of the rows.
    for (Query->first(); !Query->eof(); Query->next())
        if (sel->asInteger() == 1 && column >= 0 && column < Query->fieldCount())
            texts << Query->field(column)->asString();
    return texts;
}

void TF_PesquisaGlobal5Report::B_PesquisaClick() {
    // With the active/inactive panel shown, at least one box must be checked, or nothing is
    // searched.
    if (pnlAtivo->isVisibleTo(this) && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Dialogs::information(ui::tx("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    // Each search starts from the caller's statement again: the marks of the rows go.
    Query->close();
    Query->setSql(layout_);
    // The inherited search then reads layout_ back from the query and adds its condition.
    TF_PesquisaGlobal5::B_PesquisaClick();
}

void TF_PesquisaGlobal5Report::adjustSearch(QStringList& lines) {
    // Both boxes checked adds no filter; neither is stopped earlier, in B_PesquisaClick.
    if (!pnlAtivo->isVisibleTo(this) || chkAtivos->isChecked() == chkInativos->isChecked()) return;
    // E.g. "Ativos" alone appends " AND ATIVO = 1 " after the search's lines.
    lines << QStringLiteral(" AND ") + campoAtivo_ +
                 (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

void TF_PesquisaGlobal5Report::afterOpenQuery() {
    // Eleven positions: the check box, nine columns, the hidden active state. The query's
    // columns fill them in order, from the check box in multi-selection, after it otherwise.
    QList<ui::TableViewColumn> columns(kGridPositions);
    columns[0].checkBox = true;
    columns[0].visible = multi_;
    columns[0].width = 24;
    const QStringList names = Query->fieldNames();
    for (int k = 0; k < names.size(); ++k) {
        // E.g. in multi-selection SEL, COD, NOME take positions 0, 1, 2; otherwise COD, NOME take
        // 1, 2 and the check box has no field.
        const int position = multi_ ? k : k + 1;
        // At most nine data columns show; later fields of the query get no position.
        if (position > 9) break;
        if (position == 0) {
            columns[0].field = names[k];
            continue;
        }
        columns[position].field = names[k];
        columns[position].caption = names[k];
    }
    // Only the positions holding a column of their own are shown, never the active state.
    for (int position = 1; position <= 9; ++position)
        columns[position].visible =
            !columns[position].field.isEmpty() &&
            columns[position].field.compare(campoAtivo_, Qt::CaseInsensitive) != 0;
    columns[grdAtivo].field = campoAtivo_;
    columns[grdAtivo].visible = false;
    cxGrid1->setColumns(columns);
}

void TF_PesquisaGlobal5Report::afterPreselection() {
    for (int i = ComboBox1->count() - 1; i >= 0; --i) {
        const QString name = ComboBox1->itemData(i).toString();
        // SEL and the active field are never offered as search columns.
        if (name.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0 ||
            (!campoAtivo_.isEmpty() && name.compare(campoAtivo_, Qt::CaseInsensitive) == 0))
            ComboBox1->removeItem(i);
    }
}

void TF_PesquisaGlobal5Report::focusAtShow() {
    // Unlike the parent there is no check of the style, since Open always prepares with
    // pgWordSearch.
    Word_Search->setFocus();
    Word_Search->selectAll();
}

void TF_PesquisaGlobal5Report::setSel(int value) {
    // Marks only the current row, and does nothing when the query is closed or empty.
    if (!Query->active() || Query->isEmpty()) return;
    Query->edit();
    Query->fieldByName(QStringLiteral("SEL"))->setAsInteger(value);
    Query->post();
}

void TF_PesquisaGlobal5Report::markRows(const std::function<int(int)>& mark) {
    if (!Query->active() || Query->isEmpty()) return;
    ui::HourglassCursor hourglass;
    // The current row is remembered and restored, so marking all rows does not move the cursor.
    const int start = Query->recNo();
    db::Field* sel = Query->fieldByName(QStringLiteral("SEL"));
    for (Query->first(); !Query->eof(); Query->next()) {
        Query->edit();
        sel->setAsInteger(mark(int(sel->asInteger())));
        Query->post();
    }
    Query->setRecNo(start);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() {
    markRows([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() {
    markRows([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() {
    // Inverting turns 1 into 0 and any other value, 0 included, into 1.
    markRows([](int v) { return v == 1 ? 0 : 1; });
}

// ---------------------------------------------------------------------------------------

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaGlobal2(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // The word is searched in the column the caller's statement names, always in capitals.
    ComboBox1->hide();
    ComboBox2->hide();
    RadioMinuscula->hide();
    RadioMaiuscula->hide();
    RadioIdentico->hide();
    auto* panel = static_cast<QHBoxLayout*>(Panel1->layout());
    const int at = panel->indexOf(B_Pesquisa);
    RadioConteudo = new QRadioButton(ui::tx("Conteúdo"), Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(ui::tx("Iniciado por"), Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(ui::tx("Finalizado por"), Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    // Each insert goes at the same index, pushing the previous one right: the order becomes
    // Conteúdo, Iniciado, Finalizado, then the button.
    panel->insertWidget(at, RadioFinalizado);
    panel->insertWidget(at, RadioIniciado);
    panel->insertWidget(at, RadioConteudo);
}

db::Value TF_PesquisaGlobal::Open() {
    Results.clear();
    style_ = WordSearch ? pgWordSearch : pgSingle;
    // The word is cleared, so with "Conteúdo" the first opening uses the pattern "%%".
    Word_Search->clear();
    B_Pesquisa->setVisible(WordSearch);
    Panel1->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    Query->close();
    // The caller must have set Query's statement, with a WordSearch parameter when WordSearch is
    // on.
    if (WordSearch) setWordSearchParam();
    Query->open();
    db::Value result;
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty()) {
        // Every field of the accepted row is kept, so GetResults can be asked for any of them
        // afterwards.
        for (int i = 0; i < Query->fieldCount(); ++i) Results << Query->field(i)->value();
        result = GetResults(ResultField);
    }
    Query->close();
    return result;
}

db::Value TF_PesquisaGlobal::GetResults(int index) const {
    // 1-based: GetResults(2) is the second field; 0 or a value past the row gives a default
    // db::Value.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : db::Value();
}

void TF_PesquisaGlobal::setWordSearchParam() {
    // The word is trimmed and put in capitals: "ana" becomes "%ANA%", "ANA%" or "%ANA" for
    // Conteúdo, Iniciado por and Finalizado por.
    const QString word = Word_Search->text().trimmed().toUpper();
    QString pattern = u'%' + word + u'%';
    if (RadioIniciado->isChecked())
        pattern = word + u'%';
    else if (RadioFinalizado->isChecked())
        pattern = u'%' + word;
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    ui::HourglassCursor hourglass;
    Query->close();
    setWordSearchParam();
    // Only the parameter changes; no afterSearch runs, so no row is chosen automatically.
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    if (const db::Field* field = DBGrid1->dataModel()->field(column))
        toggleTitleSort(*Query, field->fieldName());
}

void TF_PesquisaGlobal::focusAtShow() {
    if (WordSearch)
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void toggleTitleSort(db::Query& query, const QString& fieldName) {
    static const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
    static const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");
    static const QString kWhereWord = QStringLiteral("where"),
                         kOrderWords = QStringLiteral("order by");
    ui::HourglassCursor hourglass;
    const QStringList oldLines = query.sql();
    const QString text = oldLines.join(u'\n');
    const qsizetype len = text.size();
    // The first "where" and the first "order by" anywhere in the text are taken, matched without
    // case; the head is the text before whichever comes first.
    const qsizetype w = text.indexOf(kWhereWord, 0, Qt::CaseInsensitive);
    const qsizetype o = text.indexOf(kOrderWords, 0, Qt::CaseInsensitive);
    const qsizetype headEnd = std::min(w < 0 ? len : w, o < 0 ? len : o);
    QString condition, ordering;
    if (w >= 0) {
        const qsizetype from = w + kWhereWord.size();
        condition = text.mid(from, (o > w ? o : len) - from).trimmed();
    }
    if (o >= 0) {
        const qsizetype from = o + kOrderWords.size();
        ordering = text.mid(from, (w > o ? w : len) - from).trimmed();
    }
    const QString column = db::quotedName(fieldName);
    // Without its trailing blanks, so that clicking again does not grow the statement.
    QString sql = text.left(headEnd);
    while (!sql.isEmpty() && sql.back().isSpace()) sql.chop(1);
    if (!condition.isEmpty()) sql += QStringLiteral(" where ") + condition;
    // Clicks alternate: with no ASC tag the column gets ASC; with it, DESC; with DESC the ordering
    // text differs from the column, so ASC comes back. Any other ordering is replaced.
    if (text.contains(column + kAsc))
        sql += QStringLiteral(" order by ") + column + kDesc;
    else if (ordering != column)
        sql += QStringLiteral(" order by ") + column + kAsc;
    try {
        query.close();
        query.setSqlText(sql);
        query.open();
    } catch (const db::Abort&) {
        // An abort passes on unchanged; any other error restores the old lines, reopens them and
        // becomes an abort.
        throw;
    } catch (const std::exception&) {
        ui::Dialogs::error(ui::tx("Erro no filtro!"));
        query.close();
        query.setSql(oldLines);
        query.open();
        throw db::Abort();
    }
}

}  // namespace forms
