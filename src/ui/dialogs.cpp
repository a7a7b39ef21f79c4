/*
 * Shows the program's message boxes, one-line prompt and file dialogs, or hands each request to an
 * installed answerer instead. Each entry point translates its text where it has any, then checks
 * the shared answerer. If one is set, it builds a DialogRequest and returns from the reply without
 * opening a window. Otherwise it shows a Qt dialog parented to the active window and maps the
 * result to an Answer or an optional string. HourglassCursor pushes Qt's override cursor when
 * constructed and pops it when destroyed, so nested instances stack.
 */
#include "dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "translation.h"

namespace ui {

namespace {
// A function-local static, built on first use and shared by every call; a default-constructed
// std::function tests false, so real dialogs are shown until an answerer is set.
Dialogs::Answerer& answerer() {
    static Dialogs::Answerer a;
    return a;
}

// QApplication::activeWindow() is null when none of the program's windows is active, and the
// dialog then opens as a top-level window.
QWidget* owner() {
    return QApplication::activeWindow();
}
}  // namespace

void Dialogs::setAnswerer(Answerer a) {
    answerer() = std::move(a);
}

// The request keeps its default kind, Message, and carries the already translated text, so an
// answerer sees what the user would read.
Answer Dialogs::message(const QString& source, Icon icon, Buttons buttons, Qt::TextFormat format) {
    const QString text = translated(source);
    if (answerer()) {
        DialogRequest r;
        r.text = text;
        r.icon = icon;
        r.buttons = buttons;
        r.format = format;
        // Only the reply's answer is used; its text is ignored for messages.
        return answerer()(r).answer;
    }
    QMessageBox box(owner());
    box.setTextFormat(format);
    // The system's messages break lines with CR, LF or both.
    QString shown = text;
    // CRLF must be replaced first: replacing lone CR first would turn "a\r\nb" into "a\n\nb", an
    // empty line, instead of "a\nb".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    box.setText(shown);
    box.setWindowTitle(QApplication::applicationDisplayName());
    // Icon::None leaves the box without an icon.
    switch (icon) {
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Confirmation:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            break;
    }
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // button() returns null for buttons not in the box, so with Buttons::Ok none of these three is
    // renamed.
    if (QAbstractButton* b = box.button(QMessageBox::Yes)) b->setText(translated(ui::tx("&Sim")));
    if (QAbstractButton* b = box.button(QMessageBox::No)) b->setText(translated(ui::tx("&Não")));
    if (QAbstractButton* b = box.button(QMessageBox::Cancel))
        b->setText(translated(ui::tx("Cancelar")));
    // Any result other than Yes, No or Cancel is reported as Answer::Ok.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return Answer::Ok;
    }
}

std::optional<QString> Dialogs::prompt(const QString& captionSource, const QString& labelSource,
                                       const QString& initial) {
    const QString caption = translated(captionSource), label = translated(labelSource);
    if (answerer()) {
        DialogRequest r;
        r.kind = DialogRequest::Kind::Prompt;
        r.text = caption;
        r.prompt = label;
        r.initial = initial;
        DialogReply reply = answerer()(r);
        // Any answer other than Cancel returns the reply's text, even an empty one: unlike the
        // file dialogs, an empty typed value counts as an answer.
        if (reply.answer == Answer::Cancel) return std::nullopt;
        return reply.text;
    }
    QInputDialog dialog(owner());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    // Qt's own button texts are English whatever the user's language.
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(translated(ui::tx("Cancelar")));
    // Cancel, Escape or closing the window all reject the dialog and give no value.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> Dialogs::openPicture(const QString& filter) {
    if (answerer()) {
        DialogRequest r;
        r.kind = DialogRequest::Kind::OpenPicture;
        // The filter travels in the request's initial field; an empty file name from the answerer
        // counts as cancelled.
        r.initial = filter;
        DialogReply reply = answerer()(r);
        if (reply.answer == Answer::Cancel || reply.text.isEmpty()) return std::nullopt;
        return reply.text;
    }
    // The windows write filters the Delphi way ("Bitmaps (*.bmp)|*.bmp"): Qt wants "Bitmaps
    // (*.bmp)".
    QStringList parts = filter.split(u'|');
    QStringList qtFilters;
    // Pairs are taken two parts at a time, and an odd last part is dropped. For
    // "Bitmaps|*.bmp|Icons (*.ico)|*.ico" this gives "Bitmaps (*.bmp)" and "Icons (*.ico)". A
    // filter with no '|' yields no pairs, so it is passed on unchanged.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        qtFilters << (parts[i].contains(u'(')
                          ? parts[i]
                          : QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
    QString file = QFileDialog::getOpenFileName(
        owner(), QString(), QString(),
        qtFilters.isEmpty() ? filter : qtFilters.join(QLatin1String(";;")));
    // getOpenFileName returns an empty string when the user cancels.
    if (file.isEmpty()) return std::nullopt;
    return file;
}

std::optional<QString> Dialogs::saveFile(const QString& filter) {
    if (answerer()) {
        DialogRequest r;
        r.kind = DialogRequest::Kind::SaveFile;
        r.initial = filter;
        DialogReply reply = answerer()(r);
        if (reply.answer == Answer::Cancel || reply.text.isEmpty()) return std::nullopt;
        return reply.text;
    }
    // The filter is passed as given here, without the conversion that openPicture applies.
    QString file = QFileDialog::getSaveFileName(owner(), QString(), QString(), filter);
    if (file.isEmpty()) return std::nullopt;
    return file;
}

HourglassCursor::HourglassCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
HourglassCursor::~HourglassCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
