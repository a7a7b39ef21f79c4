// Page "Substituto Tributário": the states in which the company is an ICMS tax substitute,
// a register of its own table written at once through its dialog.
#include "substitutopage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "company/registers/empresadetalhesubstitutotributario.h"
#include "company/registers/registros_sql.h"
#include "empresadetalhe.h"
#include "routines/dbroutines.h"
#include "ui/guard.h"
#include "ui/translation.h"

namespace company {

namespace {

// The keys of a grid's pop-up menu work while the grid has the focus, ahead of the window's
// own menu: Insert adds a row there, not a company.
class PopupKeys : public QObject {
public:
    // The filter object is a child of the grid, so it is destroyed with the grid.
    PopupKeys(QWidget* grid, QMenu* menu) : QObject(grid), menu_(menu) {
        grid->installEventFilter(this);
    }

protected:
    // Only key press and shortcut override events are examined. Only an enabled action whose
    // shortcut equals the key combination is taken. Anything else returns false and follows its
    // normal path. The action fires on the key press, not on the override, so it runs once.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        const QKeySequence keys(static_cast<QKeyEvent*>(e)->keyCombination());
        for (QAction* a : menu_->actions()) {
            if (!a->isEnabled() || a->shortcut() != keys) continue;
            if (e->type() == QEvent::KeyPress) a->trigger();
            e->accept();  // an override accepted: the key comes to the grid as a key press
            return true;
        }
        return false;
    }

private:
    QMenu* menu_;
};

// Creates a named push button with a caption. Its layout is left to the caller.
ui::Button* botao(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new ui::Button(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    return b;
}

}  // namespace

// preparaRegistro ties the query, its UpdateSQL and the data source to the list and save SQL. The
// beforePost lambda reads substitutos_ when it runs, and the constructor sets that last.
SubstitutoPage::SubstitutoPage(TF_EmpresaDetalhe* janela, QWidget* page)
    : DetalhePage(janela), TabSheet8(page) {
    Q_Substituto = new db::Query(this);
    Q_Substituto->setObjectName(QStringLiteral("Q_Substituto"));
    Upd_Substituto = new db::UpdateSQL(this);
    Upd_Substituto->setObjectName(QStringLiteral("Upd_Substituto"));
    DS_Substituto = new ui::DataSource(this);
    DS_Substituto->setObjectName(QStringLiteral("DS_Substituto"));
    preparaRegistro(Q_Substituto, Upd_Substituto, DS_Substituto, SqlSubstituto(),
                    SqlGravaSubstituto());
    Q_Substituto->afterInsert = [this](db::Query& q) { Q_SubstitutoAfterInsert(q); };
    Q_Substituto->beforePost = [this](db::Query& q) { substitutos_->ValidaLinha(q); };

    auto* box = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    b_adiciona = botao(page, "b_adiciona", ui::tx("A&diciona"));
    b_modifica = botao(page, "b_modifica", ui::tx("M&odifica"));
    b_exclui = botao(page, "b_exclui", ui::tx("E&xclui"));
    for (QWidget* b : {b_adiciona, b_modifica, b_exclui}) buttons->addWidget(b);
    buttons->addStretch(1);
    box->addLayout(buttons);
    DBGrid1 = new ui::DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DS_Substituto);
    DBGrid1->setColumns({{QStringLiteral("UF"), ui::tx("UF"), 40, Qt::AlignCenter},
                         {QStringLiteral("INSCRICAO_ESTADUAL"), ui::tx("Inscrição Estadual"), 160,
                          Qt::AlignCenter}});
    box->addWidget(DBGrid1, 1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid shows the window's PopupMenu2 at the clicked point, mapped from viewport to screen
    // coordinates.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this, janela](const QPoint& at) {
        janela->PopupMenu2->exec(DBGrid1->viewport()->mapToGlobal(at));
    });
    new PopupKeys(DBGrid1, janela->PopupMenu2);

    ui::on(b_adiciona, &QPushButton::clicked, this, [this](bool) { b_adicionaClick(); });
    ui::on(b_modifica, &QPushButton::clicked, this, [this](bool) { b_modificaClick(); });
    ui::on(b_exclui, &QPushButton::clicked, this, [this](bool) { b_excluiClick(); });
    // The window's menu actions run the same handlers as the three buttons.
    ui::on(janela->Adiciona1, &QAction::triggered, this, [this](bool) { b_adicionaClick(); });
    ui::on(janela->Modifica1, &QAction::triggered, this, [this](bool) { b_modificaClick(); });
    ui::on(janela->Exclui1, &QAction::triggered, this, [this](bool) { b_excluiClick(); });

    // Not children of this window: its read-only opening locks its own commands only.
    substitutos_ = new TF_EmpresaDetalheSubstitutoTributario(DS_Substituto);
    F_EmpresaDetalheSubstitutoTributario = substitutos_;
}

// The global pointer is reset only while it still points to this page's dialog. The dialog has no
// Qt parent here, so it is deleted by hand.
SubstitutoPage::~SubstitutoPage() {
    if (F_EmpresaDetalheSubstitutoTributario == substitutos_)
        F_EmpresaDetalheSubstitutoTributario = nullptr;
    delete substitutos_;
}

void SubstitutoPage::b_adicionaClick() {
    adicionaRegistro(substitutos_, Q_Substituto);
}

// Both commands do nothing on an empty list. Delete still calls exigeGravacao first.
void SubstitutoPage::b_modificaClick() {
    if (!Q_Substituto->isEmpty()) substitutos_->AlteraRegistro(Q_Substituto);
}

void SubstitutoPage::b_excluiClick() {
    janela()->exigeGravacao();
    if (!Q_Substituto->isEmpty()) substitutos_->ExcluiRegistro(Q_Substituto);
}

// Sets the key from the substitute sequence and copies the company code of the shown record into
// the new row.
void SubstitutoPage::Q_SubstitutoAfterInsert(db::Query& q) {
    q.fieldByName(QStringLiteral("ID_SUBSTITUTO_TRIBUTARIO"))
        ->setAsFloat(ProximoSequencial(QStringLiteral("Tavro_Fis.SQ_Substituto_Tributario")));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))
        ->setValue(row()->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
}

}  // namespace company
