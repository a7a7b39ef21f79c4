// The filter builder of the list windows and the two small dialog bases the filter-like
// dialogs derive from.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVariant>

#include "commatext.h"
#include "db/query.h"
#include "forms/export.h"
#include "singleform.h"

namespace forms {

class TAVRO_FORMS_EXPORT TF_FiltroGlobal : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    QString Filtro(db::Query*& MainTable, bool Oculto);
    QString Expressao(const QString& titulo, const QString& operador);
    QString ExpressaoLike(int opcao);

    QString ResultCommand;
    // One row per parameter of the filtered query: value, name, data type.
    struct ParameterValue {
        db::Value value;
        QString name;
        db::FieldKind dataType;
    };
    QList<ParameterValue> ParametersValues;
    int ParametersCount = 0;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QListWidget* ListFieldWhere;
    ui::Memo* MemoWhere;
    ui::Button* SpeedButton1;
    ui::Button* SpeedButton2;
    QGroupBox* GroupBox1;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* SpeedButton5;
    ui::SpeedButton* SpeedButton6;
    ui::SpeedButton* SpeedButton7;
    ui::SpeedButton* SpeedButton8;
    ui::SpeedButton* SpeedButton9;
    ui::SpeedButton* SpeedButton10;
    ui::SpeedButton* SpeedButton11;
    ui::SpeedButton* SpeedButton12;
    ui::SpeedButton* SpeedButton13;
    ui::SpeedButton* SpeedButton14;
    ui::SpeedButton* SpeedButton15;
    ui::SpeedButton* SpeedButton16;
    QListWidget* ListFieldOrder;
    QListWidget* ListFieldOrderSelect;
    QCheckBox* ckDesc;
    ui::Button* B_adiciona;
    ui::Button* B_Remove;
    db::Query* Query1;

    void B_OKClick();
    void B_CancelaClick();
    void B_adicionaClick();
    void B_RemoveClick();
    void SpeedButton12Click();

private:
    QString selectedColumn() const;
    // The value as a literal for the selected column's kind; raises the silent abort after
    // the invalid-date message.
    QString formatValue(const QString& value) const;
    void append(const QString& text);
    // Why the database refused the criterion, in the user's words, saying what to do.
    QString whyRefused(const std::exception& e) const;

    db::Query* MTable = nullptr;
    QString StrWhere;
};

// Dialog base: OK and Cancela just close; Enter moves on, except in memos.
class TAVRO_FORMS_EXPORT TFilter : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
};

// Later generation: the focused control's exit runs before closing; Enter moves on in memos too.
class TAVRO_FORMS_EXPORT TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* SpeedButton1;

private:
    void closeWith(int result);
};

}  // namespace forms
