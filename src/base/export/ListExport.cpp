/*
 * Runs a list tool's export: it picks the writer by kind, names the file in the user's folder
 * after the caption, writes it and opens it after the list pause. Spreadsheets get a dated name
 * with a number and follow the Excel settings. HTML, XML and text files are named by the caption
 * alone, so a second export with the same caption replaces the first.
 */
#include "export/ListExport.h"

#include "datamodule/TFSDM.h"
#include "export/ExportFile.h"
#include "export/HtmlExport.h"
#include "export/SheetName.h"
#include "export/SpreadsheetWriter.h"
#include "export/TextExport.h"
#include "export/XmlExport.h"
#include "foundation/FileOpener.h"
#include "foundation/MiravaError.h"

namespace mirava {

namespace {

QString writeSpreadsheet(TFSDM& dm, const ExportTable& table, const QString& caption, const QString& folder,
                         const ExportFileName::RandomSource& random) {
    // Whatever "XLSX Formatinda Olsun" says, the content is .xlsx, and the name says so: a spreadsheet
    // refuses or warns about a ".xls" name over .xlsx content.
    const QString file = ExportFileName::forSpreadsheet(folder, caption, QDate::currentDate(),
                                                        QStringLiteral(".xlsx"), random);
    SpreadsheetOptions options;
    options.sheetName = SheetName::fromTitle(caption);
    options.backgrounds = dm.startup().excelBackgroundColours;
    // Only "1" turns on numbersAsText; any other value, including the default, leaves it off.
    options.numbersAsText =
        dm.params().ReadParam(QStringLiteral("Excel"), QStringLiteral("Sayi Formati Griddeki Gibi Olsun"),
                              QStringLiteral("0")) == QLatin1String("1");
    QString error;
    if (!SpreadsheetWriter(options).write(table, file, &error))
        throw MiravaError(error);
    return file;
}

QString writeDocument(const QString& folder, const QString& caption, const QString& extension,
                      const QByteArray& content) {
    const QString file = ExportFileName::forDocument(folder, caption, extension);
    QString error;
    if (!ExportFile::save(file, content, &error))
        throw MiravaError(error);
    return file;
}

} // namespace

// The data module supplies the user folder and the settings; without it nothing is written.
QString ListExport::run(Kind kind, const ExportTable& table, const QString& caption,
                        const ExportFileName::RandomSource& random) {
    TFSDM* dm = TFSDM::current();
    if (!dm)
        throw MiravaError(QStringLiteral("Veri modülü açılmadan liste aktarılamaz."));
    const QString folder = ExportFileName::userFolder(*dm);
    QString file;
    switch (kind) {
    case Kind::Spreadsheet:
        file = writeSpreadsheet(*dm, table, caption, folder, random);
        break;
    case Kind::Html:
        file = writeDocument(folder, caption, QStringLiteral(".html"), HtmlExport::content(table, caption));
        break;
    case Kind::Xml:
        file = writeDocument(folder, caption, QStringLiteral(".xml"), XmlExport::content(table, caption));
        break;
    case Kind::Text:
        file = writeDocument(folder, caption, QStringLiteral(".txt"), TextExport::content(table, caption));
        break;
    }
    // Reached only after a successful write, since each writer throws when it fails.
    FileOpener::open(file, FileOpener::kListPauseMs);
    return file;
}

} // namespace mirava
