/*
 * Paints a cell's background through the style's item panel, then draws its text itself as one
 * line in the text or highlighted-text colour. Elided text is computed only for cells that might
 * not fit.
 */
#include "screens/GridItemDelegate.h"

#include <QApplication>
#include <QPainter>

namespace mirava {

void GridItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (opt.text.isEmpty())
        return;
    // Text is inset by the style's focus-frame margin plus one pixel on each side.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Measuring a text costs as much as drawing it; most cells are short enough to fit at any glyph width.
    const bool fits = opt.text.size() * opt.fontMetrics.maxWidth() <= textRect.width();
    painter->drawText(textRect, int(opt.displayAlignment) | Qt::TextSingleLine,
                      fits ? opt.text
                           : opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

} // namespace mirava
