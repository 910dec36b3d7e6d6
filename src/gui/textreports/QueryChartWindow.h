#pragma once

#include "textreports/ChartColumns.h"

#include <QWidget>
#include <memory>

class QChart;
class QChartView;
class QComboBox;
class QListWidget;

namespace mirava {

class ReportDataset;

// A query report drawn as a chart: the rows become the points, named by one column and measured by
// one or more others, as bars or as lines.
class QueryChartWindow : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Bar, Line };

    QueryChartWindow(const QString& title, std::shared_ptr<ReportDataset> rows, QWidget* parent = nullptr);

    // Opens the window over `parent` with the default columns as bars; it is freed when closed.
    static QueryChartWindow* show(QWidget* parent, const QString& title, std::shared_ptr<ReportDataset> rows);

    void setKind(Kind kind);
    void setColumns(const ChartColumns& columns);
    ChartColumns columns() const;
    QChartView* view() const { return m_view; }

private:
    void redraw();
    QString pointName(int row, int labelColumn) const;

    QString m_title;
    std::shared_ptr<ReportDataset> m_rows;
    QComboBox* m_kind;
    QComboBox* m_label;
    QListWidget* m_values;
    QChartView* m_view;
};

} // namespace mirava
