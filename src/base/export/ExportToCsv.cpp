/*
 * Writes a table as a CSV file named after the requested one and opens it after the list pause
 * when this workstation's setting asks for that.
 */
#include "export/ExportToCsv.h"

#include "data/TDDSet.h"
#include "datamodule/ParamStore.h"
#include "export/CsvExport.h"
#include "export/ExportFile.h"
#include "export/ExportTableBuilder.h"
#include "foundation/FileOpener.h"
#include "foundation/MiravaError.h"

namespace mirava {

QString CsvExportFileName(const QString& fileName) {
    // Only the name is upper-cased: on this file system the folder would otherwise be another one.
    const qsizetype slash = fileName.lastIndexOf('/') + 1;
    QString name = fileName.mid(slash).toUpper();
    // Removed wherever they occur in the upper-cased name, e.g. "rapor.xls" becomes "RAPOR.csv".
    name.remove(QStringLiteral(".XLS")).remove(QStringLiteral(".RPR"));
    return fileName.left(slash) + name + QStringLiteral(".csv");
}

QString ExportToCsv(const QString& fileName, const ExportTable& table) {
    const QString file = CsvExportFileName(fileName);
    QString error;
    // A failed save throws before anything is opened.
    if (!ExportFile::save(file, CsvExport::content(table), &error))
        throw MiravaError(error);
    if (ReadTerminalParam(QStringLiteral("Excel"), QStringLiteral("CSV formatini Open Office ile ac"),
                          QStringLiteral("0")) == QLatin1String("1"))
        FileOpener::open(file, FileOpener::kListPauseMs);
    return file;
}

QString ExportToCsv(const QString& fileName, const TDDSet& dataset) {
    // Export starts at the dataset's current record, not its first.
    return ExportToCsv(fileName, ExportTableBuilder::fromDataset(dataset, dataset.recNo()));
}

} // namespace mirava
