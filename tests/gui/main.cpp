/*
 * Runs the GUI tests on the offscreen Qt platform unless one is chosen. Before running Google
 * Test, it sets the C numeric locale and registers the program's subsystems.
 */
#include "core/MiravaApplication.h"
#include "program/ProgramSubsystems.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mirava::MiravaApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    mirava::ProgramSubsystems::registerAll();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
