#pragma once

#include "textreports/TextLayoutRun.h"

#include <QString>
#include <memory>

namespace mirava {

class ReportDataset;
class TFSDM;

// One text report as the calling screen asks for it.
struct TextReportRequest {
    QString layoutName; // a layout file of "Tsr"
    std::shared_ptr<ReportDataset> header;
    std::shared_ptr<ReportDataset> lines;
    QString printerName; // proposes the raw printer; may be empty
    // The report context the calling screen sets: heading, filter description and the query
    // screen's extra condition.
    QString heading;
    QString filterDescription;
    QString extraCondition;
    // Where a file device writes without asking (a headless run); empty: the user chooses.
    QString outputFile;
};

// Runs a text layout over its datasets and hands the result to the device of the program's
// current output kind: the text screen, the banded report built from the layout, the spreadsheet,
// a text file, the list's banded template, an XML file or the raw printer.
class TextReportRunner {
public:
    explicit TextReportRunner(TFSDM& dm);

    // False when the layout was opened for editing instead of being printed.
    bool RunTextReport(const TextReportRequest& request);

    // The text of the last run when no text screen was there to show it, and the file the last run
    // wrote, for a run without windows.
    const TextReportOutput& unshownText() const { return m_unshown; }
    const QString& writtenFile() const { return m_written; }

private:
    void showText(const TextReportRequest& request, const TextReportOutput& output);
    void writeTextFile(const TextReportRequest& request, const QStringList& lines);
    void exportSpreadsheet(const TextReportRequest& request);
    void writeXml(const TextReportRequest& request);
    bool editLayout(const QString& path);

    TFSDM& m_dm;
    TextReportOutput m_unshown;
    QString m_written;
};

} // namespace mirava
