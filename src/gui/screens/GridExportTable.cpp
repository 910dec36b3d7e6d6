/*
 * Turns a grid into an ExportTable. visibleColumns gives the shown logical columns in on-screen
 * order. build then reads, for each requested dataset row and each of those columns, the edit
 * value, the displayed text and the background colour from the model. columnWidths walks the same
 * columns, so its widths line up index for index with the table's columns.
 */
#include "screens/GridExportTable.h"

#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "screens/TDBGrid.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <numeric>

namespace mirava {

namespace {
QVector<int> visibleColumns(const TDBGrid& grid) {
    QVector<int> columns;
    const QHeaderView* header = grid.view()->horizontalHeader();
    if (!grid.model())
        return columns;
    // Walking visual indexes and mapping them to logical ones gives the order the user dragged
    // columns into. Hidden sections and sections past the model's column count are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && logical < grid.model()->columnCount() && !header->isSectionHidden(logical))
            columns.append(logical);
    }
    return columns;
}

// Whole-number kinds become 64-bit integers, Float and Bcd become doubles, and every kind not
// listed becomes a string.
QMetaType::Type typeOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::AutoIncrement:
        return QMetaType::LongLong;
    case ColumnKind::Float:
    case ColumnKind::Bcd:
        return QMetaType::Double;
    case ColumnKind::DateTime:
        return QMetaType::QDateTime;
    case ColumnKind::Boolean:
        return QMetaType::Bool;
    default:
        return QMetaType::QString;
    }
}

// A brush with a pattern is read first, then a plain colour. Masking drops the alpha byte, so the
// colour (255, 246, 213) gives 0xFFF6D5. No brush and no valid colour gives nothing.
std::optional<quint32> background(const QVariant& role) {
    if (role.canConvert<QBrush>() && role.value<QBrush>().style() != Qt::NoBrush)
        return role.value<QBrush>().color().rgb() & 0xFFFFFF;
    if (role.canConvert<QColor>() && role.value<QColor>().isValid())
        return role.value<QColor>().rgb() & 0xFFFFFF;
    return std::nullopt;
}
} // namespace

ExportTable GridExportTable::build(const TDBGrid& grid) {
    // Rows 0 to rowCount minus 1, in dataset order; without a model the list is empty.
    QList<int> rows(grid.model() ? grid.model()->rowCount() : 0);
    std::iota(rows.begin(), rows.end(), 0);
    return build(grid, rows);
}

ExportTable GridExportTable::build(const TDBGrid& grid, const QList<int>& rows) {
    ExportTable table;
    const TDDSetModel* model = grid.model();
    if (!model)
        return table;
    const TDDSet& dataset = model->dataset();
    const QVector<int> columns = visibleColumns(grid);
    for (int column : columns) {
        const ColumnInfo& field = dataset.fieldInfo(column);
        // Each export column takes the field name as its name and the grid's header text as its
        // title.
        table.columns.append(
            {field.name, model->headerData(column, Qt::Horizontal).toString(), typeOf(field.kind), false});
    }
    for (int row : rows) {
        QVector<QVariant> values;
        QVector<QString> texts;
        QVector<std::optional<quint32>> backgrounds;
        for (int column : columns) {
            const QModelIndex index = model->index(row, column);
            // EditRole gives the native value, while DisplayRole gives the text as the cell shows
            // it.
            values.append(model->data(index, Qt::EditRole));
            texts.append(model->data(index, Qt::DisplayRole).toString());
            backgrounds.append(background(model->data(index, Qt::BackgroundRole)));
        }
        table.values.append(values);
        table.texts.append(texts);
        table.backgrounds.append(backgrounds);
    }
    return table;
}

QVector<int> GridExportTable::columnWidths(const TDBGrid& grid) {
    QVector<int> widths;
    for (int column : visibleColumns(grid))
        widths.append(grid.view()->horizontalHeader()->sectionSize(column));
    return widths;
}

} // namespace mirava
