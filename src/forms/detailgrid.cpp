/*
 * A modal window that inserts, changes, shows or deletes one record of the query its caller passes
 * in. NovoRegistro, AlteraRegistro and ConsultaRegistro set MainTable, put it in insert or edit
 * state where needed, and run exec(); endOpening then cancels any insert or edit left open. Grava
 * and ExcluiRegistro call exigeGravacao first. They then post or delete, apply the cached updates
 * and call OnCommit inside one db::Transaction, and commit the cache only after the transaction
 * commits. For a user without the update right, AlteraRegistro sets SaveObjectsNow. The next
 * window activation then locks controls into SavedObjects and travados_, and restoreSavedObjects
 * gives them back.
 */
#include "detailgrid.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QToolButton>

#include "db/database.h"
#include "db/transaction.h"
#include "entrygrid.h"
#include "routines/dbroutines.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/guard.h"
#include "ui/language.h"
#include "ui/translation.h"

namespace forms {

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_DetailGrid2"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, "Novo1", ui::tx("&Novo"), ui::keys::Novo);
    Grava1 = addMenuItem(PopupMenu1, "Grava1", ui::tx("&Grava"), ui::keys::Grava);
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Sair1 = addMenuItem(PopupMenu1, "Sair1", ui::tx("&Sair"), ui::keys::Sair);
    // The popup's actions are added to the window so their shortcuts work anywhere in it and the
    // popup serves as the context menu.
    addActions(PopupMenu1->actions());
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // For the derived windows' sub-grids: attached and bound by them.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = addMenuItem(PopupMenu2, "Adiciona1", ui::tx("&Adiciona"), ui::keys::Novo);
    Modifica1 = addMenuItem(PopupMenu2, "Modifica1", ui::tx("&Modifica"), ui::keys::Altera);
    Exclui1 = addMenuItem(PopupMenu2, "Exclui1", ui::tx("&Exclui"), ui::keys::Exclui);
    // Adiciona1 reuses the Novo key of Novo1, so these shortcuts fire only while the widget they
    // are attached to has the focus, not across the window.
    for (QAction* a : PopupMenu2->actions()) a->setShortcutContext(Qt::WidgetShortcut);

    B_Novo = addToolButton(QStringLiteral("B_Novo"), ui::tx("&Novo"),
                           ui::tx("Grava e insere um novo registro"));
    B_Grava =
        addToolButton(QStringLiteral("B_Grava"), ui::tx("&Grava"), ui::tx("Grava e fecha a tela"));
    B_Sair = addToolButton(QStringLiteral("B_Sair"), ui::tx("&Sair"), ui::tx("Fechar a tela"));

