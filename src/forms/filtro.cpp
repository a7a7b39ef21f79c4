/*
 * Lets the user of a list window compose a WHERE criterion and an ORDER BY list for that window's
 * query, and checks them before they are used. Filtro copies the main query's field names and
 * parameters into the dialog, then either shows it or, when hidden, runs B_OKClick at once.
 * B_OKClick joins the memo's criterion with CONDICAO_EXTRA, test-runs the result through the
 * read-only Query1 with the copied parameters, and raises db::Abort after an error message if the
 * engine refuses it. The operator buttons append fragments built by Expressao, ExpressaoLike and
 * formatValue to the memo. TFilter and TFilter5 are small dialog bases that share only the
 * two-button tool bar.
 */
#include "filtro.h"

#include <QApplication>
#include <QGridLayout>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "db/dialect/translator.h"
#include "forms_sql.h"
#include "routines/dbroutines.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace forms {

namespace {

// The fixed header is translated here, but the detail is appended as given, because whyRefused
// already returns translated text.
QString filterError(const QString& detail) {
    return ui::translated(
               ui::tx("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")) +
           detail;
}

// The engine could not read the statement (SQLite's SQLITE_ERROR; PostgreSQL's class 42,
// an unknown name or a syntax error): the wording of the criterion is at fault.
bool statementRefused(const std::exception& e) {
    // Exceptions that are not db::DbError give a null pointer and count as not refused, so they
    // get the technical message.
    const auto* err = dynamic_cast<const db::DbError*>(&e);
    return err && err->kind() == db::DbError::Kind::StatementRefused;
}

// The first name in the criterion that is no column of the list: most often a text typed
// without its single quotes (RAZAO_SOCIAL = CEREALISTA), else a column misspelt.
QString unknownName(const QString& criterion, const QStringList& columns) {
    // SQL keywords and Oracle pseudo-columns that may stand bare in a criterion. They are compared
    // upper-cased and only against unquoted identifiers.
    static const QSet<QString> words = {
        "AND",    "OR",           "NOT",          "LIKE",   "IN",    "IS",    "NULL", "BETWEEN",
        "ESCAPE", "EXISTS",       "SELECT",       "FROM",   "WHERE", "CASE",  "WHEN", "THEN",
        "ELSE",   "END",          "DISTINCT",     "AS",     "ALL",   "ANY",   "SOME", "SYSDATE",
        "USER",   "CURRENT_DATE", "SYSTIMESTAMP", "ROWNUM", "LEVEL", "PRIOR", "DUAL"};
    // A criterion the tokenizer cannot read gives an empty name, so whyRefused falls back to the
    // engine's message.
    std::vector<db::Token> tokens;
    try {
        tokens = db::tokenize(criterion);
    } catch (const db::Error&) {
        return QString();
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        const db::Token& t = tokens[i];
        const bool bare = t.kind == db::TokenKind::Ident;
        if (!bare && t.kind != db::TokenKind::QuotedIdent) continue;
        // Function calls such as UPPER(x) and the parts of a qualified name such as X.COL are not
        // judged as columns of the list.
        const bool called = i + 1 < tokens.size() && tokens[i + 1].is("(");
        const bool dotted =
            (i > 0 && tokens[i - 1].is(".")) || (i + 1 < tokens.size() && tokens[i + 1].is("."));
        if (called || dotted || (bare && words.contains(t.text.toUpper()))) continue;
        const auto same = [&](const QString& c) {
            // Bare names match columns in any case: razao_social matches RAZAO_SOCIAL. A quoted
            // name must match exactly.
            return c.compare(t.text, bare ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        };
        // Only the first unmatched name is reported. With an empty column list, the first
        // non-keyword name is returned.
        if (std::none_of(columns.begin(), columns.end(), same)) return t.text;
    }
    return QString();
}

// Builds one operator button at a fixed minimum size and places it in the group's grid cell.
ui::SpeedButton* operatorButton(QWidget* parent, QGridLayout* grid, int row, int col,
                                const char* name, const QString& caption, const QString& hint) {
    auto* b = new ui::SpeedButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setMinimumSize(86, 24);
    grid->addWidget(b, row, col);
    return b;
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(ui::tx("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(680, 420);
    B_OK = addToolButton(QStringLiteral("B_OK"), ui::tx("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), ui::tx("&Cancela"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, ui::tx("Critério de Seleção"));
    auto* page1 = new QGridLayout(TabSheet1);
    Label1 = new QLabel(ui::tx("Campos disponíveis"), TabSheet1);
    Label2 = new QLabel(ui::tx("Critério"), TabSheet1);
    ListFieldWhere = new QListWidget(TabSheet1);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    // The list is sorted by name, so its order is alphabetical and not the query's field order.
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new ui::Memo(TabSheet1);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    SpeedButton1 = new ui::Button(TabSheet1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(ui::tx("&Limpar"));
    SpeedButton2 = new ui::Button(TabSheet1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(ui::tx("&Restaurar"));
    GroupBox1 = new QGroupBox(ui::tx("Operadores"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* ops = new QGridLayout(GroupBox1);
    ops->setSpacing(2);
    SpeedButton3 =
        operatorButton(GroupBox1, ops, 0, 0, "SpeedButton3", QStringLiteral("="), ui::tx("Igual"));
    SpeedButton6 = operatorButton(GroupBox1, ops, 0, 1, "SpeedButton6", QStringLiteral("<>"),
                                  ui::tx("Diferente"));
    SpeedButton14 =
        operatorButton(GroupBox1, ops, 1, 0, "SpeedButton14", QStringLiteral("<"), ui::tx("Menor"));
    SpeedButton16 =
        operatorButton(GroupBox1, ops, 1, 1, "SpeedButton16", QStringLiteral(">"), ui::tx("Maior"));
    SpeedButton13 = operatorButton(GroupBox1, ops, 2, 0, "SpeedButton13", QStringLiteral("<="),
                                   ui::tx("Menor ou Igual"));
    SpeedButton15 = operatorButton(GroupBox1, ops, 2, 1, "SpeedButton15", QStringLiteral(">="),
                                   ui::tx("Maior ou Igual"));
    SpeedButton7 =
        operatorButton(GroupBox1, ops, 3, 0, "SpeedButton7", ui::tx("Iniciado por"), QString());
    SpeedButton11 =
        operatorButton(GroupBox1, ops, 3, 1, "SpeedButton11", ui::tx("Contendo"), QString());
    SpeedButton10 =
        operatorButton(GroupBox1, ops, 4, 0, "SpeedButton10", ui::tx("Finalizado por"), QString());
    SpeedButton12 =
        operatorButton(GroupBox1, ops, 4, 1, "SpeedButton12", ui::tx("Período"), QString());
    SpeedButton9 = operatorButton(GroupBox1, ops, 5, 0, "SpeedButton9", ui::tx("E"), QString());
    SpeedButton8 = operatorButton(GroupBox1, ops, 5, 1, "SpeedButton8", ui::tx("OU"), QString());
    SpeedButton4 = operatorButton(GroupBox1, ops, 6, 0, "SpeedButton4", QStringLiteral("("),
                                  ui::tx("Abre Parênteses"));
    SpeedButton5 = operatorButton(GroupBox1, ops, 6, 1, "SpeedButton5", QStringLiteral(")"),
                                  ui::tx("Fecha Parênteses"));
    page1->addWidget(Label1, 0, 0);
    page1->addWidget(Label2, 0, 1);
    page1->addWidget(ListFieldWhere, 1, 0, 2, 1);
    page1->addWidget(MemoWhere, 1, 1);
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addWidget(SpeedButton1);
    memoButtons->addWidget(SpeedButton2);
    memoButtons->addStretch();
    page1->addLayout(memoButtons, 2, 1);
    page1->addWidget(GroupBox1, 0, 2, 3, 1);
    page1->setColumnStretch(0, 2);
    page1->setColumnStretch(1, 3);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, ui::tx("Classificação", "ordem das linhas"));
    ui::setDisambiguation(TabSheet2, "ordem das linhas");
    auto* page2 = new QGridLayout(TabSheet2);
    Label3 = new QLabel(ui::tx("Campos disponíveis"), TabSheet2);
    Label4 = new QLabel(ui::tx("Classificar por"), TabSheet2);
    ListFieldOrder = new QListWidget(TabSheet2);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(TabSheet2);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    ckDesc = new QCheckBox(ui::tx("Decrescente"), TabSheet2);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    B_adiciona = new ui::Button(TabSheet2);
    B_adiciona->setObjectName(QStringLiteral("B_adiciona"));
    B_adiciona->setText(ui::tx("&Adiciona >>"));
    B_Remove = new ui::Button(TabSheet2);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    B_Remove->setText(ui::tx("<< &Remove"));
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(ckDesc);
    middle->addWidget(B_adiciona);
    middle->addWidget(B_Remove);
    middle->addStretch();
    page2->addWidget(Label3, 0, 0);
    page2->addWidget(Label4, 0, 2);
    page2->addWidget(ListFieldOrder, 1, 0);
    page2->addLayout(middle, 1, 1);
    page2->addWidget(ListFieldOrderSelect, 1, 2);

    // A separate query on the same database, used only for the test run of B_OKClick. MTable is
    // never opened here.
    Query1 = new db::Query(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setDatabaseName(QStringLiteral("Data_Base"));
    // The test run of a criterion never writes.
    Query1->setReadOnly(true);

    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    ui::on(SpeedButton1, &QPushButton::clicked, this, [this](bool) { MemoWhere->clear(); });
    // Restaurar brings back StrWhere, the text the memo held when Filtro last opened the dialog.
    ui::on(SpeedButton2, &QPushButton::clicked, this,
           [this](bool) { MemoWhere->setPlainText(StrWhere); });
    // The prompt's caption is translated when shown.
    const std::pair<ui::SpeedButton*, std::pair<QString, const char*>> comparisons[] = {
        {SpeedButton3, {ui::tx("Valor igual a"), "="}},
        {SpeedButton6, {ui::tx("Diferente de"), "<>"}},
        {SpeedButton14, {ui::tx("Menor que"), "<"}},
        {SpeedButton16, {ui::tx("Maior que"), ">"}},
        {SpeedButton13, {ui::tx("Menor ou igual a"), "<="}},
        {SpeedButton15, {ui::tx("Maior ou igual a"), ">="}}};
    // Each comparison button captures its prompt caption and operator by value, so the lambdas
    // outlive the local array.
    for (const auto& [button, args] : comparisons) {
        const QString titulo = args.first, operador = QString::fromUtf8(args.second);

        ui::on(button, &QToolButton::clicked, this,
               [this, titulo, operador](bool) { append(Expressao(titulo, operador)); });
    }
    // ExpressaoLike codes: 1 for starts with, 2 for contains, 3 for ends with.
    ui::on(SpeedButton7, &QToolButton::clicked, this, [this](bool) { append(ExpressaoLike(1)); });
    ui::on(SpeedButton11, &QToolButton::clicked, this, [this](bool) { append(ExpressaoLike(2)); });
    ui::on(SpeedButton10, &QToolButton::clicked, this, [this](bool) { append(ExpressaoLike(3)); });
    ui::on(SpeedButton12, &QToolButton::clicked, this, [this](bool) { SpeedButton12Click(); });
    ui::on(SpeedButton9, &QToolButton::clicked, this,
           [this](bool) { append(QStringLiteral(" AND ")); });
    ui::on(SpeedButton8, &QToolButton::clicked, this,
           [this](bool) { append(QStringLiteral(" OR ")); });
    ui::on(SpeedButton4, &QToolButton::clicked, this,
           [this](bool) { append(QStringLiteral(" ( ")); });
    ui::on(SpeedButton5, &QToolButton::clicked, this,
           [this](bool) { append(QStringLiteral(" ) ")); });
    ui::on(B_adiciona, &QPushButton::clicked, this, [this](bool) { B_adicionaClick(); });
    ui::on(B_Remove, &QPushButton::clicked, this, [this](bool) { B_RemoveClick(); });
    ui::on(ListFieldOrder, &QListWidget::itemDoubleClicked, this,
           [this](QListWidgetItem*) { B_adicionaClick(); });
    ui::on(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
           [this](QListWidgetItem*) { B_RemoveClick(); });
}

// Only reads through the pointer reference. The parameters are copied so that Query1 can bind the
// same values by name in B_OKClick.
QString TF_FiltroGlobal::Filtro(db::Query*& MainTable, bool Oculto) {
    MTable = MainTable;
    ParametersValues.clear();
    ParametersCount = MTable->params().count();
    for (int i = 0; i < ParametersCount; ++i) {
        const db::Param& p = MTable->params()[i];
        ParametersValues << ParameterValue{p.value(), p.name(), p.dataType()};
    }
    ListFieldWhere->clear();
    ListFieldWhere->addItems(MTable->fieldNames());
    // Columns already chosen for ordering, with or without the " desc" suffix, stay out of the
    // available list. The chosen order therefore carries over between calls on the same dialog:
    // with "NOME desc" chosen, NOME is not offered again.
    QStringList ordered;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        ordered << ListFieldOrderSelect->item(i)->text();
    ListFieldOrder->clear();
    for (const QString& name : MTable->fieldNames())
        if (!ordered.contains(name) && !ordered.contains(name + QStringLiteral(" desc")))
            ListFieldOrder->addItem(name);
    StrWhere = MemoWhere->toPlainText();
    // Hidden mode shows nothing. A refused criterion's db::Abort from B_OKClick propagates out of
    // Filtro.
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    // On cancel the caller gets the main query's current statement text, so nothing changes.
    return exec() == QDialog::Accepted ? ResultCommand : MTable->sqlText();
}

void TF_FiltroGlobal::B_OKClick() {
    const QString criterion = MemoWhere->toPlainText();
    const bool hasCriterion = !criterion.trimmed().isEmpty();
    const bool hasExtra = !CONDICAO_EXTRA.trimmed().isEmpty();
    QString cond;
    // The parentheses keep an OR in the user's text from binding across the extra condition. For
    // example, "A=1 OR B=2" with extra "EMP=3" becomes "(A=1 OR B=2) AND (EMP=3)".
    if (hasCriterion && hasExtra)
        cond = u'(' + criterion + QStringLiteral(") AND (") + CONDICAO_EXTRA + u')';
    else if (hasCriterion)
        cond = u'(' + criterion + u')';
    else if (hasExtra)
        cond = u'(' + CONDICAO_EXTRA + u')';
    QString ord;
    if (ListFieldOrderSelect->count() > 0) {
        QStringList entries;
        for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
            entries << ListFieldOrderSelect->item(i)->text();
        // The chosen entries, " desc" suffixes included, are joined into one text before being
        // turned into the ORDER BY part.
        ord = SqlFiltroOrdem(orderByFromCommaText(commaText(entries).trimmed()));
    }
    // The test statement ends its condition with "1 = 0", so the engine parses it and checks every
    // name but reads no row. ResultCommand is the same statement without that guard.
    const QString test = SqlFiltro(SQL_MAINTABLE, cond, ord, true);
    ResultCommand = SqlFiltro(SQL_MAINTABLE, cond, ord, false);

    try {
        Query1->close();
        Query1->setSqlText(test);
        // Parameters are bound by name. A parameter the test statement lacks is skipped, not an
        // error.
        for (const ParameterValue& row : std::as_const(ParametersValues)) {
            if (db::Param* p = Query1->params().find(row.name)) {
                p->setValue(row.value);
                p->setDataType(row.dataType);
            }
        }
        Query1->open();
        Query1->close();
    } catch (const db::Abort&) {
        throw;
    } catch (const std::exception& e) {
        Query1->close();
        ui::Dialogs::error(filterError(whyRefused(e)));
        // After the message, the silent abort skips accept(). Callers of Filtro in hidden mode see
        // the abort.
        throw db::Abort();
    }
    accept();
}

QString TF_FiltroGlobal::whyRefused(const std::exception& e) const {
    // A refused statement that names something not in the field list gets a hint to quote the
    // text. Any other failure uses the database's wording.
    if (statementRefused(e)) {
        const QString name =
            unknownName(MemoWhere->toPlainText(), MTable ? MTable->fieldNames() : QStringList());
        if (!name.isEmpty())
            return ui::translated(ui::tx("%1 não é um campo da lista. Um texto a comparar vai "
                                         "entre aspas simples: '%1'. Se for um campo, confira "
                                         "o nome em \"Campos disponíveis\"."))
                .arg(name);
    }
    // The database's wording, by the engine's code; its own message if even that fails.
    const QString technical = MensagemTecnica(e);
    // If MensagemErro itself throws, the untranslated technical text is shown instead.
    try {
        return ui::translated(MensagemErro(technical));
    } catch (const std::exception&) {
        return technical;
    }
}

void TF_FiltroGlobal::B_CancelaClick() {
    reject();
}

void TF_FiltroGlobal::B_adicionaClick() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    // Acts only when the current item is also selected. Otherwise a click or double click does
    // nothing.
    if (!item || !item->isSelected()) return;
    // The " desc" suffix marks a descending column. Filtro and B_RemoveClick both recognise it.
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? item->text() + QStringLiteral(" desc")
                                                      : item->text());
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
}

void TF_FiltroGlobal::B_RemoveClick() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item || !item->isSelected()) return;
    QString name = item->text();
    // The value 5 is the length of " desc", so the plain column name goes back to the available
    // list.
    if (name.endsWith(QStringLiteral(" desc"))) name.chop(5);
    ListFieldOrder->addItem(name);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
}

QString TF_FiltroGlobal::selectedColumn() const {
    QListWidgetItem* item = ListFieldWhere->currentItem();
    // Empty when no field is selected. Every operator path tests this before building text.
    return item && item->isSelected() ? item->text() : QString();
}

void TF_FiltroGlobal::append(const QString& text) {
    if (text.isEmpty()) return;
    // Text is always added at the end, wherever the user's cursor was. The cursor then moves to
    // the end so typing continues after it.
    MemoWhere->setPlainText(MemoWhere->toPlainText() + text);
    MemoWhere->moveCursor(QTextCursor::End);
}

QString TF_FiltroGlobal::formatValue(const QString& value) const {
    // The field's kind is judged by its class name. With no selected column or no query, the value
    // falls to the number-or-literal rule below.
    const db::Field* field = MTable ? MTable->findField(selectedColumn()) : nullptr;
    const QString cls = field ? field->className() : QString();
    if (cls == QLatin1String("TStringField")) return db::quotedLiteral(value);
    if (cls == QLatin1String("TDateTimeField")) {
        // Any value with ':' is rejected, as is any text the date parser cannot read. Both show
        // the same message.
        std::optional<double> day =
            value.contains(u':') ? std::nullopt : db::datetime::fromText(value);
        if (!day) {
            ui::Dialogs::error(ui::tx("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
            throw db::Abort();
        }
        // floor drops the time of day, so only the calendar date reaches TO_DATE.
        const QString text = db::datetime::toQDateTime(std::floor(*day))
                                 .date()
                                 .toString(QStringLiteral("dd/MM/yyyy"));
        return QStringLiteral("TO_DATE('") + text + QStringLiteral("', 'DD-MM-YYYY')");
    }
    // Numbers go as typed; anything else typed for them becomes a literal, so a value
    // never changes what the criterion does.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    // "12.5", "-3" and " .5 " go in as typed; "12,5" or "1e5" become quoted literals such as
    // '12,5'.
    return number.match(value).hasMatch() ? value : db::quotedLiteral(value);
}

QString TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    // The value prompt comes before the column check. Cancelling or entering nothing returns empty
    // text, which append ignores.
    const std::optional<QString> value = ui::Dialogs::prompt(titulo, QString(), QString());
    const QString column = selectedColumn();
    if (column.isEmpty()) {
        ui::Dialogs::error(ui::tx("Selecione um campo disponível!"));
        return QString();
    }
    if (!value || value->isEmpty()) return QString();
    // Spaces are removed from the operator, and the value is formatted for the selected column's
    // kind. For example, a text column NOME with "=" and ANA gives the quoted column name, then "=
    // 'ANA'".
    return u' ' + db::quotedName(column) + u' ' + QString(operador).remove(u' ') + u' ' +
           formatValue(*value);
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const QString column = selectedColumn();
    // Without a selected column this raises a DbError instead of showing the message that
    // Expressao and SpeedButton12Click show.
    if (column.isEmpty()) throw db::DbError(ui::tx("Nenhum campo foi selecionado !"));
    const QString caption = opcao == 1   ? ui::tx("Iniciado por")
                            : opcao == 2 ? ui::tx("Contendo")
                                         : ui::tx("Finalizado por");
    const std::optional<QString> value = ui::Dialogs::prompt(caption, QString(), QString());
    if (!value || value->isEmpty()) return QString();
    const QString v = value->trimmed();
    // With "SOJA" trimmed: code 1 gives "SOJA%", code 2 gives "%SOJA%", and any other code gives
    // "%SOJA".
    const QString pattern = opcao == 1 ? v + u'%' : opcao == 2 ? u'%' + v + u'%' : u'%' + v;
    return u' ' + db::quotedName(column) + QStringLiteral(" like ") + db::quotedLiteral(pattern);
}

void TF_FiltroGlobal::SpeedButton12Click() {
    const QString column = selectedColumn();
    if (column.isEmpty()) {
        ui::Dialogs::error(ui::tx("Selecione um campo disponível!"));
        return;
    }
    // A cancelled prompt gives an empty string, which is then formatted like any typed value. An
    // invalid date in either prompt aborts before anything is appended.
    const QString first = formatValue(
        ui::Dialogs::prompt(ui::tx("Valor Inicial"), QString(), QString()).value_or(QString()));
    const QString last = formatValue(
        ui::Dialogs::prompt(ui::tx("Valor Final"), QString(), QString()).value_or(QString()));
    append(u' ' + db::quotedName(column) + QStringLiteral(" BETWEEN ") + first +
           QStringLiteral(" AND ") + last);
}

// ---------------------------------------------------------------------------------------

TFilter::TFilter(QWidget* parent) : TF_Global_Form5(parent) {
    setWindowTitle(QStringLiteral("Filter"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    B_OK = addToolButton(QStringLiteral("B_OK"), ui::tx("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), ui::tx("&Cancela"));
    // Both buttons only close, so a caller cannot tell OK from Cancela by the result.
    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { close(); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { close(); });
    new ui::EnterNavigation(this);
}

TFilter5::TFilter5(QWidget* parent) : TF_Global_Form5(parent) {
    setWindowTitle(QStringLiteral("Filter5"));
    SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), ui::tx("&OK"));
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), ui::tx("&Cancela"));
    ui::on(SpeedButton2, &QToolButton::clicked, this,
           [this](bool) { closeWith(QDialog::Accepted); });
    ui::on(SpeedButton1, &QToolButton::clicked, this,
           [this](bool) { closeWith(QDialog::Rejected); });
    new ui::EnterNavigation(this, true);
}

void TFilter5::closeWith(int result) {
    // The focused control's exit runs first; a refused value keeps the window open.
    const int refused = ui::ExitRefusal::count;
    // Only focus inside this window is cleared, and clearing it runs that control's exit checks
    // before the counter is compared again.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    if (ui::ExitRefusal::count != refused) return;
    done(result);
}

}  // namespace forms
