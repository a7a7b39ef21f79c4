/*
 * A list window over MainTable with buttons, and menu items mirroring them, for new, change,
 * delete, filter, print and exit. It also holds LeDireitos, which the detail window uses too.
 * FormShow reads the rights, enables the buttons, remembers the filter query's first SQL and opens
 * MainTable, and the destructor closes it. filtra runs the filter dialog from the last criterion,
 * ordering and extra condition, and reopens the query only when its SQL changed. OnCliqueTitulo
 * reorders a grid's query by a clicked column, and AtualizaValueFields reloads the current row
 * from the database into the cache.
 */
#include "entrygrid.h"

#include <QShowEvent>

#include "db/dialect/translator.h"
#include "filtro.h"
#include "forms_sql.h"
#include "listagem.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace forms {

// A fresh query on Data_Base is opened on each call; the result lists the insert, update and
// delete denials in that order.
Direitos LeDireitos() {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSqlText(SqlDireitos());
    q.open();
    // Only a 1 denies: anything else, null included, grants the right.
    auto denied = [&q](const char* name) {
        const db::Value v = q.fieldByName(QLatin1String(name))->value();
        // A value of 1 or 1.0 denies, while 0, 2 or null grant.
        return !v.isNull() && v.toFloat() == 1;
    };
    return {denied("NO_INSERT"), denied("NO_UPDATE"), denied("NO_DELETE")};
}

