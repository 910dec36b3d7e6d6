#pragma once

#include "screens/GridItemDelegate.h"

#include <QStringList>
#include <functional>

namespace mirava {

class TDDSet;

// Edits the cells of a type's price lines as a desk expects: the dates with a date editor (a date
// typed as text could never be written as one) and the currency with a choice of the currency list,
// read when the cell opens.
class PriceLineDelegate : public GridItemDelegate {
    Q_OBJECT
public:
    PriceLineDelegate(const TDDSet& prices, std::function<QStringList()> currencies, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString fieldOf(const QModelIndex& index) const;

    const TDDSet& m_prices;
    std::function<QStringList()> m_currencies;
};

} // namespace mirava
