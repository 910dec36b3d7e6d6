#pragma once

#include <QString>

class QMenu;

namespace mirava {

class TFSDM;

// Fills the main window's "Raporlar" menu: each command reads its data and runs its list report.
class ReportMenu {
public:
    static void fill(QMenu* menu, TFSDM& dm);
    // Runs the command of that caption, as its menu item does.
    static void run(TFSDM& dm, const QString& caption);
};

} // namespace mirava
