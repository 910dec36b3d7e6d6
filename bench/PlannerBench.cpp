/*
 * Compares the planner view's own repaint of a crowded week against a floor that paints the same
 * visible rectangles and texts with QPainter alone. A fixture builds an offscreen view filled with
 * seeded random bookings and scrolls it to the morning. Each benchmark builds its own fixture
 * before timing starts. The floor works out, before its timed loop, which laid entries, column
 * headings and ruler cells are in sight, so only painting is measured. Both benchmarks report the
 * visible entry count as rows, so their results describe the same amount of work.
 */
#include "spa/planner/PlannerPainter.h"
#include "spa/planner/PlannerView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using mirava::PlannerGeometry;
using mirava::PlannerItem;
using mirava::PlannerPainter;
using mirava::PlannerResource;
using mirava::PlannerView;

constexpr int kPlannerStaff = 60;
constexpr int kPlannerEntries = 2000;
const QDate kPlannerMonday(2031, 6, 9);

// A busy spa's week: 60 staff columns and 2 000 bookings between 07:00 and 22:00, on a full-HD desk.
class BusyWeek {
public:
    BusyWeek() {
        view.resize(1920, 1080);
        // Lets the view be shown and laid out at its real size without a window appearing.
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        PlannerGeometry::Settings settings;
        settings.view = PlannerGeometry::Week;
        settings.day = kPlannerMonday;
        settings.slotMinutes = 15;
        view.setSettings(settings);
        QVector<PlannerResource> staff;
        for (int s = 1; s <= kPlannerStaff; ++s)
            staff.append({s, QStringLiteral("Görevli %1").arg(s), s % 7 == 0});
        view.setResources(staff);
        // A fixed seed makes every run build the same bookings.
        QRandomGenerator random(42);
        QVector<PlannerItem> items;
        for (int i = 1; i <= kPlannerEntries; ++i) {
            PlannerItem item;
            item.id = i;
            item.resources = {int(random.bounded(kPlannerStaff)) + 1};
            item.start = QDateTime(kPlannerMonday.addDays(random.bounded(7)),
                                   QTime(7 + random.bounded(14), 15 * random.bounded(4)));
            // Bookings last 30, 45, 60, 75 or 90 minutes, so the last one can end as late as
            // 22:15.
            item.finish = item.start.addSecs(60 * (30 + 15 * random.bounded(5)));
            item.colour = PlannerPainter::fromBgr(i % 5 == 0 ? 16711680 : 255);
            item.memberColour = PlannerPainter::fromBgr(0xCD7F32 + i);
            item.badge = QString::number(i % 9 + 1);
            // For i = 45 this gives "Üye 45 - 1045" with "Masaj / Oda 5" on the second line.
            item.text = QStringLiteral("Üye %1 - 10%1\nMasaj / Oda %2").arg(i).arg(i % 40);
            items.append(item);
        }
        view.setItems(items);
        view.scrollToTime(QTime(9, 0));
        // Handles the events queued by showing, resizing and scrolling before anything is
        // measured.
        QApplication::processEvents();
    }
    // The entries the floor draws: the laid rectangles in sight, in the viewport's coordinates.
    QVector<std::pair<QRect, int>> visible() const {
        const PlannerGeometry& g = view.geometry();
        const QRect sight(0, 0, view.viewport()->width(), view.viewport()->height());
        QVector<std::pair<QRect, int>> shown;
        for (const PlannerGeometry::Laid& laid : g.laid()) {
            // The laid rectangle is moved so its centre lands on the point the view gives for the
            // entry's id and column. This puts it in viewport coordinates.
            const auto centre = view.viewportPointOf(view.items()[laid.item].id, laid.column);
            const QRect rect = laid.rect.translated(*centre - laid.rect.center());
            if (rect.intersects(sight))
                shown.append({rect, laid.item});
        }
        return shown;
    }

    PlannerView view;
};

// The planner's own paint of the whole viewport.
void BM_PlannerRepaint(benchmark::State& state) {
    BusyWeek week;
    QImage image(week.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        week.view.viewport()->render(&image);
        // Keeps the rendered pixels observable so the render cannot be dropped as unused work.
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counted after the timed loop, so it does not add to the measurement.
    state.counters["rows"] = double(week.visible().size());
}
BENCHMARK(BM_PlannerRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same rectangles and texts drawn with QPainter directly, nothing else: the entries,
// the column headings and the ruler's times in sight.
void BM_PlannerPaintFloor(benchmark::State& state) {
    BusyWeek week;
    const QVector<std::pair<QRect, int>> shown = week.visible();
    const QVector<PlannerItem>& items = week.view.items();
    const PlannerGeometry& g = week.view.geometry();
    const int width = week.view.viewport()->width();
    const int height = week.view.viewport()->height();
    QVector<std::pair<QRect, QString>> labels;
    for (int column = 0; column < g.columnCount(); ++column) {
        // Columns start right of the ruler and are shifted left by the horizontal scroll.
        const QRect cell(PlannerGeometry::kRulerWidth + column * g.columnWidth() -
                             week.view.horizontalScrollBar()->value(),
                         0, g.columnWidth(), g.headerHeight());
        // A heading is kept if any part of it lies between the ruler's right edge and the
        // viewport's right edge.
        if (cell.left() < width && cell.right() > PlannerGeometry::kRulerWidth)
            labels.append({cell, g.headerText(column)});
    }
    // The first ruler cell starts part-way into a slot so it lines up with the scrolled grid. With
    // a slot height of 20 and a vertical scroll of 250, it starts 10 pixels above the header's
    // bottom edge. Every ruler cell carries the same fixed text.
    for (int y = g.headerHeight() - week.view.verticalScrollBar()->value() % g.slotHeight(); y < height;
         y += g.slotHeight())
        labels.append({QRect(0, y, PlannerGeometry::kRulerWidth, g.slotHeight()), QStringLiteral("09:00")});
    QImage image(week.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new painter is made on each iteration and ended before the image is read, so its setup
        // and flush are timed too.
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (const auto& [rect, text] : labels) {
            painter.drawRect(rect);
            painter.drawText(rect, Qt::AlignCenter, text);
        }
        for (const auto& [rect, index] : shown) {
            painter.fillRect(rect, items[index].colour);
            painter.setPen(Qt::black);
            painter.drawRect(rect);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, items[index].text);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = double(shown.size());
}
BENCHMARK(BM_PlannerPaintFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
