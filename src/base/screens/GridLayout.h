#pragma once

#include <QString>
#include <QVector>

namespace mirava {

// How one column of a grid is laid out: what a user arranges and keeps with "Kolon Tasarımını Kaydet".
struct ColumnState {
    QString field;
    int position = 0; // place from the left among all columns
    int width = 0;
    bool visible = true;
    int sortIndex = -1; // order among the sorted columns; -1: not sorted
    bool descending = false;
    int groupIndex = -1; // order among the grouped columns; -1: not grouped

    bool operator==(const ColumnState&) const = default;
};

// The saved arrangement of one grid view (the list, the record lines or the detail list).
struct GridLayout {
    QVector<ColumnState> columns;

    bool operator==(const GridLayout&) const = default;
};

} // namespace mirava
