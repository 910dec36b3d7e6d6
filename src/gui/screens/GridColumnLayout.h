#pragma once

#include "screens/GridLayout.h"

namespace mirava {

class TDBGrid;

// Reads and sets the arrangement of a grid's columns: order, widths, hidden columns, sorting and
// grouping, and gives lookup and calculated columns their own look.
class GridColumnLayout {
public:
    static GridLayout capture(const TDBGrid& grid);
    // Columns the layout does not know keep their place after the known ones; fields that are no
    // longer in the dataset are skipped.
    static void apply(TDBGrid& grid, const GridLayout& layout);
    // Every dataset column in the dataset's order, visible, at the default width, nothing sorted
    // or grouped, no stretching.
    static void restoreDefaults(TDBGrid& grid);
    static void applyColumnStyles(TDBGrid& grid);
};

} // namespace mirava
