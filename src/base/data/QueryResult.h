#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace mirava {

// The rows of one SELECT, read completely so that no cursor stays open on the server (or holds a
// lock on the embedded file) while a screen works with them. Field names match without regard to
// case, because the shared server reports them in lower case.
class QueryResult {
public:
    void clear();
    // Reads every row of an executed query.
    void load(QSqlQuery& query);

    bool isEmpty() const { return m_rows.isEmpty(); }
    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return m_fields.size(); }
    const QStringList& fieldNames() const { return m_fields; }
    int fieldIndex(const QString& name) const;

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;

    // A cursor over the rows, as the callers of the shared queries read them.
    bool first();
    bool next();
    bool eof() const { return m_current >= m_rows.size(); }
    int current() const { return m_current; }
    QVariant field(const QString& name) const { return value(m_current, name); }
    QVariant field(int column) const { return value(m_current, column); }

    // Date-times arrive as timestamps from the shared server and as text from the embedded file.
    static QDateTime toDateTime(const QVariant& value);
    // The day alone, read without the local time zone (which costs a look at the zone's file each time).
    static QDate toDate(const QVariant& value);

private:
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_current = 0;
};

} // namespace mirava