    ui::on(B_Novo, &QToolButton::clicked, this, [this](bool) { B_NovoClick(); });
    ui::on(B_Grava, &QToolButton::clicked, this, [this](bool) { B_GravaClick(); });
    ui::on(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    // Each menu item clicks its button, so the two always run the same handler.
    ui::on(Novo1, &QAction::triggered, this, [this](bool) { B_Novo->click(); });
    ui::on(Grava1, &QAction::triggered, this, [this](bool) { B_Grava->click(); });
    ui::on(Sair1, &QAction::triggered, this, [this](bool) { B_Sair->click(); });

    ui::LanguageDispatcher::instance().attach(
        this, {{QStringLiteral("Novo1"), {QStringLiteral("&Nuevo"), QStringLiteral("&New")}},
               {QStringLiteral("Sair1"), {QStringLiteral("&Salir"), QStringLiteral("E&xit")}},
               {QStringLiteral("Adiciona1"), {QStringLiteral("&Añade"), QStringLiteral("&Adds")}},
               {QStringLiteral("Exclui1"), {QStringLiteral("&Borra"), QStringLiteral("&Delete")}}});
    new ui::EnterNavigation(this);

    lblSomenteLeitura =
        new QLabel(ui::tx("Somente consulta: você não tem permissão para alterar este cadastro."),
                   Panel_ToolBar);
    lblSomenteLeitura->setObjectName(QStringLiteral("lblSomenteLeitura"));
    lblSomenteLeitura->setContentsMargins(8, 2, 8, 2);
    lblSomenteLeitura->setAutoFillBackground(true);
    QPalette aviso = lblSomenteLeitura->palette();
    aviso.setColor(QPalette::Window, QColor(255, 255, 202));
    aviso.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblSomenteLeitura->setPalette(aviso);
    lblSomenteLeitura->hide();
    // The notice is placed just above Bevel_Panel only when the tool bar panel has a vertical box
    // layout.
    if (auto* box = qobject_cast<QVBoxLayout*>(Panel_ToolBar->layout()))
        box->insertWidget(box->indexOf(Bevel_Panel), lblSomenteLeitura);

    // No-op defaults let Grava and ExcluiRegistro call OnCommit and the show path call OnShow
    // without checking.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    OnShow = [this] { FormShow(); };
}

void TF_DetailGrid2::leDireitos() {
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid2::endOpening() {
    somenteLeitura_ = false;
    // The caller's query is never left in insert or edit state.
    if (MainTable && (MainTable->state() == db::Query::State::Edit ||
                      MainTable->state() == db::Query::State::Insert))
        MainTable->cancel();
}

void TF_DetailGrid2::exigeGravacao() const {
    if (!somenteLeitura_) return;
    ui::Dialogs::warning(
        ui::tx("Você não tem permissão para alterar este cadastro: a janela está aberta somente "
               "para consulta."));
    throw db::Abort();
}

void TF_DetailGrid2::travaControles() {
    for (QWidget* w : findChildren<QWidget*>()) {
        // Data-aware controls get a read-only link. Line and plain-text edits become read-only so
        // their text stays selectable, and other data-aware controls are disabled. Plain buttons
        // are disabled except B_Sair, speed buttons (left to FormActivate) and tab-bar scroll
        // arrows.
        Travado t{w};
        if (auto* link = dynamic_cast<ui::FieldLink*>(w)) {
            if (qobject_cast<ui::DBText*>(w)) continue;  // shows, never writes
            t.linkAntes = link->readOnlyLink();
            link->setReadOnlyLink(true);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                t.texto = true, t.antes = e->isReadOnly();
                e->setReadOnly(true);
            } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
                t.texto = true, t.antes = m->isReadOnly();
                m->setReadOnly(true);
            } else {
                t.antes = w->isEnabled();
                w->setEnabled(false);
            }
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            // The speed buttons are the spec's own list above; the tabs' arrows only scroll.
            if (w == B_Sair || w->metaObject() == &ui::SpeedButton::staticMetaObject ||
                qobject_cast<QTabBar*>(w->parentWidget()))
                continue;
            t.antes = w->isEnabled();
            w->setEnabled(false);
        } else {
            continue;
        }
        // Each locked control is recorded with its state from before the lock, for
        // restoreSavedObjects.
        travados_ << t;
    }
    lblSomenteLeitura->show();
}

void TF_DetailGrid2::restoreSavedObjects() {
    // Newest first: a control locked twice gets back its state before the first lock.
    for (auto t = travados_.crbegin(); t != travados_.crend(); ++t) {
        // The QPointer is null for a control destroyed since the lock, which is then skipped.
        if (!t->controle) continue;
        if (auto* link = dynamic_cast<ui::FieldLink*>(t->controle.data()))
            link->setReadOnlyLink(t->linkAntes);
        if (!t->texto)
            t->controle->setEnabled(t->antes);
        else if (auto* e = qobject_cast<QLineEdit*>(t->controle.data()))
            e->setReadOnly(t->antes);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(t->controle.data()))
            m->setReadOnly(t->antes);
    }
    travados_.clear();
    lblSomenteLeitura->hide();
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& s = SavedObjects[size_t(i)];
        // Entry 0 carries only the show handler taken away by FormActivate.
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject) continue;
        // The recorded class name selects which state to put back and how to cast the object.
        if (s.SavedClass == u"TSpeedButton")
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == u"TMenuItem")
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == u"TDBGrid")
            static_cast<ui::DBGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    // With the count at 0, a second call gives nothing back twice.
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::NovoRegistro(db::Query* MTable) {
    leDireitos();
    // Anything a previous read-only opening locked is given back first, so a new record can be
    // saved.
    restoreSavedObjects();
    somenteLeitura_ = false;
    MainTable = MTable;
    SaveObjectsNow = false;
    Novo();
    exec();
    endOpening();
}

