#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace mirava {

// One column of an export: the dataset field, the caption people see and how its values are kept.
struct ExportColumn {
    QString field;
    QString caption;
    QMetaType::Type type = QMetaType::QString;
    bool money = false;
};

// Rows ready to be written to a file: what a grid shows (its visible columns in their order, every
// row, groups expanded) or what a dataset holds. Every exporter reads this, so a grid, a dataset and
// a query are exported the same way.
struct ExportTable {
    QVector<ExportColumn> columns;
    QVector<QVector<QVariant>> values; // native values, one vector per row
    QVector<QVector<QString>> texts;   // the same cells as the grid formats them
    // Background of a cell as 0xRRGGBB, when the grid paints one.
    QVector<QVector<std::optional<quint32>>> backgrounds;

    int rowCount() const { return int(values.size()); }
    int columnCount() const { return int(columns.size()); }
};

} // namespace mirava
