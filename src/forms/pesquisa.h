// The lookup search dialogs: pick one row of any statement, after narrowing the rows with a
// search word, and hand a value of it back to the caller.
#pragma once

#include <QComboBox>
#include <QRadioButton>

#include "db/query.h"
#include "singleform.h"
#include "ui/grid.h"

namespace forms {

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// Letters a to z only: accented letters keep the case they were typed in.
QString asciiUpper(const QString& s);
QString asciiLower(const QString& s);

class TF_PesquisaGlobal2 : public TF_Global_Form5 {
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
    void B_PesquisaClick();
    void DBGrid1TitleClick(int column);

protected:
    db::Value openWith(const QStringList& layout, int ResultField, int DefaultField,
                       int DefaultOperator, pgStyle Style);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    // Where the later generation differs.
    virtual void afterOpenQuery() {}
    virtual void afterSearch() {}
    virtual void afterPreselection() {}
    virtual void focusAtShow();

    pgStyle style_ = pgWordSearch;
};

class TF_PesquisaGlobal5 : public TF_PesquisaGlobal2 {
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

}  // namespace forms