void TF_DetailGrid2::AlteraRegistro(db::Query* MTable) {
    MainTable = MTable;
    leDireitos();
    // A user who may change the record gets back what an earlier read-only opening locked.
    if (!NO_Update) restoreSavedObjects();
    // If a read-only opening took the show handler and no restore ran, it is put back so this
    // opening has one too.
    if (!OnShow && SavedObjects[0].OnShow) OnShow = SavedObjects[0].OnShow;
    // With this set, the next window activation locks the controls; a user with the right locks
    // nothing.
    SaveObjectsNow = NO_Update;
    somenteLeitura_ = NO_Update;
    Altera();
    exec();
    endOpening();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query* MTable) {
    MainTable = MTable;
    auto enable = [this](bool on) {
        B_Grava->setEnabled(on);
        B_Novo->setEnabled(on);
        Grava1->setEnabled(on);
        Novo1->setEnabled(on);
    };
    // Save and new are turned off only for the modal loop of a viewing; the query is not put into
    // edit state.
    enable(false);
    exec();
    enable(true);
}

void TF_DetailGrid2::ExcluiRegistro(db::Query* MTable) {
    // Refused before the confirmation is even asked.
    exigeGravacao();
    if (!ui::Dialogs::confirm(ui::tx("Deseja excluir registro?"))) return;
    MainTable = MTable;
    try {
        db::Transaction t(MainTable->database()->connection());
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        // Anything OnCommit writes through the same connection commits or rolls back together with
        // the delete.
        OnCommit(true);
        t.commit();
    } catch (...) {
        Cancela();  // after the rollback: the row comes back
        throw;
    }
    // The cache is cleared only once the database holds the change; a failure before this leaves
    // Cancela to undo the cached delete.
    MainTable->commitUpdates();
}

void TF_DetailGrid2::Novo() {
    MainTable->insert();
}

void TF_DetailGrid2::Altera() {
    MainTable->edit();
}

void TF_DetailGrid2::Cancela() {
    MainTable->cancelUpdates();
}

