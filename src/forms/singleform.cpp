/*
 * Builds the framework's plain dialog windows: a white tool bar, made of a 2-pixel top strip, a
 * row of buttons and a sunken line, sits above a body layout that takes the rest of the height.
 * addToolButton fills the button row and keeps new buttons before trailing_ once it is set.
 * showEvent sizes and places the window once, at its first non-spontaneous showing.
 * TF_Single_Form5 adds a closing button as trailing_ and routes Esc and its context menu through
 * that button.
 */
#include "singleform.h"

#include <QApplication>
#include <QShowEvent>

#include "ui/grid.h"
#include "ui/pages.h"
#include "ui/translation.h"

namespace forms {

// Zero margins and spacing let the tool bar run edge to edge; body_ gets stretch factor 1, so
// resizing changes only the body while the tool bar keeps its natural height.
TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ui::tx("<Inserir um Título>"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Panel_ToolBar = new QWidget(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    // Without autoFillBackground the white Window colour set next would not be painted.
    Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_ToolBar->setPalette(white);
    auto* toolBox = new QVBoxLayout(Panel_ToolBar);
    toolBox->setContentsMargins(0, 0, 0, 0);
    toolBox->setSpacing(0);
    Panel_TopToolBar = new QWidget(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    ToolBar1 = new QWidget(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolLayout_ = new QHBoxLayout(ToolBar1);
    toolLayout_->setContentsMargins(4, 2, 4, 2);
    toolLayout_->setSpacing(2);
    Panel_Separator_1 = new QWidget(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(4);
    toolLayout_->addWidget(Panel_Separator_1);
    toolLayout_->addStretch();
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    toolBox->addWidget(Panel_TopToolBar);
    toolBox->addWidget(ToolBar1);
    toolBox->addWidget(Bevel_Panel);
    outer->addWidget(Panel_ToolBar);
    body_ = new QVBoxLayout;
    body_->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(body_, 1);
}

void TF_Global_Form5::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as restoring from minimized, so the
    // user's size is kept then; fitted_ limits fitting to a single time.
    if (e->spontaneous() || fitted_) return;
    fitted_ = true;
    // Recentring happens only when ui::fitOnScreen reports true and no explicit move() has set
    // Qt::WA_Moved.
    if (ui::fitOnScreen(this, preferredSize()) && !testAttribute(Qt::WA_Moved))
        adjustPosition(parentWidget());
}

ui::SpeedButton* TF_Global_Form5::addToolButton(const QString& name, const QString& caption,
                                                const QString& hint) {
    auto* b = new ui::SpeedButton(ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setFixedSize(70, 26);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    // Navy while enabled; a disabled button keeps the style's grey so it looks disabled.
    QPalette p = b->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 128));
    p.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(p);
    // Buttons of a derived window go before the closing button, which stays last.
    const int at = trailing_ ? toolLayout_->indexOf(trailing_) : toolLayout_->count() - 1;
    toolLayout_->insertWidget(at, b);
    return b;
}

QAction* TF_Global_Form5::addMenuItem(QMenu* menu, const char* name, const QString& caption,
                                      const QKeySequence& key) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    return a;
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), ui::tx("&Sair"), ui::tx("Fechar a tela"));
    // Set only after B_Sair is added, so B_Sair itself is placed by the stretch rule and later
    // buttons land before it.
    trailing_ = B_Sair;
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::close);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(ui::tx("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Added to the window so its Esc shortcut works while the popup menu is closed.
    addAction(Sair1);
    // Esc clicks the button rather than closing directly, so it takes the same path;
    // QAbstractButton::click does nothing while B_Sair is disabled.
    connect(Sair1, &QAction::triggered, B_Sair, &QToolButton::click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });
    new ui::EnterNavigation(this);
    QApplication::processEvents();
}

}  // namespace forms
