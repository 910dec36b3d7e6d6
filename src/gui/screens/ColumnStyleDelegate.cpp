/*
 * Styles lookup columns with a pale tint, and calculated columns with another tint and italics, on
 * top of the base grid delegate's styling.
 */
#include "screens/ColumnStyleDelegate.h"

namespace mirava {

namespace {
const QColor kLookupTint(0xFF, 0xF6, 0xD5);
const QColor kCalculatedTint(0xEE, 0xF3, 0xFB);
} // namespace

ColumnStyleDelegate::ColumnStyleDelegate(Style style, QObject* parent)
    : GridItemDelegate(parent), m_style(style) {}

void ColumnStyleDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    GridItemDelegate::initStyleOption(option, index);
    // A background already set by the base delegate or the model wins; the tint only fills cells
    // that have none.
    if (option->backgroundBrush.style() == Qt::NoBrush)
        option->backgroundBrush = m_style == Style::Lookup ? kLookupTint : kCalculatedTint;
    if (m_style == Style::Calculated)
        option->font.setItalic(true);
}

} // namespace mirava
