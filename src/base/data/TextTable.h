#pragma once

#include <QStringList>
#include <QVector>

namespace mirava {

class QueryResult;

// Rows as plain text with aligned columns, for commands whose output people read and scripts parse.
class TextTable {
public:
    explicit TextTable(const QStringList& header);
    static TextTable fromResult(const QueryResult& rows);

    void addRow(const QStringList& cells);
    QString render() const;

private:
    QStringList m_header;
    QVector<QStringList> m_rows;
};

} // namespace mirava
