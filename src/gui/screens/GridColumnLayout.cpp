/*
 * Converts between a grid's live header, sort and group state and a saved GridLayout of per-field
 * ColumnState records. capture walks the fields by logical index and records each one's visual
 * position, visibility, width, sort rank and group rank. apply replays a layout by field name, so
 * it still fits after fields are added or reordered in the dataset. restoreDefaults resets the
 * header, and applyColumnStyles keeps each column's ColumnStyleDelegate in line with whether its
 * field is a lookup or calculated.
 */
#include "screens/GridColumnLayout.h"

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "screens/ColumnStyleDelegate.h"
#include "screens/TDBGrid.h"

#include <QHeaderView>
#include <algorithm>

namespace mirava {

GridLayout GridColumnLayout::capture(const TDBGrid& grid) {
    GridLayout layout;
    const TDDSet* dataset = grid.dataset();
    if (!dataset)
        return layout;
    const QHeaderView* header = grid.view()->horizontalHeader();
    const auto sorting = grid.sorting();
    const QStringList grouped = grid.groupedFields();
    // Only indexes present in both the header and the dataset are recorded.
    for (int logical = 0; logical < std::min(header->count(), dataset->fieldCount()); ++logical) {
        ColumnState column;
        column.field = dataset->fieldInfo(logical).name;
        column.position = header->visualIndex(logical);
        column.visible = !header->isSectionHidden(logical);
        // A hidden section reports no width; it gets the default one when shown again.
        column.width = column.visible ? header->sectionSize(logical) : 0;
        // The index in the sorting list is the rank: sorted by date then name gives date 0 and
        // name 1. A field not in the list keeps ColumnState's default sortIndex.
        for (int s = 0; s < sorting.size(); ++s) {
            if (sorting[s].first == column.field) {
                column.sortIndex = s;
                column.descending = sorting[s].second;
            }
        }
        // indexOf gives -1 for a field that is not grouped.
        column.groupIndex = int(grouped.indexOf(column.field));
        layout.columns.append(column);
    }
    return layout;
}

void GridColumnLayout::apply(TDBGrid& grid, const GridLayout& layout) {
    const TDDSet* dataset = grid.dataset();
    if (!dataset)
        return;
    QHeaderView* header = grid.view()->horizontalHeader();
    QVector<ColumnState> columns = layout.columns;
    // Sorting by saved position and moving each known field to the next slot packs the known
    // columns at the front in saved order. For example, saved positions 5, 0 and 2 land in slots
    // 2, 0 and 1, and unknown sections end up behind them.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ColumnState& a, const ColumnState& b) { return a.position < b.position; });
    int visual = 0;
    for (const ColumnState& column : columns) {
        const int logical = dataset->fieldIndex(column.field);
        // A field missing from the dataset is skipped without using up a slot.
        if (logical < 0 || logical >= header->count())
            continue;
        // The current visual index is looked up on each pass, because earlier moves shift it.
        header->moveSection(header->visualIndex(logical), visual++);
        // A zero width, as saved for a hidden column, leaves the section's current width.
        if (column.width > 0)
            header->resizeSection(logical, column.width);
        header->setSectionHidden(logical, !column.visible);
    }
    // The stable sort keeps fields of equal rank in position order. Negative ranks sort first and
    // are dropped by the check below.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ColumnState& a, const ColumnState& b) { return a.sortIndex < b.sortIndex; });
    QVector<QPair<QString, bool>> sorting;
    for (const ColumnState& column : columns) {
        if (column.sortIndex >= 0)
            sorting.append({column.field, column.descending});
    }
    // setSorting is always called, so a layout with no sorted fields clears any current sorting.
    grid.setSorting(sorting);
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ColumnState& a, const ColumnState& b) { return a.groupIndex < b.groupIndex; });
    QStringList grouped;
    for (const ColumnState& column : columns) {
        // Grouped fields that are no longer in the dataset are dropped.
        if (column.groupIndex >= 0 && dataset->hasField(column.field))
            grouped.append(column.field);
    }
    // Grouping is set only when it differs, so an unchanged grouping is not rebuilt.
    if (grouped != grid.groupedFields())
        grid.setGroupedFields(grouped);
}

void GridColumnLayout::restoreDefaults(TDBGrid& grid) {
    QHeaderView* header = grid.view()->horizontalHeader();
    // Interactive turns off any stretching or fitting mode the header had.
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int logical = 0; logical < header->count(); ++logical) {
        // Each section goes back to the slot equal to its logical index. Working in increasing
        // order means the lower slots are already settled when later sections move.
        header->moveSection(header->visualIndex(logical), logical);
        header->setSectionHidden(logical, false);
        header->resizeSection(logical, header->defaultSectionSize());
    }
    grid.setSorting({});
    if (!grid.groupedFields().isEmpty())
        grid.setGroupedFields({});
}

void GridColumnLayout::applyColumnStyles(TDBGrid& grid) {
    const TDDSet* dataset = grid.dataset();
    QTableView* view = grid.view();
    if (!dataset)
        return;
    for (int column = 0; column < dataset->fieldCount(); ++column) {
        const QString field = dataset->fieldInfo(column).name;
        auto* current = qobject_cast<ColumnStyleDelegate*>(view->itemDelegateForColumn(column));
        std::optional<ColumnStyleDelegate::Style> style;
        // Lookup is checked first, so a lookup field gets the lookup look even if it is also not a
        // data column.
        if (grid.isLookup(field))
            style = ColumnStyleDelegate::Style::Lookup;
        else if (!grid.isDataColumn(field))
            style = ColumnStyleDelegate::Style::Calculated;
        // A delegate is removed when the field's kind changed or it no longer needs one.
        // deleteLater lets the view finish any work still using it.
        if (current && (!style || current->style() != *style)) {
            view->setItemDelegateForColumn(column, nullptr);
            current->deleteLater();
            current = nullptr;
        }
        if (style && !current)
            view->setItemDelegateForColumn(column, new ColumnStyleDelegate(*style, view));
    }
}

} // namespace mirava
