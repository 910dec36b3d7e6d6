#pragma once

#include "screens/GridItemDelegate.h"

namespace mirava {

// Marks the cells of columns that are not the table's own data: a value looked up from another
// table on a tinted background, a calculated value in italics, so nobody tries to type into them.
class ColumnStyleDelegate : public GridItemDelegate {
    Q_OBJECT
public:
    enum class Style { Lookup, Calculated };

    ColumnStyleDelegate(Style style, QObject* parent);
    Style style() const { return m_style; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Style m_style;
};

} // namespace mirava
