#include "program/ProgramSubsystems.h"

#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A Turkish system locale would otherwise give printf and strtod a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    mirava::ProgramSubsystems::registerAll();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
