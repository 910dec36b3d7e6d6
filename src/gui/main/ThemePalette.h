#pragma once

#include <QPalette>
#include <QString>

namespace mirava {

// The colours of each theme of the main window, applied to the whole program.
class ThemePalette {
public:
    // The palette of a theme; the first theme's for an unknown name.
    static QPalette of(const QString& theme);
    static void apply(const QString& theme);
};

} // namespace mirava
