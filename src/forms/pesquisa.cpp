#include "pesquisa.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "db/translator.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

namespace forms {

namespace {

const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrderBy = QStringLiteral("/* Clausula ORDER BY */");

qsizetype lastLineWith(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker)) return i;
    return -1;
}

}  // namespace

QString asciiUpper(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return out;
}

QString asciiLower(const QString& s) {
    QString out = s;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return out;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(760, 460);
    B_OK = addToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = addToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    ToolButton1 = new QWidget(ToolBar1);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setFixedWidth(8);
    B_Tabela = addToolButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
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
    ComboBox2->addItems({"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    Word_Search = new ui::Edit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(180);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new ui::SpeedButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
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
    DBGrid1->installEventFilter(this);
    body()->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Pesquisar"));
    Pesquisar1->setShortcut(ui::keys::Pesquisa);
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    // Enter is the grid's own key (and the search panel's): shown, not bound.
    OK1->setText(QStringLiteral("OK\tEnter"));
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setShortcut(ui::keys::Sair);
    addAction(Pesquisar1);
    addAction(Cancela1);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addActions(PopupMenu1->actions());
    PopupMenu2 = new QMenu(this);
    Localizar1 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    Panel1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Panel1->addAction(Localizar1);

    ui::on(B_OK, &QToolButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::on(B_Cancela, &QToolButton::clicked, this, [this](bool) { B_CancelaClick(); });
    ui::on(B_Pesquisa, &QToolButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    // Called directly, not through a click, so that a silent stop of the search also ends
    // what the key would do after it.
    ui::on(Pesquisar1, &QAction::triggered, this, [this](bool) {
        if (Pesquisar1->isEnabled() && B_Pesquisa->isVisible() && B_Pesquisa->isEnabled())
            B_PesquisaClick();
    });
    ui::on(OK1, &QAction::triggered, this, [this](bool) { B_OK->click(); });
    ui::on(Cancela1, &QAction::triggered, this, [this](bool) { B_Cancela->click(); });
    ui::on(Localizar1, &QAction::triggered, this, [this](bool) {
        if (B_Pesquisa->isEnabled()) B_PesquisaClick();
        DBGrid1->setFocus();
    });
    ui::on(DBGrid1, &ui::DBGrid::titleClicked, this,
           [this](int column) { DBGrid1TitleClick(column); });
    ui::on(DBGrid1, &ui::DBGrid::doubleClicked, this, [this] { B_OK->click(); });
    Word_Search->onKeyDown = [this](QWidget*, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        Localizar1->trigger();
        return true;
    };
}

db::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style) {
    return openWith({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhere, kOrderBy},
                    ResultField, DefaultField, DefaultOperator, Style);
}

db::Value TF_PesquisaGlobal2::openWith(const QStringList& layout, int ResultField, int DefaultField,
                                       int DefaultOperator, pgStyle Style) {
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
        ComboBox1->clear();
        ComboBox1->addItems(Query->fieldNames());
        ComboBox1->setCurrentIndex(
            DefaultField >= 1 && DefaultField <= ComboBox1->count() ? DefaultField - 1 : -1);
        ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count()
                                       ? DefaultOperator - 1
                                       : -1);
        afterPreselection();
    }
    db::Value result;
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty() && ResultField >= 1 &&
        ResultField <= Query->fieldCount())
        result = Query->field(ResultField - 1)->value();
    Query->close();
    return result;
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const {
    const QString v = valor.trimmed();
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + db::quotedLiteral(u'%' + v + u'%') + u' ';
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + db::quotedLiteral(v + u'%') + u' ';
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + db::quotedLiteral(u'%' + v) + u' ';
    return operador + u' ' + db::quotedLiteral(v) + u' ';
}

void TF_PesquisaGlobal2::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal2::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    ui::HourglassCursor hourglass;
    QStringList lines = Query->sql();
    const qsizetype w = lastLineWith(lines, kWhere), o = lastLineWith(lines, kOrderBy);
    if (w < 0 || o < 0) return;
    if (o > w) lines.remove(w, o - w);
    // Only the operators of the list: anything else would go into the statement as typed.
    QString operador = ComboBox2->currentText();
    QString column, value = Word_Search->text();
    if (RadioMaiuscula->isChecked()) {
        column = QStringLiteral("Upper(") + db::quotedName(ComboBox1->currentText()) + u')';
        value = asciiUpper(value);
    } else if (RadioMinuscula->isChecked()) {
        column = QStringLiteral("Lower(") + db::quotedName(ComboBox1->currentText()) + u')';
        value = asciiLower(value);
    } else {
        column = db::quotedName(ComboBox1->currentText());
    }
    lines.insert(w, kWhere);
    lines.insert(w + 1, QStringLiteral("WHERE ") + column + u' ' + Predicado(operador, value));
    Query->close();
    Query->setSql(lines);
    Query->open();
    afterOpenQuery();
    afterSearch();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column) {
    const db::Field* field = DBGrid1->dataModel()->field(column);
    if (!field) return;
    ui::HourglassCursor hourglass;
    QStringList lines = Query->sql();
    const qsizetype o = lastLineWith(lines, kOrderBy);
    if (o >= 0) lines.resize(o);
    lines << kOrderBy << QStringLiteral("ORDER BY ") + db::quotedName(field->fieldName());
    Query->close();
    Query->setSql(lines);
    Query->open();
    afterOpenQuery();
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    ui::guarded([this] { focusAtShow(); });
}

void TF_PesquisaGlobal2::focusAtShow() {
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

bool TF_PesquisaGlobal2::eventFilter(QObject* obj, QEvent* e) {
    if (obj == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded([this] { B_OK->click(); });
            return true;
        }
    }
    return TF_Global_Form5::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------------------

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaGlobal2(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    ComboBox2->clear();
    ComboBox2->addItems({"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    B_Localiza = B_Pesquisa;
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setText(QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString& t) { B_Localiza->setEnabled(!t.isEmpty()); });
}

db::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style, const QString& OrderField) {
    QStringList layout{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhere,
                       kOrderBy};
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
        c.visible = name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) != 0;
        columns << c;
    }
    DBGrid1->setColumns(columns);
}

void TF_PesquisaGlobal5::afterPreselection() {
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0)
            ComboBox1->removeItem(i);
}

void TF_PesquisaGlobal5::afterSearch() {
    const int rows = Query->recordCount();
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
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

}  // namespace forms
