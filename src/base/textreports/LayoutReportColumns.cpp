/*
 * Turns a text layout into the title and the columns of a banded report. Only the lines before the
 * first statement marker count. Each slot of a band line gives one column, captioned from the line
 * two above it, with its alignment, decimals, totalling, grouping and line numbering read from the
 * slot.
 */
#include "textreports/LayoutReportColumns.h"

#include "textreports/BandExpansion.h"
#include "textreports/TextSlot.h"

#include <QLocale>

namespace mirava {

namespace {

constexpr int kMaxColumns = 51;

// A line containing this marker starts the statement, and the title and columns stop there.
const QLatin1String kStatementStart(">>>>>>>>>");

bool IsTitle(const QString& line) {
    static const QStringList words{
        QStringLiteral("LİSTESİ"),       QStringLiteral("R A P O R U"), QStringLiteral("RAPORU"),
        QStringLiteral("L İ S T E S İ"), QStringLiteral("L I S T"),     QStringLiteral("LIST"),
        QStringLiteral("R E P O R T"),   QStringLiteral("REPORT"),      QStringLiteral("A N A L İ Z İ"),
        QStringLiteral("ANALİZİ"),       QStringLiteral("A N A L Y "),  QStringLiteral("ANALY"),
    };
    // Turkish upper case makes "Listesi" "LİSTESİ"; the plain one keeps "List" a "LIST".
    const QString turkish = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(line);
    const QString plain = line.toUpper();
    // Both upper-case forms are tried, so a word matches under whichever casing rule spells it.
    for (const QString& word : words) {
        if (turkish.contains(word) || plain.contains(word))
            return true;
    }
    return false;
}

// The slot's column title: the title line from the start of the word the slot begins under to the
// slot's end.
QString Caption(const QString& titleLine, const TextSlot& slot) {
    int from = qMin<int>(slot.start, int(titleLine.size()));
    // Walks left from the slot's start while neither the character there nor the one before it is
    // a space. Example: with the title "Kod   Stok Adi" and a slot starting at 8 with width 6, the
    // walk goes back to 6 and the caption is "Stok Adi". A slot starting under a space keeps its
    // own start, and one past the line's end gets an empty caption.
    while (from > 0 && from < titleLine.size() && titleLine.at(from) != u' ' &&
           titleLine.at(from - 1) != u' ')
        --from;
    return titleLine.mid(from, slot.start + slot.width - from).trimmed();
}

int DisplayDecimals(const TextSlot& slot, const QString& slotText) {
    const QChar marker = slot.marker;
    int decimals = -1;
    // '~' and '|' are first set to 0 here and are then raised to 2 by the next test.
    if (marker == u'>' || marker == u'+' || marker == u'~' || marker == u'|')
        decimals = 0;
    if (marker == u'~' || marker == u'|' || marker == u'$' || marker == QChar(0x20AC)) {
        decimals = 2;
        // The slot's third character can choose 1, 3 or 4 decimals, so "~~3~~~" gives 3 and any
        // other character keeps 2; markers in neither test give -1, meaning no display format.
        const QChar digit = slotText.size() > 2 ? slotText.at(2) : QChar();
        if (digit == u'1' || digit == u'3' || digit == u'4')
            decimals = digit.digitValue();
    }
    return decimals;
}

} // namespace

QString LayoutReportColumns::title(const QStringList& layout) {
    QString title;
    for (const QString& line : layout) {
        // The last matching line before the statement wins.
        if (line.contains(kStatementStart))
            break;
        if (!BandExpansion::isBandLine(line) && IsTitle(line))
            title = line.trimmed();
    }
    return title;
}

QList<LayoutReportColumn> LayoutReportColumns::columns(const QStringList& layout) {
    QList<LayoutReportColumn> columns;
    for (qsizetype i = 0; i < layout.size() && columns.size() < kMaxColumns; ++i) {
        const QString& line = layout[i];
        if (line.contains(kStatementStart))
            break;
        if (!BandExpansion::isBandLine(line))
            continue;
        // The caption line is two lines above the band line; for a band line among the first two
        // lines it is empty, so its captions are empty.
        const QString titleLine = layout.value(i - 2);
        for (const TextSlot& slot : TextSlot::scan(line, true)) {
            // The 51-column limit is checked for each slot as well as each line, so a long band
            // line can be cut off partway.
            if (columns.size() == kMaxColumns)
                break;
            const QString slotText = line.mid(slot.start, slot.width);
            const QChar marker = slot.marker;
            LayoutReportColumn column;
            column.caption = Caption(titleLine, slot);
            column.field = slot.name;
            column.width = slot.width;
            column.rightAligned = marker == u'>' || marker == u'+' || marker == u'~' || marker == u'|' ||
                                  marker == u'$' || marker == QChar(0x20AC);
            column.decimals = DisplayDecimals(slot, slotText);
            // '|' and the 0x20AC marker are right-aligned and have decimals but are not totalled.
            column.totalled = marker == u'+' || marker == u'~' || marker == u'$';
            column.groupField = slot.groupColumn;
            column.lineNumber = slot.rowNumber;
            columns.append(column);
        }
    }
    return columns;
}

} // namespace mirava
