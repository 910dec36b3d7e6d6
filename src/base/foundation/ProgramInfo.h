#pragma once

#include <QString>

namespace mirava {

// Product constants fixed at build time.
struct ProgramInfo {
    // PROGNAME of every working parameter; other programs of the maker share CONFIG.
    static QString programName() { return QStringLiteral("Fitness"); }
    static constexpr int programType = 4096;
    static QString title() { return QStringLiteral("Mirava SPA"); }
    // The file version as four dotted numbers.
    static QString version() { return QStringLiteral(MIRAVA_VERSION); }
    static QString setupCatalog() { return QStringLiteral("PIRNELSETUP"); }
    static QString defaultListSize() { return QStringLiteral("1000"); }
};

} // namespace mirava