void TF_DetailGrid2::Grava() {
    exigeGravacao();
    // The focused edit's text must reach its field before post, and its exit check can refuse the
    // save by throwing.
    ExecutaOnExit();
    try {
        db::Transaction t(MainTable->database()->connection());
        MainTable->post();
        MainTable->applyUpdates();
        OnCommit(false);
        t.commit();
    } catch (...) {
        // Edit state is restored so the record can be corrected and saved again.
        Altera();  // after the rollback: the user corrects and saves again
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid2::ExecutaOnExit() {
    // A tool bar button does not take the focus: the edit the user typed in has not been
    // left, so its text and its exit check run here, the handler exactly once.
    auto* edit = qobject_cast<ui::DBEdit*>(focusWidget());
    if (!edit) return;
    if (noExitReplay_.contains(edit)) {
        edit->commitText();  // what was typed is saved all the same
        return;
    }
    // The handler is detached while commitText and the handler run, so nothing they trigger runs
    // it a second time. It is reattached on both the normal and the failing path.
    const ui::ExitHandler handler = edit->onExit;
    edit->onExit = nullptr;
    try {
        edit->commitText();
        if (handler) handler(edit);
    } catch (...) {
        edit->onExit = handler;
        // On a refusal, focus goes to the control the refusal named, or else back to the edit, but
        // only if it can take focus.
        QWidget* target = ui::ExitRefusal::takeFocusTarget();
        QWidget* to = target ? target : edit;
        if (to->isEnabled() && to->isVisible()) to->setFocus();
        throw;
    }
    edit->onExit = handler;
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
}

void TF_DetailGrid2::B_NovoClick() {
    // A failed save throws before Novo, so no new record is started and the current one stays in
    // edit state.
    Grava();
    Novo();
    if (OnShow) OnShow();
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    // After a successful save nothing is pending, so closeEvent does not ask again.
    close();
}

void TF_DetailGrid2::showEvent(QShowEvent* e) {
    TF_Global_Form5::showEvent(e);
    // Only a show the program started, such as exec(), runs the handler; a show from the window
    // system does not.
    if (!e->spontaneous() && OnShow) ui::guarded([this] { OnShow(); });
}

void TF_DetailGrid2::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus();
}

bool TF_DetailGrid2::event(QEvent* e) {
    const bool handled = TF_Global_Form5::event(e);
    // Every activation reaches FormActivate, which acts only while SaveObjectsNow is set.
    if (e->type() == QEvent::WindowActivate) ui::guarded([this] { FormActivate(); });
    return handled;
}

void TF_DetailGrid2::FormActivate() {
    if (!SaveObjectsNow) return;
    raise();
    // A second read-only opening would otherwise remember the states the first one set
    // (all disabled), and the next new record could not be saved.
    restoreSavedObjects();
    // The show handler is moved into entry 0 and cleared, so it does not run again while the
    // window is locked.
    SavedObjects[0] = TSavedObject{};
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    // Exactly these kinds: a descendant is another control and keeps its state.
    for (QObject* o : findChildren<QObject*>()) {
        // The exact class is compared, not inheritance.
        const QMetaObject* kind = o->metaObject();
        TSavedObject s;
        s.SavedObject = o;
        // B_Sair and Sair1 stay enabled so a read-only opening can still be closed.
        if (kind == &ui::SpeedButton::staticMetaObject && o != B_Sair) {
            auto* b = static_cast<ui::SpeedButton*>(o);
            s.SavedClass = QStringLiteral("TSpeedButton");
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (kind == &QAction::staticMetaObject && o != Sair1) {
            auto* a = static_cast<QAction*>(o);
            s.SavedClass = QStringLiteral("TMenuItem");
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (kind == &ui::DBGrid::staticMetaObject) {
            auto* g = static_cast<ui::DBGrid*>(o);
            s.SavedClass = QStringLiteral("TDBGrid");
            s.ReadOnly = g->readOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        // Beyond the capacity the control is still locked, only not given back later:
        // a user without the right must never be able to save.
        if (SavedObjectsCount < int(SavedObjects.size()))
            SavedObjects[size_t(SavedObjectsCount++)] = s;
    }
    // The data-aware controls and plain buttons are locked after the speed buttons, actions and
    // grids.
    travaControles();
    // Cleared so that a later activation, such as returning from another window, does not lock and
    // record again.
    SaveObjectsNow = false;
}

bool TF_DetailGrid2::registroAlterado() const {
    return MainTable->updatesPending() || DataSetAlterado(MainTable);
}

void TF_DetailGrid2::closeEvent(QCloseEvent* e) {
    // Only an opening allowed to update, on a query with cached updates, asks before closing.
    if (MainTable && !NO_Update && MainTable->cachedUpdates()) {
        // What is typed in the focused edit counts as a change too.
        if (auto* edit = qobject_cast<ui::DBEdit*>(focusWidget()))
            if (!ui::guarded([edit] { edit->commitText(); })) {
                e->ignore();
                return;
            }
        if (registroAlterado()) {
            switch (ui::Dialogs::message(ui::tx("Dados alterados. Deseja gravar o registro?"),
                                         ui::Icon::Confirmation, ui::Buttons::YesNoCancel)) {
                case ui::Answer::Yes:
                    // A failed save keeps the window open with the record back in edit state.
                    if (!ui::guarded([this] { Grava(); })) {
                        e->ignore();
                        return;
                    }
                    break;
                case ui::Answer::No:
                    // No discards the cached changes and lets the window close.
                    Cancela();
                    break;
                // Cancel, or closing the dialog, keeps the window open.
                default:
                    e->ignore();
                    return;
            }
        }
    }
    TF_Global_Form5::closeEvent(e);
}

}  // namespace forms
