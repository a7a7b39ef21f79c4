// The CPF check component, which can also guard an edit, and the CNPJ check through the
// ERP's database.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "routines/export.h"
#include "ui/controls.h"

class TAVRO_ROUTINES_EXPORT TCheckCPF : public QObject {
    Q_OBJECT
public:
    explicit TCheckCPF(QObject* owner = nullptr) : QObject(owner) {}
    ~TCheckCPF() override { SetFocusControl(nullptr); }

    // The CPF check proper: blanks, dots and hyphens allowed around the 11 digits; no
    // digit at all is valid.
    static bool IsValid(const QString& s);

    QString CPF() const { return cpf_; }
    void SetCPF(const QString& cpf);
    bool Valid() const { return valid_; }
    // Assigning re-runs the check instead of storing the value.
    void SetValid(bool);

    ui::Edit* FocusControl() const { return focus_; }
    // Guards the edit's exit: its own exit handler is kept and called when the number is
    // valid; an invalid number calls OnError (or beeps), selects the text and keeps the focus.
    void SetFocusControl(ui::Edit* edit);
    std::function<void(QObject* sender)> OnError;

private:
    void exited(ui::Edit* edit);
    QString cpf_;
    bool valid_ = true;
    QPointer<ui::Edit> focus_;
    ui::ExitHandler ownExit_;
    QMetaObject::Connection destroyed_;
};

// A CNPJ is valid when the database's tavro_mat.cnpj does not answer "N" and it is not the
// placeholder "99.999.999/9999-99". Database errors reach the caller.
TAVRO_ROUTINES_EXPORT bool ValidaCNPJ(const QString& cnpj);
