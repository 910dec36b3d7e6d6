/*
 * Writes a table as an .xlsx sheet, or as CSV, with the folder and whether to open it chosen by
 * this workstation's Excel settings. Every path needs the current data module and throws
 * MiravaError when it is missing or the write fails.
 */
#include "export/ExportToSpreadsheet.h"

#include "datamodule/TFSDM.h"
#include "export/ColumnLetters.h"
#include "export/ExportTableBuilder.h"
#include "export/ExportToCsv.h"
#include "export/SheetName.h"
#include "export/SpreadsheetWriter.h"
#include "foundation/FileOpener.h"
#include "foundation/MiravaError.h"

namespace mirava {

namespace {

TFSDM& dataModule() {
    TFSDM* dm = TFSDM::current();
    if (!dm)
        throw MiravaError(QStringLiteral("Veri modülü açılmadan Excel'e aktarılamaz."));
    return *dm;
}

// True only when the stored value equals `on`; a missing key reads as "0".
bool terminalFlag(TFSDM& dm, const QString& key, const char* on) {
    return dm.params().ReadTerminalParam(QStringLiteral("Excel"), key, QStringLiteral("0")) ==
           QLatin1String(on);
}

} // namespace

QString ExportToSpreadsheet(const ExportTable& table, const QString& title) {
    TFSDM& dm = dataModule();
    const QString name = SheetName::fromTitle(title);
    // The CSV path is given the sheet name without an extension; CsvExportFileName adds ".csv".
    if (terminalFlag(dm, QStringLiteral("CSV formatinda kaydet"), "1"))
        return ExportToCsv(dm.folder().subFolder(QStringLiteral("EXPORT")) + name, table);
    // hidden is true for any value but "0"; the default "0" writes to Temp and opens the file.
    const bool hidden = !terminalFlag(dm, QStringLiteral("Exceli acmadan kaydet"), "0");
    const QString file = dm.folder().subFolder(hidden ? QStringLiteral("EXPORT") : QStringLiteral("Temp")) +
                         name + QStringLiteral(".xlsx");
    ExportToSpreadsheetFile(table, title, file);
    if (!hidden)
        FileOpener::open(file);
    return file;
}

void ExportToSpreadsheetFile(const ExportTable& table, const QString& title, const QString& file) {
    TFSDM& dm = dataModule();
    const QString name = SheetName::fromTitle(title);
    // Checked before writing: a table with no columns or with more than 702 is refused.
    if (table.columnCount() == 0)
        throw MiravaError(QStringLiteral("Excel'e aktarılacak görünür kolon yok."));
    if (!ColumnLetters::of(table.columnCount()))
        throw MiravaError(
            QStringLiteral("Excel'e en fazla %1 kolon (A..ZZ) aktarılabilir; listede %2 kolon var.")
                .arg(ColumnLetters::kMaxColumn)
                .arg(table.columnCount()));
    SpreadsheetOptions options;
    options.sheetName = name;
    options.backgrounds = dm.startup().excelBackgroundColours;
    // The business title of the second heading line is kept empty by this program.
    options.heading =
        SpreadsheetHeading{QStringLiteral("Mirava"), QString(), QDateTime::currentDateTime(), title};
    QString error;
    if (!SpreadsheetWriter(options).write(table, file, &error))
        throw MiravaError(error);
}

QString ExportToSpreadsheet(const TDDSet& dataset, const QString& title) {
    // fromDataset's default first row is 0, so every row is exported, unlike the CSV export, which
    // starts from the current record.
    return ExportToSpreadsheet(ExportTableBuilder::fromDataset(dataset), title);
}

} // namespace mirava
