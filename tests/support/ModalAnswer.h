#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace mirava::test {

// Answers the next modal dialog from inside its own event loop, the only place a blocking dialog can
// be driven from. The answer goes with `owner`, so one left unused cannot answer a later dialog; an
// answer that leaves the dialog open fails the test and closes it. Widgets only: GUI tests include it.
inline void whenModalAppears(QObject& owner, std::function<void(QDialog&)> answer, int attemptsLeft = 20) {
    QTimer::singleShot(0, &owner, [&owner, answer = std::move(answer), attemptsLeft]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attemptsLeft > 0)
                whenModalAppears(owner, std::move(answer), attemptsLeft - 1);
            return;
        }
        answer(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the answer left " << dialog->objectName().toStdString() << " open";
            dialog->reject();
        }
    });
}

} // namespace mirava::test
