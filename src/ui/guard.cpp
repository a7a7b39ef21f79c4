/*
 * Keeps one process-wide error handler, which starts as a plain error dialog, and routes every
 * error through it. setErrorHandler swaps the handler and hands back the old one, so a caller can
 * put it back later.
 */
#include "guard.h"

#include "dialogs.h"

namespace ui {

namespace {

QString messageOf(const std::exception& e) {
    const auto* err = dynamic_cast<const db::Error*>(&e);
    return err ? err->message() : QString::fromUtf8(e.what());
}

void plainError(const std::exception& e) {
    Dialogs::error(messageOf(e));
}

ErrorHandler& current() {
    // Until the module is bound, an error is shown in a plain error dialog.
    static ErrorHandler handler = plainError;
    return handler;
}

}  // namespace

ErrorHandler setErrorHandler(ErrorHandler handler) {
    ErrorHandler previous = current();
    current() = std::move(handler);
    return previous;
}

void handleError(const std::exception& e) noexcept {
    try {
        current()(e);
    } catch (const std::exception& failure) {
        try {
            QString text = messageOf(failure);
            // When the handler itself throws, its failure's message is shown, followed by the
            // original message after a blank line, unless the two texts are equal.
            if (const QString first = messageOf(e); first != text) text += "\n\n" + first;
            Dialogs::error(text);
        } catch (...) {
        }
    } catch (...) {
    }
}

}  // namespace ui
