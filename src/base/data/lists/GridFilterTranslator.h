#pragma once

#include "data/lists/FilterCriteria.h"

#include <QString>

namespace mirava {

// Turns the criteria of a list grid's filter row into the SQL condition the list dataset reads with,
// so a filter always looks at every row on the server and not only at the rows already read. Text
// matching folds Turkish letters and case on both engines: "şule" finds "ŞULE".
class GridFilterTranslator {
public:
    // Empty for an empty or inactive tree. `containsSearchOnGuestNames`: text filters on the guest
    // name columns (MADI1, VNO) match anywhere in the value, not only at its start.
    static QString translate(const FilterList& root, const SqlDialect& dialect,
                             bool containsSearchOnGuestNames);

private:
    GridFilterTranslator(const SqlDialect& dialect, bool containsSearchOnGuestNames)
        : m_dialect(dialect), m_containsOnGuestNames(containsSearchOnGuestNames) {}

    QString list(const FilterList& criteria) const;
    QString item(const FilterItem& item) const;
    QString blankTest(const FilterItem& item) const;
    QString dateClause(const FilterItem& item, const QString& column, const QString& op) const;
    QString clockClause(const FilterItem& item, const QString& column, const QString& op) const;
    QString literal(const FilterItem& item, const QVariant& value, const QString& text,
                    const QString& op) const;
    QString valueText(const FilterItem& item, const QString& op) const;
    QString normalisedText(const FilterItem& item, const QVariant& value, const QString& op) const;

    const SqlDialect& m_dialect;
    bool m_containsOnGuestNames;
};

} // namespace mirava
