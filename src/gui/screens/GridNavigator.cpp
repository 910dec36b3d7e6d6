/*
 * Builds a grid's toolbar: four actions step the grid's dataset to the first, prior, next or last
 * row. Two checkable actions switch automatic column width and the filter row.
 */
#include "screens/GridNavigator.h"

#include "data/TDDSet.h"
#include "screens/TDBGrid.h"

namespace mirava {

GridNavigator::GridNavigator(TDBGrid& grid) : QToolBar(&grid) {
    setObjectName("navigator");
    setIconSize(QSize(16, 16));
    // move wraps a dataset step as a slot; the dataset is looked up and checked for being open at
    // each click, not at construction. The grid is captured by reference; the toolbar is the
    // grid's child.
    const auto move = [&grid](void (TDDSet::*step)()) {
        return [&grid, step] {
            if (grid.dataset() && grid.dataset()->isOpen())
                (grid.dataset()->*step)();
        };
    };
    addAction(QStringLiteral("|◀"), this, move(&TDDSet::first))->setToolTip(QStringLiteral("İlk Satır"));
    addAction(QStringLiteral("◀"), this, move(&TDDSet::prior))->setToolTip(QStringLiteral("Önceki Satır"));
    addAction(QStringLiteral("▶"), this, move(&TDDSet::next))->setToolTip(QStringLiteral("Sonraki Satır"));
    addAction(QStringLiteral("▶|"), this, move(&TDDSet::last))->setToolTip(QStringLiteral("Son Satır"));
    addSeparator();
    m_autoWidth = addAction(QStringLiteral("Otomatik Kolon Genişliği"));
    m_autoWidth->setObjectName("autoColumnWidth");
    m_autoWidth->setCheckable(true);
    // Each switch starts from the grid's current state, and toggling it calls the grid's setter.
    m_autoWidth->setChecked(grid.autoColumnWidth());
    connect(m_autoWidth, &QAction::toggled, &grid, &TDBGrid::setAutoColumnWidth);
    m_filterRow = addAction(QStringLiteral("Filtre Satırı"));
    m_filterRow->setObjectName("filterRowSwitch");
    m_filterRow->setCheckable(true);
    m_filterRow->setChecked(grid.filterRowVisible());
    connect(m_filterRow, &QAction::toggled, &grid, &TDBGrid::setFilterRowVisible);
}

} // namespace mirava
