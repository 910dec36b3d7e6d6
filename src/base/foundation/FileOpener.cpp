/*
 * Opens files through one process-wide replaceable hook whose default runs xdg-open detached,
 * deferred by a timer on the application object when a pause is asked for and an application
 * exists.
 */
#include "foundation/FileOpener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

namespace mirava {

namespace {

void openWithDesktop(const QString& file, int pauseMs) {
    const auto start = [file] { QProcess::startDetached(QStringLiteral("xdg-open"), {file}); };
    // Without a QCoreApplication no timer can fire, so the pause is dropped and the file opens at
    // once.
    if (pauseMs > 0 && QCoreApplication::instance())
        QTimer::singleShot(pauseMs, QCoreApplication::instance(), start);
    else
        start();
}

FileOpener::Hook& hook() {
    static FileOpener::Hook current = openWithDesktop;
    return current;
}

} // namespace

void FileOpener::setHook(Hook replacement) {
    // An empty hook restores the default, so open() always has something to call.
    hook() = replacement ? std::move(replacement) : Hook(openWithDesktop);
}

void FileOpener::open(const QString& file, int pauseMs) {
    hook()(file, pauseMs);
}

} // namespace mirava
