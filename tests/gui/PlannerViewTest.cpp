/*
 * Drives PlannerView with synthetic mouse, key and drag-and-drop events sent straight to its
 * viewport, then checks the layout it computes and the PlannerProposal values it emits through
 * proposed. The fixture builds a 900x700 day view on one date with half-hour slots, three resource
 * columns and two entries, and records every proposal. viewportPointOf turns an entry id, or a
 * time and resource, into a viewport point, so the tests address cells by time rather than by
 * pixels. Each test swaps the view's accepts and canDrag callbacks to check that a refused or
 * blocked action emits nothing.
 */
#include "spa/planner/PlannerView.h"
#include "spa/planner/PlannerPainter.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace mirava;

namespace {

// Every time in the tests falls on this day. The week view is expected to start on Monday 9 June
// and the month view on Monday 26 May.
const QDate kPlannerDay(2031, 6, 11); // a Wednesday

QDateTime plannerAt(int hour, int minute = 0) {
    return {kPlannerDay, QTime(hour, minute)};
}

// The text and caption both carry the id, so each entry's text is different; the caption is the
// starting text for the editor test.
PlannerItem plannerItem(int id, QVector<int> resources, const QDateTime& start, const QDateTime& finish) {
    PlannerItem item;
    item.id = id;
    item.resources = std::move(resources);
    item.start = start;
    item.finish = finish;
    item.colour = PlannerPainter::fromBgr(255);
    item.text = QStringLiteral("Giriş %1").arg(id);
    item.caption = item.text;
    return item;
}

// A day view of three staff columns, half-hour slots, sized so every column is in sight.
class PlannerViewTest : public ::testing::Test {
protected:
    // The view is shown and events are processed before any test asks for points, so the geometry
    // has been laid out at its final size. proposed is connected last, so nothing emitted during
    // set-up is recorded.
    void SetUp() override {
        view = std::make_unique<PlannerView>();
        view->resize(900, 700);
        PlannerGeometry::Settings settings;
        settings.day = kPlannerDay;
        settings.slotMinutes = 30;
        settings.workHoursOnly = true;
        view->setSettings(settings);
        // The time overload of viewportPointOf is given these ids (1 to 3) as its second argument,
        // as the expected resourceId values in the tests show.
        view->setResources({{1, "Zeynep", false}, {2, "Ali", true}, {3, "Deniz", false}});
        // Entry 10 spans resources 1 and 2 from 9:00 to 10:00; entry 11 is on resource 3 from 9:30
        // to 11:00.
        view->setItems({plannerItem(10, {1, 2}, plannerAt(9), plannerAt(10)),
                        plannerItem(11, {3}, plannerAt(9, 30), plannerAt(11))});
        view->show();
        QApplication::processEvents();
        QObject::connect(view.get(), &PlannerView::proposed,
                         [this](const PlannerProposal& proposal) { proposals.append(proposal); });
    }
    // Following Qt's convention, button is the button that caused the event (none for a move), and
    // buttons are those still held (none after a release).
    void mouse(QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The press is followed by a small 8-pixel step and then the jump to the target, so the view
    // sees motion that starts on the pressed entry before the release.
    void drag(const QPoint& from, const QPoint& to) {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, from + QPoint(0, 8));
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    // Drags a pending row "id;minutes" from outside onto a point; whether the planner took it.
    bool dropPending(const QString& payload, const QPoint& at) {
        QMimeData data;
        data.setData(PlannerView::pendingMimeType(), payload.toUtf8());
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        return drop.isAccepted();
    }

    std::unique_ptr<PlannerView> view;
    QVector<PlannerProposal> proposals;
};

// With work hours only, the day runs from minute 420 to minute 1320. Entry 10 is laid once under
// each of its two columns, which gives three laid rectangles.
TEST_F(PlannerViewTest, EntriesAreLaidUnderEachOfTheirColumnsAndOverlapsShareTheWidth) {
    const PlannerGeometry& g = view->geometry();
    ASSERT_EQ(g.columnCount(), 3);
    EXPECT_EQ(g.firstMinute(), 7 * 60);
    EXPECT_EQ(g.lastMinute(), 22 * 60);
    EXPECT_EQ(g.laid().size(), 3) << "the two-staff entry shows under both";
    EXPECT_TRUE(view->viewportPointOf(10, 0).has_value());
    EXPECT_TRUE(view->viewportPointOf(10, 1).has_value());

    // In a single column: entries 1 (9:00 to 10:00) and 2 (9:30 to 10:30) overlap and share the
    // lane; entry 3 (10:30 to 11:00) starts where entry 2 ends. A QRect's bottom is top + height -
    // 1, so touching rectangles give top == bottom + 1.
    view->setItems({plannerItem(1, {1}, plannerAt(9), plannerAt(10)),
                    plannerItem(2, {1}, plannerAt(9, 30), plannerAt(10, 30)),
                    plannerItem(3, {1}, plannerAt(10, 30), plannerAt(11))});
    // Indexed by entry id; slot 0 is unused.
    QVector<QRect> rects(4);
    for (const PlannerGeometry::Laid& laid : g.laid())
        rects[view->items()[laid.item].id] = laid.rect;
    EXPECT_EQ(rects[1].width(), rects[2].width());
    EXPECT_LT(rects[1].right(), rects[2].left()) << "overlapping entries side by side";
    EXPECT_GT(rects[3].width(), rects[1].width()) << "a later entry alone takes the whole lane";
    EXPECT_EQ(rects[3].top(), rects[2].bottom() + 1) << "touching entries meet";
}

// The grab point is entry 11's centre. The target adds the offset between 9:30 under resource 3
// and 13:00 under resource 1, so the entry's start lands at 13:00 under resource 1. The 90-minute
// length is kept, so the finish is 14:30.
TEST_F(PlannerViewTest, MovingAcrossColumnsProposesTheNewStaffAndTimeAndARefusalProposesNothing) {
    const QPoint from = *view->viewportPointOf(11);
    const QPoint to =
        from + (view->viewportPointOf(plannerAt(13), 1) - view->viewportPointOf(plannerAt(9, 30), 3));
    QVector<PlannerProposal> asked;
    view->accepts = [&asked](const PlannerProposal& p) {
        asked.append(p);
        return true;
    };
    drag(from, to);
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_EQ(proposals[0].kind, PlannerProposal::Move);
    EXPECT_EQ(proposals[0].itemId, 11);
    EXPECT_EQ(proposals[0].resourceId, 1);
    EXPECT_EQ(proposals[0].start, plannerAt(13));
    EXPECT_EQ(proposals[0].finish, plannerAt(14, 30));
    EXPECT_FALSE(asked.isEmpty()) << "the screen judged the move while it was dragged";

    // With accepts refusing every proposal, the same drag adds nothing. After accepts is cleared,
    // canDrag blocks the drag itself.
    view->accepts = [](const PlannerProposal&) { return false; };
    drag(from, to);
    EXPECT_EQ(proposals.size(), 1);
    view->accepts = {};
    view->canDrag = [](int) { return false; };
    drag(from, to);
    EXPECT_EQ(proposals.size(), 1) << "an entry that may not be dragged stays";
}

// Grabbing entry 11 four pixels above its 11:00 edge resizes it rather than moving it. The start
// stays at 9:30 and the finish follows the release point.
TEST_F(PlannerViewTest, DraggingAnEdgeResizesAndADropOfAPendingRowProposesItsRange) {
    const QPoint centre = *view->viewportPointOf(11);
    const int bottom = view->viewportPointOf(plannerAt(11), 3).y() - 4; // just above the lower edge
    drag(QPoint(centre.x(), bottom), view->viewportPointOf(plannerAt(12), 3));
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_EQ(proposals[0].kind, PlannerProposal::Resize);
    EXPECT_EQ(proposals[0].start, plannerAt(9, 30));
    EXPECT_EQ(proposals[0].finish, plannerAt(12, 30));

    // The accepts check turns down resource 3. The first drop, on resource 2, is accepted; the
    // second is refused and adds no proposal, so the total is two.
    view->accepts = [](const PlannerProposal& p) { return p.resourceId != 3; };
    EXPECT_TRUE(dropPending("77;50", view->viewportPointOf(plannerAt(14), 2)));
    EXPECT_FALSE(dropPending("78;50", view->viewportPointOf(plannerAt(14), 3)));
    ASSERT_EQ(proposals.size(), 2);
    EXPECT_EQ(proposals[1].kind, PlannerProposal::Drop);
    EXPECT_EQ(proposals[1].itemId, 77);
    EXPECT_EQ(proposals[1].resourceId, 2);
    EXPECT_EQ(proposals[1].start, plannerAt(14));
    EXPECT_EQ(proposals[1].finish, plannerAt(14, 50));
}

// Dragging over empty cells of resource 2 from 15:00 to 16:00 selects a range that ends at 16:30,
// so the slot under the release point is included. A Shift-press on an entry opens its caption
// editor. Return activates the selected entry; Right drops the entry selection and leaves a range
// selected.
TEST_F(PlannerViewTest, SelectionsCaptionsAndTheKeyboard) {
    QVector<int> activated;
    QObject::connect(view.get(), &PlannerView::itemActivated, [&activated](int id) { activated.append(id); });
    const QPoint empty = view->viewportPointOf(plannerAt(15), 2);
    mouse(QEvent::MouseButtonPress, empty);
    mouse(QEvent::MouseMove, view->viewportPointOf(plannerAt(16), 2));
    mouse(QEvent::MouseButtonRelease, view->viewportPointOf(plannerAt(16), 2));
    const auto range = view->selectedRange();
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->resourceId, 2);
    EXPECT_EQ(range->start, plannerAt(15));
    EXPECT_EQ(range->finish, plannerAt(16, 30));

