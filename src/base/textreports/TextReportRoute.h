#pragma once

#include <QString>

namespace mirava {

// Where a text report goes.
enum class TextReportDevice {
    None,
    EditLayout, // the layout opens in the text editor instead
    TextScreen,
    BandedReport,
    Spreadsheet,
    TextFile,
    ListTemplate, // the banded template named as the list layout
    XmlFile,
    RawPrinter,
};

// Chooses the device from the layout's name, the current output kind and, for the folio and
// invoice forms, this workstation's own choice for them.
class TextReportRoute {
public:
    // `kind` may change: a record layout that would go to anything but the raw printer is shown.
    static TextReportDevice choose(const QString& layoutName, int& kind, int formsOutput);
    // The two routes that skip building the text: a query report's spreadsheet or banded report.
    static bool skipsText(const QString& layoutName, int kind);
};

} // namespace mirava
