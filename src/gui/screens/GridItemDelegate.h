#pragma once

#include <QStyledItemDelegate>

namespace mirava {

// Paints a list cell as one line of text on the row's background. Lists show thousands of cells a
// screen; the general item painter lays every cell's text out for wrapping and icons it never has.
class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace mirava
