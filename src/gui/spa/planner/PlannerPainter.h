#pragma once

#include "spa/planner/PlannerGeometry.h"
#include "spa/planner/PlannerItem.h"

#include <QDateTime>
#include <QRect>
#include <optional>

class QPainter;

namespace mirava {

// Draws a laid-out planner: the header, the time ruler, the slots, the entries, the selection, the
// current-time line and the preview of a drag. Everything outside the exposed area is skipped.
class PlannerPainter {
public:
    struct Scene {
        const PlannerGeometry* geometry = nullptr;
        const QVector<PlannerItem>* items = nullptr;
        QVector<int> selected;
        bool showClock = false;
        QDateTime now;
        int rangeColumn = -1;
        QDateTime rangeStart;
        QDateTime rangeFinish;
        std::optional<PlannerProposal> preview;
        bool previewAccepted = false;
        int previewColumn = -1;
        QColor headerColour; // of the resource names; invalid: the planner's own
    };

    // `scroll` is the content point at the top left of the columns' area; `exposed` is in the
    // viewport's coordinates.
    static void paint(QPainter& painter, const Scene& scene, const QPoint& scroll, const QSize& viewport,
                      const QRect& exposed);
    // A 24-bit colour value with red in the low byte.
    static QColor fromBgr(int value);

    static QColor previewColour() { return QColor(0x80, 0, 0); }

private:
    static void paintSlots(QPainter& painter, const Scene& scene, const QRect& visible);
    static void paintItem(QPainter& painter, const Scene& scene, const PlannerItem& item, const QRect& rect);
    // The member badges of the entries in sight, after the entries: one font and one render hint for all.
    static void paintBadges(QPainter& painter, const Scene& scene, const QRect& visible);
    static void paintMonthItem(QPainter& painter, const PlannerItem& item, const QRect& rect, bool selected);
    static void paintHeader(QPainter& painter, const Scene& scene, int scrollX, int width);
    static void paintRuler(QPainter& painter, const Scene& scene, int scrollY, int height);
};

} // namespace mirava
