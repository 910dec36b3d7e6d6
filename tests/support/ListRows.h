/*
 * Serves a fixed table, given as field names and one value list per row, through the ReportDataset
 * interface, so report engines can be tested without a database or a query behind them.
 */
#pragma once

#include "reports/ReportDataset.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace mirava::test {

// Rows written out in a test, for the report engines that read a ReportDataset.
class ListRows : public ReportDataset {
public:
    ListRows(QStringList fields, QList<QVariantList> rows)
        : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

    static std::shared_ptr<ListRows> make(QStringList fields, QList<QVariantList> rows) {
        return std::make_shared<ListRows>(std::move(fields), std::move(rows));
    }

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    // QList::value returns a default value out of range, so a row past the end, or a column past a
    // short row, reads as an invalid QVariant instead of failing.
    QVariant value(int row, int column) const override { return m_rows.value(row).value(column); }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

} // namespace mirava::test
