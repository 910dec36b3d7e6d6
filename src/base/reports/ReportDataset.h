#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace mirava {

class QueryResult;
class TDDSet;

// Rows handed to a report under a name ("frDB", "frDB2", …). The report reads them by row and
// column; field names are found ignoring case, since PostgreSQL gives them in lower case.
class ReportDataset {
public:
    virtual ~ReportDataset() = default;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
    // The row the caller stood on; a report over one record starts from it.
    virtual int currentRow() const { return 0; }

    int fieldIndex(const QString& name) const;

    static std::shared_ptr<ReportDataset> of(const QueryResult& rows);
    // The dataset's rows as they stand, with its current row; the report never moves the caller's cursor.
    static std::shared_ptr<ReportDataset> of(const TDDSet& set);
    // The same rows standing on another row, without copying them again.
    static std::shared_ptr<ReportDataset> at(std::shared_ptr<const ReportDataset> rows, int currentRow);

private:
    mutable QHash<QString, int> m_index;
};

// The named datasets of one report run.
class ReportData {
public:
    void set(const QString& name, std::shared_ptr<ReportDataset> dataset);
    // Null when the report was given no dataset of that name.
    const ReportDataset* find(const QString& name) const;
    QStringList names() const;

private:
    QHash<QString, std::shared_ptr<ReportDataset>> m_sets; // keyed by lower-case name
    QStringList m_names;
};

} // namespace mirava
