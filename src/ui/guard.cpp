#include "guard.h"

#include "dialogs.h"

namespace ui {

namespace {
ErrorHandler& current() {
    // Until the module is bound, an error is shown in a plain error dialog.
    static ErrorHandler handler = [](const std::exception& e) {
        const auto* err = dynamic_cast<const db::Error*>(&e);
        Dialogs::error(err ? err->message() : QString::fromUtf8(e.what()));
    };
    return handler;
}
}  // namespace

ErrorHandler setErrorHandler(ErrorHandler handler) {
    ErrorHandler previous = current();
    current() = std::move(handler);
    return previous;
}

void handleError(const std::exception& e) {
    current()(e);
}

}  // namespace ui
