// The exception guard every event handler of the module runs behind: the silent abort
// ends the action quietly, any other error goes to the error handler (the error window,
// once the host has called DBSync). No exception ever crosses the Qt event loop.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <utility>

#include "db/value.h"
#include "ui/export.h"

namespace ui {

using ErrorHandler = std::function<void(const std::exception&)>;

// The handler that shows unexpected errors; returns the previous one.
TAVRO_UI_EXPORT ErrorHandler setErrorHandler(ErrorHandler handler);
// Shows `e` through the handler. When the handler fails itself (the database that should
// translate the message is gone, say), its own error is shown in a plain message box:
// the user always sees something.
TAVRO_UI_EXPORT void handleError(const std::exception& e) noexcept;

// Runs `f`; returns false when it ended by an exception (already dealt with).
template <class F>
bool guarded(F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const db::Abort&) {
        return false;
    } catch (const std::exception& e) {
        handleError(e);
        return false;
    } catch (...) {
        handleError(std::runtime_error("Erro desconhecido"));
        return false;
    }
}

// Connects a signal to a handler that runs behind the guard.
template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F handler) {
    return QObject::connect(sender, signal, context, [handler](auto&&... args) {
        guarded([&] { handler(std::forward<decltype(args)>(args)...); });
    });
}

}  // namespace ui
