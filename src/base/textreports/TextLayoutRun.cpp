/*
 * Expands a text layout line by line: a statement mark swaps the dataset for later bands, other
 * lines get printer codes expanded, then either header slots filled or, for a band line, one line
 * per record through BandExpansion.
 */
#include "textreports/TextLayoutRun.h"

#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataset.h"
#include "textreports/BandExpansion.h"
#include "textreports/HeaderSlots.h"
#include "textreports/LayoutFileText.h"
#include "textreports/LayoutStatement.h"
#include "textreports/PrinterCodes.h"
#include "textreports/TextReportContext.h"

namespace mirava {

namespace {

const QLatin1String kStatementMark(">>>>>>>>>>>>>>>");

} // namespace

TextLayoutRun::TextLayoutRun(const TextReportContext& context) : m_context(context) {}

QStringList TextLayoutRun::load(const QString& path) {
    const std::optional<QStringList> lines = LayoutFileText::read(path);
    if (!lines)
        throw MiravaError(path + QStringLiteral(" Form Dosyasi Bulunamadi"));
    return *lines;
}

std::shared_ptr<ReportDataset> TextLayoutRun::openStatement(const QString& sql) const {
    // Without a statement callback the result is null, so bands after an embedded statement print
    // nothing.
    if (!m_context.openStatement)
        return nullptr;
    QString statement = sql;
    if (m_context.dateLiteral)
        statement = LayoutStatement::withWorkingDate(statement, m_context.dateLiteral(m_context.workingDate));
    return m_context.openStatement(LayoutStatement::withCondition(statement, m_context.extraCondition));
}

TextReportOutput TextLayoutRun::run(const QStringList& layout, const ReportDataset* header,
                                    std::shared_ptr<ReportDataset> lines) const {
    TextReportOutput output;
    const HeaderSlots headerSlots(m_context, header);
    for (qsizetype i = 0; i < layout.size(); ++i) {
        if (layout[i].contains(kStatementMark)) {
            // The line after the mark is the statement; both are skipped, and a mark on the last
            // line leaves the datasets as they were.
            if (i + 1 < layout.size())
                lines = openStatement(layout[i + 1]);
            ++i;
            continue;
        }
        bool malformed = false;
        QString line = PrinterCodes::expand(layout[i], &malformed);
        if (malformed && m_context.messages)
            m_context.messages->showWarning(PrinterCodes::message());
        if (!BandExpansion::isBandLine(line)) {
            output.lines.append(headerSlots.fill(line));
            continue;
        }
        // The two lines already written above the band are taken as the column titles; value gives
        // empty when fewer exist.
        output.firstHeaderLine = output.lines.value(output.lines.size() - 2);
        output.secondHeaderLine = output.lines.value(output.lines.size() - 1);
        if (m_context.isListOrQueryLayout() && !m_context.filterDescription.trimmed().isEmpty()) {
            // Cut so the description with its leading space is no wider than the band line.
            output.lines.append(u' ' + m_context.filterDescription.trimmed().left(line.size() - 1));
            output.lines.append(QString());
        }
        if (lines) {
            BandExpansion band(m_context, line);
            // A band that stops discards all lines written so far, marking the report incomplete.
            if (!band.expand(*lines, output.lines))
                return TextReportOutput{{}, {}, {}, false};
        }
        output.lines.append(QString());
    }
    return output;
}

} // namespace mirava
