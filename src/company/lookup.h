// The lookup pattern of every code field of the company windows: a code edit, a search
// button and a description. Leaving the edit describes the code (never refused: a code
// without a row just has no description), F3 clicks the button, and the button opens the
// word-search dialog and, on a pick, stores the code and runs the exit step again.
#pragma once

#include <functional>

#include "ui/controls.h"

namespace company {

struct LookupDef {
    QString codeColumn = {};
    bool numberKey = true;  // the code read as a number (empty reads 0), else as text
    // BuscaCampo of the description: table, column, key; the condition may depend on the row.
    QString tabela = {}, campo = {}, chave = {};
    std::function<QString()> condicao = {};
    // Written back first: a code without a row is cleared ("Banco", "Natureza Operação PEFIN").
    bool writeBack = false;
    QString descriptionColumn = {};
    std::function<QString()> search = {};  // the statement of the word search
    int resultField = 1;
    int defaultField = 2;
    bool f3 = true;
    // The button focuses its edit only when it can take the focus (a page not showing).
    bool focusOnlyWhenPossible = false;
    // Runs after the description: a check that may refuse (message and the silent abort).
    std::function<void()> afterExit = {};
};

class LookupField : public QObject {
    Q_OBJECT
public:
    LookupField(ui::DBEdit* edit, ui::SpeedButton* button, LookupDef def, ui::DataSource* source);
    ui::DBEdit* edit() const { return edit_; }
    ui::SpeedButton* button() const { return button_; }
    const LookupDef& def() const { return def_; }
    // The exit step: the description of the code as the row holds it.
    void exit();
    // The search button.
    void search();

private:
    db::Query* row() const;
    ui::DBEdit* edit_;
    ui::SpeedButton* button_;
    LookupDef def_;
    ui::DataSource* source_;
};

}  // namespace company