namespace {

QAction* separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

QWidget* divider(QWidget* toolBar, const char* name) {
    auto* w = new QWidget(toolBar);
    w->setObjectName(QLatin1String(name));
    w->setFixedWidth(8);
    return w;
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_EntryGrid2"));
    setWindowTitle(QStringLiteral("F_EntryGrid2"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(760, 480);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, "Novo1", ui::tx("&Novo"), ui::keys::Novo);
    Altera1 = addMenuItem(PopupMenu1, "Altera1", ui::tx("&Altera"), ui::keys::Altera);
    Exclui1 = addMenuItem(PopupMenu1, "Exclui1", ui::tx("&Exclui"), ui::keys::Exclui);
    N1 = separator(PopupMenu1, "N1");
    Filtro1 = addMenuItem(PopupMenu1, "Filtro1", ui::tx("&Filtro"), ui::keys::Filtro);
    Imprime1 = addMenuItem(PopupMenu1, "Imprime1", ui::tx("&Imprime"), ui::keys::Imprime);
    N2 = separator(PopupMenu1, "N2");
    Sair1 = addMenuItem(PopupMenu1, "Sair1", ui::tx("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    N3 = separator(PopupMenu1, "N3");
    Permisses1 = addMenuItem(PopupMenu1, "Permisses1", ui::tx("Permissões"));
    addActions(PopupMenu1->actions());
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        ui::SpeedButton* b = addToolButton(QLatin1String(name), caption, hint);
        b->setFixedSize(67, 26);
        return b;
    };
    B_Novo = button("B_Novo", ui::tx("&Novo"), ui::tx("Cria um novo registro"));
    B_Altera = button("B_Altera", ui::tx("&Altera"), ui::tx("Altera o registro corrente"));
    B_Exclui = button("B_Exclui", ui::tx("&Exclui"), ui::tx("Exclui o registro corrente"));
    ToolButton5 = divider(ToolBar1, "ToolButton5");
    // The divider is not a tool button, so it is placed by hand right after B_Exclui.
    toolLayout_->insertWidget(toolLayout_->indexOf(B_Exclui) + 1, ToolButton5);
    B_Filtro = button("B_Filtro", ui::tx("&Filtro"), ui::tx("Filtra os dados"));
    B_Print = button("B_Print", ui::tx("&Imprime"), ui::tx("Imprime relatório de conferência"));
    B_Print->setEnabled(false);
    ToolButton6 = divider(ToolBar1, "ToolButton6");
    toolLayout_->insertWidget(toolLayout_->indexOf(B_Print) + 1, ToolButton6);
    B_Sair = button("B_Sair", ui::tx("&Sair"), ui::tx("Fechar a tela"));

    ui::on(B_Altera, &QToolButton::clicked, this, [this](bool) { B_AlteraClick(); });
    ui::on(B_Exclui, &QToolButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    ui::on(B_Filtro, &QToolButton::clicked, this, [this](bool) { B_FiltroClick(); });
    ui::on(B_Print, &QToolButton::clicked, this, [this](bool) { B_PrintClick(); });
    ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    // Each item performs its button's click, which does nothing while the button is disabled.
    const QList<QPair<QAction*, ui::SpeedButton*>> mirrored{
        {Novo1, B_Novo},     {Altera1, B_Altera}, {Exclui1, B_Exclui},
        {Filtro1, B_Filtro}, {Imprime1, B_Print}, {Sair1, B_Sair}};
    for (const auto& m : mirrored) {
        ui::SpeedButton* b = m.second;
        ui::on(m.first, &QAction::triggered, this, [b](bool) { b->click(); });
    }
    // The keys of the grid stay with the window: Enter moves on from any control.
    new ui::EnterNavigation(this, true, true);
}

TF_EntryGrid2::~TF_EntryGrid2() {
    ui::guarded([this] { FormDestroy(); });
}

void TF_EntryGrid2::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    if (!e->spontaneous()) ui::guarded([this] { FormShow(); });
}

void TF_EntryGrid2::FormShow() {
    // The filter works on MainTable unless another query was set. Its SQL is captured here, before
    // any filter, so every filter starts from the base statement.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Exclui->setEnabled(!NO_Delete);
    // Without the update right the button stays enabled but reads Visualiza.
    B_Altera->setText(NO_Update ? ui::tx("&Visualiza") : ui::tx("&Altera"));
    // The menu items copy the buttons' enabled state, so a denied right also turns its item off.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::FormDestroy() {
    if (MainTable) MainTable->close();
}

void TF_EntryGrid2::B_FiltroClick() {
    // The visible dialog reuses the extra condition of the last hidden filter; AplicaFiltro passes
    // a new one and hides the dialog.
    filtra(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
    filtra(Condicao, true);
}

void TF_EntryGrid2::filtra(const QString& condicao, bool oculto) {
    if (!MainTableFiltro) return;
    const QString old = MainTableFiltro->sqlText();
    // The dialog is seeded with the base SQL, the last criterion, the extra condition and the last
    // ordering decoded from its comma text.
    TF_FiltroGlobal filtro(this);
    filtro.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    filtro.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
    filtro.CONDICAO_EXTRA = condicao;
    filtro.ListFieldOrderSelect->addItems(fromCommaText(ULTIMO_ORDER_BY_Filtro));
    const QString sql = filtro.Filtro(MainTableFiltro, oculto);
    // The results are copied out before the dialog is destroyed at the end of this function.
    const QList<TF_FiltroGlobal::ParameterValue> params = filtro.ParametersValues;
    const QString criterio = filtro.MemoWhere->toPlainText();
    QStringList ordem;
    for (int i = 0; i < filtro.ListFieldOrderSelect->count(); ++i)
        ordem << filtro.ListFieldOrderSelect->item(i)->text();
    // An SQL unchanged, ignoring case, keeps the query open as it is and leaves the remembered
    // criterion and ordering untouched.
    if (sql.compare(old, Qt::CaseInsensitive) == 0) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = commaText(ordem);
    // Only a hidden filter replaces the remembered extra condition.
    if (oculto) ULTIMA_CONDICAO_EXTRA = filtro.CONDICAO_EXTRA;
    ui::HourglassCursor hourglass;
    MainTableFiltro->close();
    MainTableFiltro->setSql({sql});
    // Parameters are matched by name; one the new SQL does not have is skipped.
    for (const TF_FiltroGlobal::ParameterValue& p : params) {
        if (db::Param* target = MainTableFiltro->params().find(p.name)) {
            target->setDataType(p.dataType);
            target->setValue(p.value);
        }
    }
    MainTableFiltro->open();
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DBGrid* grid, int column) {
    // Without a grid, or a field behind the column, nothing happens.
    const db::Field* field = grid ? grid->dataModel()->field(column) : nullptr;
    if (!field) return;
    ui::HourglassCursor hourglass;
    const QString fn = db::quotedName(field->fieldName());
    db::Query* q = field->dataSet();
    const QString sql = q->sqlText();
    q->close();
    q->setSqlText(SqlOrdemTitulo(sql, fn));
    q->open();
    // The walk stops at the first list window above the query. If that window filters on this
    // query, the clicked column becomes its remembered ordering for the next filter dialog.
    for (QObject* o = q->parent(); o; o = o->parent()) {
        if (auto* list = qobject_cast<TF_EntryGrid2*>(o)) {
            if (list->MainTableFiltro == q) list->ULTIMO_ORDER_BY_Filtro = fn;
            break;
        }
    }
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    if (!MainTable || !MainTable->updateObject()) return;
    QStringList& modify = MainTable->updateObject()->sql(db::UpdateKind::Modify);
    // The modify statements are put back on both the normal and the failing path.
    const QStringList remembered = modify;
    try {
        db::Query fresh;
        fresh.setDatabaseName(QStringLiteral("Data_Base"));
        fresh.setSql(SqlAtualizaRegistro(SQL_INICIAL_Filtro, pChaveUnica));
        for (int i = 0; i < fresh.params().count(); ++i) {
            db::Param& p = fresh.params()[i];
            // The key parameter takes the current row's key value. Other parameters take
            // MainTable's parameter at the same position, when there is one.
            if (p.name() == u"pChaveUnica") {
                const db::Field* key = MainTable->fieldByName(pChaveUnica);
                p.setDataType(key->kind());
                p.setValue(key->value());
            } else if (i < MainTable->params().count()) {
                p.setDataType(MainTable->params()[i].dataType());
                p.setValue(MainTable->params()[i].value());
            }
        }
        fresh.open();
        // If the row is no longer found, the cache is left as it was.
        if (!fresh.isEmpty()) {
            // The harmless statement lets the cache take the database's values as its own.
            modify = QStringList{SqlSemAlteracao()};
            // Fields are copied by position, up to the shorter field count, then posted, applied
            // and committed, so the row no longer counts as changed.
            MainTable->edit();
            for (int i = 0; i < fresh.fieldCount() && i < MainTable->fieldCount(); ++i)
                MainTable->field(i)->setValue(fresh.field(i)->value());
            MainTable->post();
            MainTable->applyUpdates();
            MainTable->commitUpdates();
        }
    } catch (...) {
        modify = remembered;
        throw;
    }
    modify = remembered;
}

void TF_EntryGrid2::B_PrintClick() {
    // The window's title is already in the user's language.
    const QString title = ui::translated(ui::tx("Listagem ")) + windowTitle();

    auto show = [&](report::Report& r) {
        // The report's title label, when it has one, shows the list's title.
        if (report::Element* label = r.findElement(QStringLiteral("QRLabel1"))) label->text = title;
        r.preview(this);
    };
    // Grid is used when set, otherwise cxGridTV; with neither, nothing is printed.
    if (Grid) {
        TF_Listagem r;
        r.CriaRelatorio(Grid);
        show(r);
    } else if (cxGridTV) {
        TF_Listagem5 r;
        r.CriaRelatorio(cxGridTV);
        show(r);
    }
}

}  // namespace forms
