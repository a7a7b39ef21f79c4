// The lookup search dialogs: pick one row of any statement, after narrowing the rows with a
// search word, and hand a value of it back to the caller.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <optional>

#include "db/query.h"
#include "forms/export.h"
#include "singleform.h"
#include "ui/grid.h"
#include "ui/tableview.h"

namespace forms {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TAVRO_FORMS_EXPORT TF_PesquisaGlobal2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    // The value of column `ResultField` (1-based) of the row chosen; null when cancelled.
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style);
    QString Predicado(const QString& operador, const QString& valor) const;

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QWidget* ToolButton1;
    ui::SpeedButton* B_Tabela;
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    ui::Edit* Word_Search;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioIdentico;
    ui::SpeedButton* B_Pesquisa;  // "&Localizar" in the later generation
    ui::DBGrid* DBGrid1;
    db::Query* Query;
    ui::DataSource* DataSource1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    void B_OKClick();
    void B_CancelaClick();
    virtual void B_PesquisaClick();
    virtual void DBGrid1TitleClick(int column);

protected:
    // Steps of `Open` before the dialog shows: the query opened over the layout, the search
    // panel and its preselections.
    void prepare(const QStringList& layout, int DefaultField, int DefaultOperator, pgStyle Style);
    db::Value openWith(const QStringList& layout, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    // Where the later generation differs.
    virtual QWidget* resultGrid() { return DBGrid1; }
    virtual void adjustSearch(QStringList& /*lines*/) {}
    virtual void afterOpenQuery() {}
    virtual void afterSearch() {}
    virtual void afterPreselection() {}
    virtual void focusAtShow();

    pgStyle style_ = pgWordSearch;
};

class TAVRO_FORMS_EXPORT TF_PesquisaGlobal5 : public TF_PesquisaGlobal2 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    db::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style, const QString& OrderField);
    ui::SpeedButton* B_Localiza;

protected:
    void afterOpenQuery() override;
    void afterSearch() override;
    void afterPreselection() override;
    void focusAtShow() override;
};

// First generation: the caller sets `Query`'s SQL (holding the parameter WordSearch when
// it searches) and the public fields, then calls `Open`.
class TAVRO_FORMS_EXPORT TF_PesquisaGlobal : public TF_PesquisaGlobal2 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    db::Value Open();
    // A value of the row chosen, 1-based; null when out of range or after a cancel.
    db::Value GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;
    QVector<db::Value> Results;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;

    void B_PesquisaClick() override;
    void DBGrid1TitleClick(int column) override;

protected:
    void focusAtShow() override;

private:
    void setWordSearchParam();
};

struct TAVRO_FORMS_EXPORT TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;  // counted from 0 with SEL first in multi-selection
    int DefaultField = 2;
    int DefaultOperator = 3;       // "Contendo"
    QString nomeCampoAtivo;        // a 0/1 column telling whether the row is active
    pgStyle Style = pgWordSearch;  // not consulted: the search panel always shows
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

// Multi-selection: the caller fills `parametrosPesquisa` and gets the rows chosen as texts.
// In multi-selection the statement's first column is SEL (0 or 1), shown as a check box.
class TAVRO_FORMS_EXPORT TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    // The texts chosen; none when cancelled.
    std::optional<QStringList> Open();

    TParametrosPesquisa parametrosPesquisa;
    ui::TableGrid* cxGrid1 = nullptr;
    QWidget* pnlMultiplasSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;

    void B_PesquisaClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    static constexpr int kGridPositions = 11;  // check box, nine columns, grdAtivo
    static constexpr int grdAtivo = 10;

protected:
    QWidget* resultGrid() override {
        return cxGrid1 ? static_cast<QWidget*>(cxGrid1->view()) : DBGrid1;
    }
    void adjustSearch(QStringList& lines) override;
    void afterOpenQuery() override;
    void afterPreselection() override;
    void focusAtShow() override;

private:
    void resetParametros() { parametrosPesquisa = TParametrosPesquisa(); }
    void markRows(const std::function<int(int)>& mark);
    void setSel(int value);
    std::optional<QStringList> result();
    QStringList layout_;
    QString campoAtivo_;
    bool multi_ = false;
};

// The first generation's title click, for any grid over a query: orders the whole statement
// by the column, ascending, and descending on the next click of the same title. A statement
// the database refuses is told as "Erro no filtro!" and the old one comes back.
TAVRO_FORMS_EXPORT void toggleTitleSort(db::Query& query, const QString& fieldName);

}  // namespace forms
