#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace mirava {

class ReportDataset;
struct TextReportContext;

// The text a layout gives over its datasets, and the two layout lines above its last band (the
// column titles and the line under them), which raw printing repeats on every page.
struct TextReportOutput {
    QStringList lines;
    QString firstHeaderLine;
    QString secondHeaderLine;
    // False when the user stopped the report: nothing is to be output.
    bool completed = true;
};

// Turns layout lines into report lines: printer codes, then the slots of lines written once, then
// the bands written for every record. A layout may carry its own statement, which then gives the
// records of the bands after it.
class TextLayoutRun {
public:
    explicit TextLayoutRun(const TextReportContext& context);

    TextReportOutput run(const QStringList& layout, const ReportDataset* header,
                         std::shared_ptr<ReportDataset> lines) const;

    // The layout file's lines; throws MiravaError "<path> Form Dosyasi Bulunamadi" when it cannot
    // be read.
    static QStringList load(const QString& path);

private:
    std::shared_ptr<ReportDataset> openStatement(const QString& sql) const;

    const TextReportContext& m_context;
};

} // namespace mirava
