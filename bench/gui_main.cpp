#include "program/ProgramSubsystems.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform warns each time a shown screen's layout sets its size limits; only that
// warning is dropped.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()"))
        g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    // Screens are measured without a display unless a platform is chosen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(dropSizeHintWarnings);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    mirava::ProgramSubsystems::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
