// Plain windows of the framework: a window with a white tool bar, and the same with a
// close button, Esc and Enter navigation.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "forms/export.h"
#include "ui/controls.h"

namespace forms {

class TAVRO_FORMS_EXPORT TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QWidget* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1;
    // Where the window's own controls go, below the tool bar.
    QVBoxLayout* body() const { return body_; }
    // A tool bar button (70 x 26), after the ones already there.
    ui::SpeedButton* addToolButton(const QString& name, const QString& caption,
                                   const QString& hint = QString());
    // A named item of a popup menu, with its shortcut.
    static QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption,
                                const QKeySequence& key = {});

protected:
    // The size the window opens at when its screen has the room: its own by default.
    virtual QSize preferredSize() const { return size(); }
    // At the first showing, before the window is on the screen: the preferred size, no
    // larger than the screen has room for, placed as a dialog is placed.
    void showEvent(QShowEvent* e) override;

    QHBoxLayout* toolLayout_;
    QVBoxLayout* body_;
    QWidget* trailing_ = nullptr;

private:
    bool fitted_ = false;
};

class TAVRO_FORMS_EXPORT TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    QMenu* PopupMenu3;
    QAction* Sair1;
    ui::SpeedButton* B_Sair;
};

}  // namespace forms
