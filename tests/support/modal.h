// Driving a modal window from a test: the step runs once the window is up, and the window
// is closed afterwards (without its closing question) so that no test waits on it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

inline void whileModal(const std::function<void(QWidget*)>& step,
                       const std::function<void()>& open) {
    // Withdrawn when `open` shows nothing modal: it must not fire in a later test.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [step] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no modal window";
            return;
        }
        step(w);
        // done() leaves without the closing question.
        if (w->isVisible()) static_cast<QDialog*>(w)->done(QDialog::Rejected);
    });
    timer.start(0);
    open();
    timer.stop();
}

// The same for the first modal window of class T, whatever comes up before it (a window
// that processes events on its way, a message).
template <class T>
void whileModalOf(const std::function<void(T*)>& step, const std::function<void()>& open) {
    QTimer timer;
    bool ran = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w) return;
        timer.stop();
        ran = true;
        step(w);
        if (w->isVisible()) w->done(QDialog::Rejected);
    });
    timer.start(5);
    open();
    timer.stop();
    if (!ran) ADD_FAILURE() << "the window did not open";
}
