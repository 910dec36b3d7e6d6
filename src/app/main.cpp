/*
 * Starts the program; the parsed command line decides between a headless command run and the
 * graphical session. A command, or a command line with a parse error, gets a QGuiApplication when
 * it draws text and a QCoreApplication otherwise, and the runner's result is the exit code. Any
 * other start opens the data module for the resolved data folder and runs the event loop behind a
 * GuiSession.
 */
#include "CommandLine.h"
#include "CommandRunner.h"
#include "core/GuiSession.h"
#include "core/MiravaApplication.h"
#include "datamodule/TFSDM.h"
#include "foundation/DataFolder.h"
#include "foundation/ProgramInfo.h"
#include "foundation/RegionalFormats.h"
#include "program/ProgramSubsystems.h"

#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <memory>

using namespace mirava;

namespace {
QStringList argumentsOf(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}
} // namespace

int main(int argc, char** argv) {
    ProgramSubsystems::registerAll();
    const CommandLine cl = CommandLine::parse(argumentsOf(argc, argv));
    CommandRunner runner;
    if (runner.isCommand(cl) || !cl.error.isEmpty()) {
        std::unique_ptr<QCoreApplication> app;
        // The offscreen platform is set only when QT_QPA_PLATFORM is not already set, so a
        // platform chosen in the environment is kept.
        if (runner.drawsText(cl)) {
            // Fonts without a screen: a scheduled report runs where no one is logged in.
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        // A Turkish system locale would otherwise give the C library a decimal comma.
        std::setlocale(LC_NUMERIC, "C");
        RegionalFormats::apply();
        return runner.run(cl);
    }
    MiravaApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(ProgramInfo::title());
    QApplication::setApplicationVersion(ProgramInfo::version());
    RegionalFormats::apply();
    TFSDM dm(DataFolder::resolve(cl.home));
    dm.makeCurrent();
    GuiSession session(dm);
    // A session that fails to start exits with 1 before the event loop is entered.
    if (!session.start())
        return 1;
    return QApplication::exec();
}
