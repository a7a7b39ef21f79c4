// The lookup pattern of every code field of the company windows: a code edit, a search
// button and a description. Leaving the edit describes the code (never refused: a code
// without a row just has no description), F3 clicks the button, and the button opens the
// word-search dialog and, on a pick, stores the code and runs the exit step again.
#pragma once

#include <functional>

#include "ui/controls.h"

namespace company {

// What a lookup's statements may depend on: the company being edited and the list's
// chart-of-accounts flag.
struct LookupScope {
    qint64 codigoEmpresa = 0;
    bool planoContasUnificado = false;
};

struct LookupDef {
    QString codeColumn = {};
    bool numberKey = true;  // the code read as a number (empty reads 0), else as text
    // BuscaCampo of the description: table, column, key and condition.
    QString tabela = {}, campo = {}, chave = {};
    std::function<QString(const LookupScope&)> condicao = {};
    // Written back first: a code without a row is cleared ("Banco", "Natureza Operação PEFIN").
    bool writeBack = false;
    QString descriptionColumn = {};
    std::function<QString(const LookupScope&)> search = {};  // the statement of the word search
    int resultField = 1;
    int defaultField = 2;
    bool f3 = true;
    // The button focuses its edit only when it can take the focus (a page not showing).
    bool focusOnlyWhenPossible = false;
    // The exit step runs only while the edit holds a code: an emptied one keeps its
    // description.
    bool onlyWhenTyped = false;
};

// A lookup of a window as data: its widgets' names and its definition. The windows make
// their lookups from these lists, and the statement corpus test runs every one.
struct LookupEntry {
    const char* editName;
    const char* buttonName;
    const char* textName;  // the description label
    LookupDef def;
};

class LookupField : public QObject {
    Q_OBJECT
public:
    LookupField(ui::DBEdit* edit, ui::SpeedButton* button, LookupDef def, ui::DataSource* source,
                std::function<LookupScope()> scope = {});
    ui::DBEdit* edit() const { return edit_; }
    ui::SpeedButton* button() const { return button_; }
    ui::DBText* text() const { return text_; }
    void setText(ui::DBText* text) { text_ = text; }
    const LookupDef& def() const { return def_; }
    // Runs after the description: a check that may refuse (message and the silent abort).
    void setAfterExit(std::function<void()> check) { afterExit_ = std::move(check); }
    // The statement of the search when the window chooses it as the button is pressed.
    void setSearch(std::function<QString()> statement) { search_ = std::move(statement); }
    // The exit step: the description of the code as the row holds it.
    void exit();
    // The search button.
    void search();

private:
    db::Query* row() const;
    LookupScope scope() const { return scope_ ? scope_() : LookupScope{}; }
    ui::DBEdit* edit_;
    ui::SpeedButton* button_;
    ui::DBText* text_ = nullptr;
    LookupDef def_;
    ui::DataSource* source_;
    std::function<LookupScope()> scope_;
    std::function<void()> afterExit_;
    std::function<QString()> search_;
};

}  // namespace company
