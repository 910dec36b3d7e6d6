#include "program/ProgramSubsystems.h"

#include <QGuiApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Reports measure and draw text, which needs fonts but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A Turkish system locale would otherwise give printf and strtod a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    mirava::ProgramSubsystems::registerAll();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
