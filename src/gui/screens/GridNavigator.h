#pragma once

#include <QToolBar>

namespace mirava {

class TDBGrid;

// The navigator under a grid of lines: moves through the lines and carries the grid's two switches,
// automatic column width and the filter row that filters the lines in memory.
class GridNavigator : public QToolBar {
    Q_OBJECT
public:
    explicit GridNavigator(TDBGrid& grid);

    QAction* autoWidthAction() const { return m_autoWidth; }
    QAction* filterRowAction() const { return m_filterRow; }

private:
    QAction* m_autoWidth = nullptr;
    QAction* m_filterRow = nullptr;
};

} // namespace mirava
