// Message dialogs, the one-line prompt, the picture dialog and the hourglass cursor.
// Production shows real Qt dialogs; tests install an answerer that records each request
// and answers it, so no test ever waits on a dialog.
#pragma once

#include <QtCore/qnamespace.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ui/export.h"

namespace ui {

enum class Icon { Error, Warning, Information, Confirmation, None };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct TAVRO_UI_EXPORT DialogRequest {
    enum class Kind { Message, Prompt, OpenPicture, SaveFile } kind = Kind::Message;
    QString text;     // the message, or the prompt's caption
    QString prompt;   // the prompt's label
    QString initial;  // the prompt's default, or the picture dialog's filter
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Qt::TextFormat format = Qt::AutoText;  // a message's: plain for text from outside
};

struct TAVRO_UI_EXPORT DialogReply {
    Answer answer = Answer::Ok;
    QString text;  // what was typed, or the chosen file; empty with Cancel
};

class TAVRO_UI_EXPORT Dialogs {
public:
    using Answerer = std::function<DialogReply(const DialogRequest&)>;
    // Replaces the real dialogs (tests); an empty answerer brings them back.
    static void setAnswerer(Answerer a);

    static Answer message(const QString& text, Icon icon, Buttons buttons = Buttons::Ok,
                          Qt::TextFormat format = Qt::AutoText);
    static void error(const QString& text) { message(text, Icon::Error); }
    static void warning(const QString& text) { message(text, Icon::Warning); }
    // A warning whose text came from outside the program (a service's answer): shown as
    // the characters it holds, never read as markup.
    static void warningAsText(const QString& text) {
        message(text, Icon::Warning, Buttons::Ok, Qt::PlainText);
    }
    static void information(const QString& text) { message(text, Icon::Information); }
    // A message without an icon.
    static void show(const QString& text) { message(text, Icon::None); }
    static bool confirm(const QString& text) {
        return message(text, Icon::Confirmation, Buttons::YesNo) == Answer::Yes;
    }
    // The one-line prompt: the text typed, or none when cancelled.
    static std::optional<QString> prompt(const QString& caption, const QString& label,
                                         const QString& initial);
    // A picture file chosen by the user, or none.
    static std::optional<QString> openPicture(const QString& filter);
    // A file name to save to, or none.
    static std::optional<QString> saveFile(const QString& filter);
};

// Shows the hourglass while it lives (restored also when work fails).
class TAVRO_UI_EXPORT HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace ui
