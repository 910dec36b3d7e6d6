/*
 * Pages report lines under two repeated header lines, encodes them into a print file in Temp, and
 * sends that file unchanged to the printer named or chosen by the user.
 */
#include "textreports/PrintRawText.h"

#include "datamodule/TFSDM.h"
#include "textreports/RawPrintFile.h"
#include "textreports/RawPrinter.h"
#include "textreports/RawPrinterChoice.h"
#include "textreports/RawTextPages.h"
#include "textreports/TextReportSetup.h"

#include <QFileInfo>

namespace mirava {

QString SpoolRawText(TFSDM& dm, const QStringList& lines, const QString& header1, const QString& header2) {
    const QStringList pages =
        RawTextPages::paginate(lines, header1, header2, TextReportSetup::rawPrintSettings(dm));
    return RawPrintFile::write(dm.folder().subFolder(QStringLiteral("Temp")), RawTextPages::encode(pages));
}

bool PrintRawText(TFSDM& dm, const QStringList& lines, const QString& header1, const QString& header2,
                  const QString& printerName) {
    // The file is written before the printer is chosen, so cancelling still leaves it in Temp;
    // false comes only from an empty choice.
    const QString path = SpoolRawText(dm, lines, header1, header2);
    const QString printer = RawPrinterChoice::choose(RawPrinter::queues(), printerName);
    if (printer.isEmpty())
        return false;
    // The busy state lasts while the file is sent.
    const BusyScope busy(dm);
    RawPrinter::printFile(printer, path, QFileInfo(path).fileName());
    return true;
}

} // namespace mirava
