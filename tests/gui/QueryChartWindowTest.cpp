/*
 * Tests QueryChartWindow, which charts the rows of a ListRows table with Qt Charts. By default the
 * first text column names the categories and the numeric columns after it become values.
 * setColumns narrows the value columns, and setKind switches from one bar series with a set per
 * column to one line series per column. In line mode the category labels break at spaces with <br>
 * and escape & as &amp;. A table with no text column numbers its points from 1 instead.
 */
#include "textreports/QueryChartWindow.h"
#include "support/ListRows.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLineSeries>
#include <QPointer>
#include <gtest/gtest.h>

using namespace mirava;
using namespace mirava::test;

namespace {

// A month of spa sales per service, as a query report would read them.
std::shared_ptr<ListRows> salesByService() {
    // Column indices: 0 HIZMETID, 1 HIZMET, 2 ADET, 3 TUTAR, 4 IADE. The default choice is
    // expected to be label 1 and values 2 to 4, leaving the id column out.
    return ListRows::make({"HIZMETID", "HIZMET", "ADET", "TUTAR", "IADE"},
                          {{1, "Aromaterapi Masajı", 12, 10800.0, 0.0},
                           {2, "İsveç Masajı", 7, 5950.5, 850.0},
                           {3, "Türk Hamamı", 21, 8400.0, 0.0},
                           {4, "Köpük & Kese", 15, 6750.0, 450.0},
                           {5, "Yüz Bakımı", 3, 1350.0, 0.0},
                           {6, "Çamur Maskesi", 6, 3300.25, 0.0}});
}

// Returns an empty list when the chart has no horizontal axis, or when its first horizontal axis
// is not a category axis.
QStringList categoriesOf(QChart* chart) {
    const auto axes = chart->axes(Qt::Horizontal);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.first());
    return axis ? axis->categories() : QStringList();
}

void saveShot(QueryChartWindow& window, const QString& name) {
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(window.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
}

TEST(QueryChartWindow, TheRowsAreDrawnAsBarsNamedByTheFirstTextColumnAndAsLinesOnRequest) {
    QPointer<QueryChartWindow> window =
        QueryChartWindow::show(nullptr, QStringLiteral("Aralık 2026 Hizmet Satışları"), salesByService());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Aralık 2026 Hizmet Satışları"));
    EXPECT_EQ(window->columns().label, 1);
    EXPECT_EQ(window->columns().values, QList<int>({2, 3, 4}));

    // Keeps only TUTAR and IADE: bar set 0 at row 1 is 5950.5 and bar set 1 at row 3 is 450.0.
    ChartColumns amounts;
    amounts.label = 1;
    amounts.values = {3, 4};
    window->setColumns(amounts);
    QChart* chart = window->view()->chart();
    EXPECT_EQ(chart->title(), QStringLiteral("Aralık 2026 Hizmet Satışları"));
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().first());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), "TUTAR");
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(1), 5950.5);
    EXPECT_DOUBLE_EQ(bars->barSets()[1]->at(3), 450.0);
    EXPECT_EQ(categoriesOf(chart).value(5), QStringLiteral("Çamur Maskesi"));
    window->resize(1000, 650);
    saveShot(*window, "QueryChart_bar.png");

    // The line chart has two series, one per value column; point 2 of TUTAR is row 2's 8400.0.
    window->setKind(QueryChartWindow::Kind::Line);
    chart = window->view()->chart();
    ASSERT_EQ(chart->series().size(), 2);
    auto* line = qobject_cast<QLineSeries*>(chart->series().first());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name(), "TUTAR");
    ASSERT_EQ(line->count(), 6);
    EXPECT_DOUBLE_EQ(line->at(2).y(), 8400.0);
    EXPECT_EQ(categoriesOf(chart).value(0), QStringLiteral("Aromaterapi<br>Masajı"));
    EXPECT_EQ(categoriesOf(chart).value(3), QStringLiteral("Köpük &amp; Kese"));
    saveShot(*window, "QueryChart_line.png");

    // Deferred deletions are processed right after close, so a null QPointer here shows that
    // closing scheduled the window's deletion.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// With no text column the label index is -1 and both columns become values. Categories are row
// numbers from 1, and the row with a null GELIR still gets one.
TEST(QueryChartWindow, WithoutATextColumnThePointsAreNumbered) {
    auto rows = ListRows::make({"AY", "GELIR"}, {{1, 100.0}, {2, 250.0}, {3, QVariant()}});
    QueryChartWindow window(QStringLiteral("Aylık Gelir"), rows);
    EXPECT_EQ(window.columns().label, -1);
    EXPECT_EQ(window.columns().values, QList<int>({0, 1}));
    EXPECT_EQ(categoriesOf(window.view()->chart()), QStringList({"1", "2", "3"}));
}

} // namespace
