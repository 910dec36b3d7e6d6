/*
 * Prepares one search from the older list screens' search box and scans a dataset column for the
 * first match. The constructor fixes the key once: an AsciiUpperKey of the text for other columns,
 * or a parsed date for date columns. ready stays false until there is something to look for, and
 * matches and firstRow then only compare.
 */
#include "screens/StdAdoSearch.h"

#include "data/ChangeLogWriter.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "foundation/AsciiUpperKey.h"

namespace mirava {

namespace {
// "dd.MM" and "dd.MM.yyyy": the only lengths at which a typed date is complete.
constexpr int kDayAndMonth = 5;
constexpr int kFullDate = 10;
} // namespace

StdAdoSearch::StdAdoSearch(const QString& text, ColumnKind kind, const QDate& today) : m_kind(kind) {
    if (kind != ColumnKind::DateTime) {
        m_key = AsciiUpperKey(text);
        m_ready = !m_key.isEmpty();
        return;
    }
    if (text.size() != kDayAndMonth && text.size() != kFullDate)
        return;
    // A five-character "05.03" gets today's year appended before parsing, while a ten-character
    // text is parsed as it is. Any other length leaves the search not ready and sets no message.
    const QString full = text.size() == kDayAndMonth ? text + "." + QString::number(today.year()) : text;
    m_date = QDate::fromString(full, QStringLiteral("dd.MM.yyyy"));
    m_ready = m_date.isValid();
    if (!m_ready)
        m_message = QStringLiteral("Tarihi Lütfen Tam Giriniz !");
}

bool StdAdoSearch::matches(const QVariant& value) const {
    if (!m_ready || value.isNull())
        return false;
    if (m_kind == ColumnKind::DateTime)
        return QueryResult::toDateTime(value).date() == m_date;
    return AsciiUpperKey(ChangeLogWriter::valueText(value, m_kind)).startsWith(m_key);
}

int StdAdoSearch::firstRow(const TDDSet& dataset, int column) const {
    if (!m_ready || column < 0 || column >= dataset.fieldCount())
        return -1;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        if (matches(dataset.value(row, column)))
            return row;
    }
    return -1;
}

} // namespace mirava
