/*
 * Ties each code field of the company windows to its row. The constructor hooks the edit's exit
 * and F3 key and the button's click. `search` puts the picked code into the row and then runs
 * `exit`, the same step that leaving the edit runs. `exit` looks the code up with `BuscaCampo`,
 * optionally writes the code back, fills the description column, and then runs the window's
 * after-exit check. A refusal from that check reaches the caller of `search` only after the focus
 * target it named has taken the focus.
 */
#include "lookup.h"

#include "frame/module.h"
#include "routines/dbroutines.h"
#include "ui/grid.h"
#include "ui/guard.h"

namespace company {

LookupField::LookupField(ui::DBEdit* edit, ui::SpeedButton* button, LookupDef def,
                         ui::DataSource* source, std::function<LookupScope()> scope)
    : QObject(edit),
      edit_(edit),
      button_(button),
      def_(std::move(def)),
      source_(source),
      scope_(std::move(scope)) {
    // The handler captures `this`; the LookupField is a child of the edit, so it lives exactly as
    // long as the edit that calls it.
    edit_->onExit = [this](QWidget*) { exit(); };
    if (def_.f3)
        edit_->onKeyDown = [this](QWidget*, int key, Qt::KeyboardModifiers) {
            // Only F3 is consumed (returns true); every other key goes on to the edit's own
            // handling.
            if (key != Qt::Key_F3) return false;
            button_->click();
            return true;
        };
    // A lookup without a button is allowed; it then only describes the code on exit.
    if (button_) ui::on(button_, &QToolButton::clicked, this, [this](bool) { search(); });
}

db::Query* LookupField::row() const {
    return source_->dataSet();
}

void LookupField::exit() {
    db::Query* q = row();
    if (!q || !q->active() || !source_->editing())
        return;  // a window only looking at the row writes nothing
    // With `onlyWhenTyped`, an emptied edit returns before any column is touched, so the old
    // description stays.
    if (def_.onlyWhenTyped && edit_->text().isEmpty()) return;
    db::Field* code = q->fieldByName(def_.codeColumn);
    // A lambda, not a value, so the description lookup below reads the code again after a
    // write-back may have replaced it.
    auto key = [&]() -> db::Value {
        return def_.numberKey ? db::Value::fromFloat(code->asFloat())
                              : db::Value::fromText(code->asString());
    };
    // Computed once per exit from the current scope, so both lookups use the same condition.
    const QString condicao = def_.condicao ? def_.condicao(scope()) : QString();
    if (def_.writeBack)
        code->setValue(BuscaCampo(def_.tabela, def_.chave, def_.chave, condicao, key()));
    q->fieldByName(def_.descriptionColumn)
        ->setValue(BuscaCampo(def_.tabela, def_.campo, def_.chave, condicao, key()));
    // Runs only after the description is written, so a refusal here leaves the new description in
    // the row.
    if (afterExit_) afterExit_();
}

void LookupField::search() {
    if (edit_->isReadOnly()) return;  // a read-only opening picks nothing
    if (!def_.focusOnlyWhenPossible || (edit_->isVisible() && edit_->isEnabled()))
        edit_->setFocus();
    // A statement set by the window through `setSearch` takes precedence over the definition's
    // `search`.
    const QString statement = search_ ? search_() : def_.search(scope());
    const db::Value chosen = frame::F_PesquisaGlobal2->Open(
        statement, def_.resultField, def_.defaultField, 1, forms::pgWordSearch);
    // A null result means the dialog closed without a pick; the row is left untouched.
    if (chosen.isNull()) return;
    db::Query* q = row();
    // Without this the code could not be written while browsing, and `exit` would return early
    // because the source is not editing.
    if (q->state() == db::Query::State::Browse) q->edit();
    q->fieldByName(def_.codeColumn)->setValue(chosen);
    try {
        exit();
    } catch (...) {
        // A check that refuses the pick keeps the focus where it sends it.
        if (QWidget* to = ui::ExitRefusal::takeFocusTarget()) to->setFocus();
        throw;
    }
}

}  // namespace company
