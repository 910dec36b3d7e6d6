/*
 * Maps a layout's name, the output kind and the forms setting to a device, testing in a fixed
 * order. Record layouts are moved to kind 0 unless kind 9 was chosen, and kind 4 opens list or
 * record layouts for editing. Query spreadsheets and banded reports then bypass the text, the
 * named forms follow their own setting, and the remaining kinds go through CommonDevice.
 */
#include "textreports/TextReportRoute.h"

#include <QFileInfo>
#include <QStringList>

namespace mirava {

namespace {

bool IsForm(const QString& upperName) {
    static const QStringList forms{QStringLiteral("TCIN.RPF"), QStringLiteral("FFATURA.RPF"),
                                   QStringLiteral("OZFAT.RPF")};
    // Only the file name is compared, so "C:/TSR/FFATURA.RPF" matches as well.
    return forms.contains(QFileInfo(upperName).fileName());
}

TextReportDevice FormDevice(int formsOutput) {
    switch (formsOutput) {
    case 0:
    case 2:
        return TextReportDevice::TextScreen;
    case 1:
        return TextReportDevice::RawPrinter;
    case 3:
        return TextReportDevice::Spreadsheet;
    case 4:
        return TextReportDevice::TextFile;
    default:
        return TextReportDevice::None;
    }
}

TextReportDevice CommonDevice(int kind) {
    switch (kind) {
    case 0:
        return TextReportDevice::TextScreen;
    case 1:
        return TextReportDevice::BandedReport;
    case 2:
        return TextReportDevice::Spreadsheet;
    case 3:
        return TextReportDevice::TextFile;
    default:
        return TextReportDevice::None;
    }
}

} // namespace

bool TextReportRoute::skipsText(const QString& layoutName, int kind) {
    return layoutName.toUpper().contains(QLatin1String(".RPR")) && (kind == 1 || kind == 2);
}

TextReportDevice TextReportRoute::choose(const QString& layoutName, int& kind, int formsOutput) {
    const QString upper = layoutName.toUpper();
    const bool record = upper.contains(QLatin1String(".RPF"));
    const bool list = upper.contains(QLatin1String(".LST"));
    // A record layout asked for with kind 2 goes on as kind 0, and the caller's kind changes with
    // it.
    if (record && kind != 9)
        kind = 0;
    if ((record || list) && kind == 4)
        return TextReportDevice::EditLayout;
    if (skipsText(layoutName, kind))
        return CommonDevice(kind);
    if (record) {
        if (IsForm(upper))
            return FormDevice(formsOutput);
        return kind == 9 ? TextReportDevice::RawPrinter : TextReportDevice::TextScreen;
    }
    if (kind == 5)
        return list ? TextReportDevice::ListTemplate : TextReportDevice::XmlFile;
    if (kind == 9)
        return list ? TextReportDevice::None : TextReportDevice::RawPrinter;
    return CommonDevice(kind);
}

} // namespace mirava
