/*
 * Copies every row of an executed query into memory and serves the rows by index, by field name
 * matched without regard to case, or through a cursor held in m_current. The static helpers turn a
 * stored value into a date or a date-time.
 */
#include "data/QueryResult.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mirava {

void QueryResult::clear() {
    m_fields.clear();
    m_rows.clear();
    // The cursor returns to 0, so a reloaded result starts at its first row.
    m_current = 0;
}

void QueryResult::load(QSqlQuery& query) {
    clear();
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        m_fields.append(record.fieldName(i));
    while (query.next()) {
        // Each row gets one slot per field name read from the record, and the slots are filled by
        // position.
        QVector<QVariant> row(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row[i] = query.value(i);
        m_rows.append(row);
    }
}

// A linear search in which the first name matching without regard to case wins. It returns -1 when
// no name matches.
int QueryResult::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant QueryResult::value(int row, int column) const {
    // A row or column out of range, including the -1 for an unknown name, gives an invalid
    // QVariant instead of failing.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows[row][column];
}

QVariant QueryResult::value(int row, const QString& field) const {
    return value(row, fieldIndex(field));
}

bool QueryResult::first() {
    m_current = 0;
    return !eof();
}

bool QueryResult::next() {
    // The cursor stops at rowCount. Once past the last row, next keeps returning false.
    if (!eof())
        ++m_current;
    return !eof();
}

QDate QueryResult::toDate(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    // The digits at positions 0–3, 5–6 and 8–9 give year, month and day. An impossible date, such
    // as month 13, falls through to the next step.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        const auto number = [&text](int at, int length) { return QStringView(text).mid(at, length).toInt(); };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        if (date.isValid())
            return date;
    }
    // Any other text goes through toDateTime, and only its day is kept.
    return toDateTime(value).date();
}

QDateTime QueryResult::toDateTime(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    // The embedded engine stores every date-time as "yyyy-MM-dd HH:mm:ss" (or a bare date): read
    // those digits directly, the general parser below is many times slower.
    if ((text.size() == 19 || text.size() == 10) && text[4] == '-' && text[7] == '-') {
        const auto number = [&text](int at, int length) { return QStringView(text).mid(at, length).toInt(); };
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        // A 10-character bare date gets midnight.
        const QTime time =
            text.size() == 19 ? QTime(number(11, 2), number(14, 2), number(17, 2)) : QTime(0, 0);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
    }
    // These formats are tried in order and the first one that parses wins. This covers fractions
    // of a second and a "T" separator. Text that matches none gives an invalid QDateTime.
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return {};
}

} // namespace mirava