    QString edited;
    QObject::connect(view.get(), &PlannerView::captionEdited,
                     [&edited](int id, const QString& text) { edited = QString::number(id) + ':' + text; });
    // Index 0 is entry 10's first laid copy; the press lands on its centre.
    mouse(QEvent::MouseButtonPress, *view->viewportPointOf(10, 0), Qt::ShiftModifier);
    auto* editor = view->viewport()->findChild<QLineEdit*>("edPlannerCaption");
    ASSERT_NE(editor, nullptr);
    editor->setText("Sıcak taş");
    // Emitting editingFinished directly stands in for the user finishing the edit; the connected
    // lambda records "id:text".
    Q_EMIT editor->editingFinished();
    EXPECT_EQ(edited, QStringLiteral("10:Sıcak taş"));
    EXPECT_EQ(view->selectedItems(), QVector<int>{10});

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_EQ(activated, QVector<int>{10});
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &right);
    EXPECT_TRUE(view->selectedItems().isEmpty());
    EXPECT_TRUE(view->selectedRange().has_value());
}

// The week view has 21 columns, 7 days times 3 resources. The month view lays one line per entry,
// so entry 10 is not doubled across its resources.
TEST_F(PlannerViewTest, WeekAndMonthViewsShowTheirDays) {
    PlannerGeometry::Settings settings = view->settings();
    settings.view = PlannerGeometry::Week;
    view->setSettings(settings);
    EXPECT_EQ(view->geometry().firstDay(), QDate(2031, 6, 9));
    EXPECT_EQ(view->geometry().columnCount(), 21);
    settings.view = PlannerGeometry::Month;
    view->setSettings(settings);
    EXPECT_EQ(view->geometry().firstDay(), QDate(2031, 5, 26)) << "the Monday before the first";
    EXPECT_EQ(view->geometry().laid().size(), 2) << "one line per entry";
    EXPECT_EQ(PlannerPainter::fromBgr(16711680), QColor(0, 0, 255)) << "blue lives in the high byte";
}

} // namespace
