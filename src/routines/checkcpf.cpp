/*
 * Validates CPF numbers by their two check digits, and can guard an edit by wrapping its exit
 * handler so that an invalid entry keeps the focus. ValidaCNPJ instead asks the database.
 */
#include "checkcpf.h"

#include <QApplication>
#include <QTimer>

#include "db/query.h"
#include "routines_sql.h"

bool TCheckCPF::IsValid(const QString& s) {
    QList<int> d;
    for (QChar c : s) {
        if (c == u' ' || c == u'-' || c == u'.') continue;
        if (c < u'0' || c > u'9') return false;
        d << c.digitValue();
    }
    // A string of separators only, or an empty one, passes, so a blank field is accepted; any
    // other digit count than 11 fails.
    if (d.isEmpty()) return true;
    if (d.size() != 11) return false;
    int sum = 0;
    // Worked example, 111.444.777-35. The first sum is 1·1+1·2+1·3+4·4+4·5+4·6+7·7+7·8+7·9 = 234,
    // and 234 % 11 = 3 gives c1 = 3. The second sum is 1·1+1·2+4·3+4·4+4·5+7·6+7·7+7·8 + 3·9 =
    // 225, and 225 % 11 = 5 gives c2 = 5.
    for (int i = 0; i < 9; ++i) sum += d[i] * (i + 1);
    const int c1 = sum % 11 % 10;
    sum = 0;
    for (int i = 1; i < 9; ++i) sum += d[i] * i;
    sum += c1 * 9;
    const int c2 = sum % 11 % 10;
    return d[9] == c1 && d[10] == c2;
}

void TCheckCPF::SetCPF(const QString& cpf) {
    if (cpf == cpf_) return;
    cpf_ = cpf;
    valid_ = IsValid(cpf_);
}

void TCheckCPF::SetValid(bool) {
    valid_ = IsValid(cpf_);
}

void TCheckCPF::SetFocusControl(ui::Edit* edit) {
    if (focus_ == edit) return;
    if (focus_) {
        focus_->onExit = ownExit_;  // the previous edit gets its own handler back
        disconnect(destroyed_);
    }
    ownExit_ = nullptr;
    focus_ = edit;
    if (!edit) return;
    ownExit_ = edit->onExit;
    edit->onExit = [this](QWidget* w) { exited(static_cast<ui::Edit*>(w)); };
    // Clearing focus_ and ownExit_ when the edit dies keeps the destructor's
    // SetFocusControl(nullptr) from writing into a deleted edit.
    destroyed_ = connect(edit, &QObject::destroyed, this, [this] {
        focus_ = nullptr;
        ownExit_ = nullptr;
    });
}

void TCheckCPF::exited(ui::Edit* edit) {
    if (IsValid(edit->text())) {
        if (ownExit_) ownExit_(edit);
        return;
    }
    if (OnError)
        OnError(edit);
    else
        QApplication::beep();
    QPointer<ui::Edit> e(edit);
    // The refocus is posted to run after the exit handler returns; the QPointer skips it if the
    // edit was deleted meanwhile.
    QTimer::singleShot(0, edit, [e] {
        if (!e) return;
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    });
}

bool ValidaCNPJ(const QString& cnpj) {
    db::Query q;
    q.setSqlText(routines::SqlValidaCNPJ());
    q.paramByName(QStringLiteral("cnpj")).setAsString(cnpj);
    q.open();
    return q.fieldByName(QStringLiteral("valido"))->asString() != u"N" &&
           cnpj != u"99.999.999/9999-99";
}
