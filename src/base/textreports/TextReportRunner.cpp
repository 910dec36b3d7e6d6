/*
 * Runs one text report request from start to finish. It builds the context from the data module,
 * lets TextReportJob choose the device and build the text, stores the possibly changed output
 * kind, then hands the result to exactly one device. Each run first clears the unshown text and
 * the written file name; the devices set them again so a run without windows can read them
 * afterwards. The layout editor and the file chooser throw MiravaError when no windows exist,
 * while the text screen keeps its text instead.
 */
#include "textreports/TextReportRunner.h"

#include "datamodule/PasswordPrompt.h"
#include "datamodule/TFSDM.h"
#include "export/ExportTableBuilder.h"
#include "export/ExportToSpreadsheet.h"
#include "export/XmlExport.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataset.h"
#include "reports/ReportRunner.h"
#include "textreports/LayoutBandedReport.h"
#include "textreports/PrintRawText.h"
#include "textreports/TextOutputKind.h"
#include "textreports/TextOutputWindows.h"
#include "textreports/TextReportJob.h"
#include "textreports/TextReportSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirava {

namespace {

ExportTable TableOf(const ReportDataset* rows) {
    // A missing dataset gives an empty table rather than an error.
    if (!rows)
        return {};
    return ExportTableBuilder::fromValues(rows->fieldNames(), rows->rowCount(),
                                          [rows](int r, int c) { return rows->value(r, c); });
}

// Returns the current windows, or throws with `what` in the message when this run has none.
TextOutputWindows& Windows(const QString& what) {
    TextOutputWindows* windows = TextOutputWindows::current();
    if (!windows)
        throw MiravaError(what + QStringLiteral(" bu çalıştırmada gösterilemez; bir dosya adı veriniz."));
    return *windows;
}

QString ListTemplateName(const QString& layoutName) {
    QString name = QFileInfo(layoutName).fileName();
    const qsizetype at = name.toUpper().lastIndexOf(QLatin1String(".LST"));
    // The last ".LST", found in any case, becomes ".FR3": "stok.lst" gives "stok.FR3", and a name
    // without it stays as it is.
    return at >= 0 ? name.replace(at, 4, QStringLiteral(".FR3")) : name;
}

} // namespace

TextReportRunner::TextReportRunner(TFSDM& dm) : m_dm(dm) {}

bool TextReportRunner::RunTextReport(const TextReportRequest& request) {
    m_unshown = {};
    m_written.clear();
    TextReportContext context = TextReportSetup::fromDataModule(m_dm, request.layoutName);
    // The request's heading replaces the catalog heading only when it is not empty.
    context.heading = request.heading.isEmpty() ? context.heading : request.heading;
    context.filterDescription = request.filterDescription;
    context.extraCondition = request.extraCondition;
    int kind = TextOutputKind::current(m_dm.params());
    // The stored text is trimmed and read as a number, so a non-numeric value means 0, which sends
    // forms to the text screen.
    const int formsOutput = m_dm.params()
                                .ReadTerminalParam(QStringLiteral("Printer"),
                                                   QStringLiteral("Folyo ve Fatura Çıktısı (0:Ekran 1:DOS "
                                                                  "2:Windows 3:Excel 4 :Dosya)"),
                                                   QStringLiteral("0"))
                                .trimmed()
                                .toInt();
    const TextReportJob job = TextReportJob::prepare(context, m_dm.folder().subFolder(QStringLiteral("Tsr")),
                                                     request.header.get(), request.lines, kind, formsOutput);
    // The kind the route may have changed is handed back to TextOutputKind before any device runs.
    TextOutputKind::set(kind);
    switch (job.device) {
    case TextReportDevice::None:
        break;
    case TextReportDevice::EditLayout:
        // Opening the layout for editing returns false; a refused password returns true, since
        // nothing was opened.
        return !editLayout(job.layoutPath);
    case TextReportDevice::TextScreen:
        showText(request, job.output);
        break;
    case TextReportDevice::Spreadsheet:
        exportSpreadsheet(request);
        break;
    case TextReportDevice::TextFile:
        writeTextFile(request, job.output.lines);
        break;
    case TextReportDevice::ListTemplate: {
        ReportRunner runner(m_dm);
        runner.caller.heading = request.heading;
        runner.caller.filterText = request.filterDescription;
        runner.RunListReport(ListTemplateName(request.layoutName), request.lines);
        break;
    }
    case TextReportDevice::XmlFile:
        writeXml(request);
        break;
    case TextReportDevice::BandedReport: {
        // A list print shows its list; every other layout the rows of its band.
        const bool list = request.layoutName.toUpper().contains(QLatin1String(".LST"));
        LayoutBandedReport::run(m_dm, context, job.layoutPath, QFileInfo(request.layoutName).fileName(),
                                list ? request.header : request.lines, request.outputFile);
        m_written = request.outputFile;
        break;
    }
    case TextReportDevice::RawPrinter:
        PrintRawText(m_dm, job.output.lines, job.output.firstHeaderLine, job.output.secondHeaderLine,
                     request.printerName);
        break;
    }
    return true;
}

bool TextReportRunner::editLayout(const QString& path) {
    if (!AskOptionPassword(QStringLiteral("Liste Çıktı Tasarımı")))
        return false;
    Windows(QStringLiteral("Liste tasarımı")).editLayout(path);
    return true;
}

void TextReportRunner::showText(const TextReportRequest& request, const TextReportOutput& output) {
    TextOutputWindows* windows = TextOutputWindows::current();
    if (!windows) {
        m_unshown = output;
        return;
    }
    windows->showText(QFileInfo(request.layoutName).fileName(), output);
}

void TextReportRunner::writeTextFile(const TextReportRequest& request, const QStringList& lines) {
    QString path = request.outputFile;
    if (path.isEmpty())
        path = Windows(QStringLiteral("Dosya seçimi"))
                   .chooseTextFile(m_dm.folder().subFolder(QStringLiteral("Text")));
    // An empty choice writes nothing and leaves m_written empty.
    if (path.isEmpty())
        return;
    QFile file(path);
    // Append mode keeps an existing file's content and adds the report after it, each line as
    // UTF-8 ending in CR LF.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw MiravaError(path + QStringLiteral(" yazılamadı: ") + file.errorString());
    for (const QString& line : lines)
        file.write(line.toUtf8() + "\r\n");
    if (!file.flush())
        throw MiravaError(path + QStringLiteral(" yazılamadı: ") + file.errorString());
    m_written = path;
}

void TextReportRunner::exportSpreadsheet(const TextReportRequest& request) {
    const QString title = QFileInfo(request.layoutName).fileName();
    if (request.outputFile.isEmpty()) {
        // Without an output file, whatever the spreadsheet export returns is kept as the written
        // file.
        m_written = ExportToSpreadsheet(TableOf(request.lines.get()), title);
        return;
    }
    ExportToSpreadsheetFile(TableOf(request.lines.get()), title, request.outputFile);
    m_written = request.outputFile;
}

void TextReportRunner::writeXml(const TextReportRequest& request) {
    // Without an output file, the file name is joined directly onto the export folder's path.
    const QString path = request.outputFile.isEmpty() ? m_dm.folder().subFolder(QStringLiteral("EXPORT")) +
                                                            QStringLiteral("XMLDosya.XML")
                                                      : request.outputFile;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw MiravaError(path + QStringLiteral(" yazılamadı: ") + file.errorString());
    file.write(XmlExport::content(TableOf(request.lines.get()), request.heading));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    if (!file.commit())
        throw MiravaError(path + QStringLiteral(" yazılamadı: ") + file.errorString());
    m_written = path;
}

} // namespace mirava
