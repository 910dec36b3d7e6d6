/*
 * Paints one frame of the planner from a laid-out PlannerGeometry and a Scene built by the caller.
 * paint splits the viewport into three clipped regions: the scrolled body of slots and entries, a
 * header that scrolls only sideways, and a time ruler that scrolls only up and down. Within each
 * region the painter is translated so that the helpers draw in content coordinates. Every helper
 * skips rows, columns and entries outside the rectangle it is given. The body is painted in order:
 * slot backgrounds and grid, entries, badges, then the drag preview, so each layer lies over the
 * one before it.
 */
#include "spa/planner/PlannerPainter.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace mirava {

namespace {

constexpr int kMemberStrip = 10;
constexpr int kBadge = 16;
const QColor kGrid(0xe4, 0xe4, 0xe4);
const QColor kHourLine(0xc4, 0xc4, 0xc4);
const QColor kOffHours(0xf2, 0xf2, 0xf2);
const QColor kRange(0xcf, 0xe3, 0xff);
const QColor kHeader(0xe9, 0xec, 0xf1);

// Mixes the colour one part to three parts white, so entry bodies stay light; e.g. a red of 200
// becomes (200 + 765) / 4 = 241.
QColor pale(const QColor& colour) {
    return QColor((colour.red() + 3 * 255) / 4, (colour.green() + 3 * 255) / 4,
                  (colour.blue() + 3 * 255) / 4);
}

QString clockText(const PlannerItem& item) {
    return item.start.toString(QStringLiteral("HH:mm")) + u'-' +
           item.finish.toString(QStringLiteral("HH:mm"));
}

} // namespace

// Takes red from bits 0-7, green from bits 8-15 and blue from bits 16-23; e.g. 0x336699 gives red
// 0x99, green 0x66, blue 0x33.
QColor PlannerPainter::fromBgr(int value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

void PlannerPainter::paint(QPainter& painter, const Scene& scene, const QPoint& scroll, const QSize& viewport,
                           const QRect& exposed) {
    const PlannerGeometry& g = *scene.geometry;
    // The month view has no time ruler, so its columns start at the viewport's left edge.
    const int ruler = g.isMonth() ? 0 : PlannerGeometry::kRulerWidth;
    const int header = g.headerHeight();
    painter.fillRect(exposed, Qt::white);

    // The area is the part of the viewport left over for the columns. The exposed part of it is
    // shifted into content coordinates, so it can be tested against laid rectangles and slot rows
    // directly; e.g. with ruler 58, header 22 and scroll (100, 40), viewport point (58, 22)
    // becomes content point (100, 40).
    const QRect area(ruler, header, viewport.width() - ruler, viewport.height() - header);
    const QRect visible = (exposed & area).translated(scroll.x() - ruler, scroll.y() - header);
    if (!visible.isEmpty()) {
        painter.save();
        painter.setClipRect(area);
        // After this translation, drawing at a content point lands where the scroll puts it in the
        // viewport, and the clip keeps entries off the header and ruler.
        painter.translate(ruler - scroll.x(), header - scroll.y());
        paintSlots(painter, scene, visible);
        for (const PlannerGeometry::Laid& laid : g.laid()) {
            if (!laid.rect.intersects(visible))
                continue;
            const PlannerItem& item = (*scene.items)[laid.item];
            if (g.isMonth())
                paintMonthItem(painter, item, laid.rect, scene.selected.contains(item.id));
            else
                paintItem(painter, scene, item, laid.rect);
        }
        // Badges are drawn in a second pass so that no later entry, drawn over a neighbour, can
        // cover an earlier entry's badge.
        if (!g.isMonth())
            paintBadges(painter, scene, visible);
        // A Drop preview shows the pending row as a filled block with its times. A Move or Resize
        // preview is a dashed frame, green when the screen accepts the proposal and red when it
        // refuses it.
        if (scene.preview && scene.previewColumn >= 0 && !g.isMonth()) {
            const QRect rect = g.slotRect(scene.previewColumn, scene.preview->start, scene.preview->finish);
            if (scene.preview->kind == PlannerProposal::Drop) {
                painter.fillRect(rect, previewColour());
                painter.setPen(Qt::white);
                painter.drawText(rect.adjusted(4, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
                                 scene.preview->start.toString(QStringLiteral("HH:mm")) + u'-' +
                                     scene.preview->finish.toString(QStringLiteral("HH:mm")));
            } else {
                painter.setPen(QPen(scene.previewAccepted ? QColor(0, 0x80, 0) : Qt::red, 2, Qt::DashLine));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect.adjusted(1, 1, -1, -1));
            }
        }
        painter.restore();
    }
    // The header is redrawn only when the exposed area reaches into it. It is translated
    // horizontally only, so it follows the columns sideways but stays fixed vertically.
    if (exposed.top() < header) {
        painter.save();
        painter.setClipRect(QRect(ruler, 0, viewport.width() - ruler, header));
        painter.translate(ruler - scroll.x(), 0);
        paintHeader(painter, scene, scroll.x(), viewport.width() - ruler);
        painter.restore();
    }
    // The ruler is translated vertically only. The top-left corner belongs to neither clip, so it
    // is filled last on its own.
    if (ruler > 0 && exposed.left() < ruler) {
        painter.save();
        painter.setClipRect(QRect(0, header, ruler, viewport.height() - header));
        painter.translate(0, header - scroll.y());
        paintRuler(painter, scene, scroll.y(), viewport.height() - header);
        painter.restore();
        painter.fillRect(QRect(0, 0, ruler, header), kHeader);
    }
}

void PlannerPainter::paintSlots(QPainter& painter, const Scene& scene, const QRect& visible) {
    const PlannerGeometry& g = *scene.geometry;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // In the month view each day box is filled, framed and labelled with its day and short month
    // name in Turkish. Days outside the selected month are grey and today is bold. The bold flag
    // is cleared again so it does not leak into later text.
    if (g.isMonth()) {
        const int month = g.settings().day.month();
        for (int d = 0; d < g.dayCount(); ++d) {
            const QRect cell = g.monthCell(d);
            if (!cell.intersects(visible))
                continue;
            const QDate day = g.firstDay().addDays(d);
            painter.fillRect(cell, day.month() == month ? Qt::white : kOffHours);
            painter.setPen(kHourLine);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            QFont font = painter.font();
            font.setBold(day == scene.now.date());
            painter.setFont(font);
            painter.setPen(day.month() == month ? Qt::black : Qt::gray);
            painter.drawText(cell.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop,
                             turkish.toString(day, QStringLiteral("d MMM")));
            font.setBold(false);
            painter.setFont(font);
        }
        return;
    }
    // The slot length is forced to at least 1 so that the divisions below cannot be by zero.
    const int slot = std::max(1, g.settings().slotMinutes);
    // This is the number of columns per shown day; e.g. 12 columns over 3 days gives 4. Columns
    // whose index is a multiple of it get the darker dividing line below.
    const int resources = std::max(1, g.columnCount() / std::max(1, g.dayCount()));
    // The columns in sight run from the one under the visible left edge up to the last one whose
    // left edge is still within the visible right edge.
    const int firstColumn = std::max(0, visible.left() / g.columnWidth());
    int lastColumn = firstColumn;
    while (lastColumn + 1 < g.columnCount() && g.columnRect(lastColumn + 1).left() <= visible.right())
        ++lastColumn;
    // Every column shares the day's rows: the hours off work are two bands and each slot line is
    // drawn once across the columns in sight, with the pen changed once per kind of line.
    const int left = g.columnRect(firstColumn).left();
    const int right = g.columnRect(lastColumn).right();
    // All day columns share one row scale, so the working hours of the first day give the bands
    // for every column.
    const int workTop = g.yOf(QDateTime(g.firstDay(), g.settings().workStart));
    const int workBottom = g.yOf(QDateTime(g.firstDay(), g.settings().workFinish));
    if (workTop > 0)
        painter.fillRect(QRect(left, 0, right - left + 1, workTop), kOffHours);
    if (workBottom < g.contentHeight())
        painter.fillRect(QRect(left, workBottom, right - left + 1, g.contentHeight() - workBottom),
                         kOffHours);
    for (int column = firstColumn; column <= lastColumn; ++column) {
        if (column == scene.rangeColumn && scene.rangeStart.isValid())
            painter.fillRect(g.slotRect(column, scene.rangeStart, scene.rangeFinish), kRange);
    }
    QVector<QLine> slotLines;
    QVector<QLine> hourLines;
    // A slot's top is its distance in minutes from the first shown minute, scaled to pixels. For
    // example, with a first minute of 420 (07:00), 30-minute slots and a slot height of 22, minute
    // 480 lies at y = 60 × 22 / 30 = 44. Rows below the visible area end the loop, and rows whose
    // slot ends above it are skipped.
    for (int minute = g.firstMinute(); minute < g.lastMinute(); minute += slot) {
        const int y = (minute - g.firstMinute()) * g.slotHeight() / slot;
        if (y > visible.bottom())
            break;
        if (y + g.slotHeight() < visible.top())
            continue;
        (minute % 60 == 0 ? hourLines : slotLines).append(QLine(left, y, right, y));
    }
    painter.setPen(kGrid);
    painter.drawLines(slotLines);
    painter.setPen(kHourLine);
    painter.drawLines(hourLines);
    // A red current-time line is drawn only across columns whose day is today.
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const QRect rect = g.columnRect(column);
        const QDate day = g.dayOf(column);
        painter.setPen(column % resources == 0 ? Qt::darkGray : kHourLine);
        painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
        if (scene.now.isValid() && day == scene.now.date()) {
            const int y = g.yOf(scene.now);
            painter.setPen(QPen(Qt::red, 2));
            painter.drawLine(rect.left(), y, rect.right(), y);
        }
    }
}

void PlannerPainter::paintItem(QPainter& painter, const Scene& scene, const PlannerItem& item,
                               const QRect& rect) {
    const PlannerGeometry& g = *scene.geometry;
    const bool selected = scene.selected.contains(item.id);
    // Frames are outlines only: a brush left from the badge before would fill the next entry.
    painter.setBrush(Qt::NoBrush);
    // Closed time is a solid block with its text on it, rather than a pale body with a coloured
    // bar.
    if (item.closed) {
        painter.fillRect(rect, item.colour);
        painter.setPen(item.colour.darker(140));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        // Written upwards, unless the entry is too short for its kind and wide enough to read it across.
        if (painter.fontMetrics().horizontalAdvance(item.text) > rect.height() - 4 &&
            rect.width() > rect.height()) {
            painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                             painter.fontMetrics().elidedText(item.text, Qt::ElideRight, rect.width() - 6));
        } else {
            painter.save();
            painter.translate(rect.center());
            painter.rotate(-90);
            // The rectangle has its width and height swapped around the centre. Once the painter
            // is rotated by -90 degrees, the text fills the entry's height and reads from bottom
            // to top.
            const QRect turned(-rect.height() / 2, -rect.width() / 2, rect.height(), rect.width());
            painter.drawText(turned, Qt::AlignCenter, item.text);
            painter.restore();
        }
    } else {
        const bool member = item.memberColour.isValid();
        painter.fillRect(rect, pale(item.colour));
        // A 5-pixel bar of the full colour runs down the left edge. When a member colour is set, a
        // 10-pixel strip of it runs down the right edge.
        painter.fillRect(QRect(rect.left(), rect.top(), 5, rect.height()), item.colour);
        if (member)
            painter.fillRect(QRect(rect.right() - kMemberStrip + 1, rect.top(), kMemberStrip, rect.height()),
                             item.memberColour);
        painter.setPen(item.colour.darker(130));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        // Billed entries get a small dark-green triangle at the top, just right of the colour bar.
        // It runs 10 pixels along the top edge and 10 pixels down the bar.
        if (item.billed) {
            QPainterPath mark;
            mark.moveTo(rect.left() + 5, rect.top());
            mark.lineTo(rect.left() + 15, rect.top());
            mark.lineTo(rect.left() + 5, rect.top() + 10);
            painter.fillPath(mark, QColor(0, 0x64, 0));
        }
        // The right margin of the text keeps it clear of the member strip and of the badge that
        // paintBadges draws later; e.g. a member with a badge leaves 10 + 2 + 16 + 2 = 30 pixels.
        int right = member ? kMemberStrip + 2 : 2;
        if (member && !item.badge.isEmpty())
            right += kBadge + 2;
        painter.setPen(Qt::black);
        // With showClock set, an extra first line gives the entry's start and finish as
        // "HH:mm-HH:mm".
        const QString text = scene.showClock ? clockText(item) + u'\n' + item.text : item.text;
        painter.drawText(rect.adjusted(8, 2, -right, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         text);
        // The "vip" mark is drawn only when a single day is shown, and it sits at the bottom right
        // just inside the member strip.
        if (item.vip && g.dayCount() == 1) {
            painter.setPen(QColor(0x80, 0, 0));
            painter.drawText(rect.adjusted(0, 0, -(member ? kMemberStrip + 3 : 3), -2),
                             Qt::AlignRight | Qt::AlignBottom, QStringLiteral("vip"));
        }
    }
    // The selection frame is drawn last, so it lies over the entry's own outline and fill.
    if (selected) {
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

void PlannerPainter::paintBadges(QPainter& painter, const Scene& scene, const QRect& visible) {
    // The font and antialiasing are set once for every badge, and save/restore keeps them away
    // from the header and ruler painted afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPointSize(7);
    font.setBold(true);
    painter.setFont(font);
    for (const PlannerGeometry::Laid& laid : scene.geometry->laid()) {
        const PlannerItem& item = (*scene.items)[laid.item];
        // A badge needs an entry that is not closed, a valid member colour and non-empty badge
        // text, the same conditions under which paintItem reserved room for it.
        if (item.closed || !item.memberColour.isValid() || item.badge.isEmpty() ||
            !laid.rect.intersects(visible))
            continue;
        // The 16-pixel circle sits 2 pixels below the entry's top, directly left of the 10-pixel
        // member strip.
        const QRect badge(laid.rect.right() - kMemberStrip - kBadge - 1, laid.rect.top() + 2, kBadge, kBadge);
        const QColor c = item.memberColour;
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(badge);
        // The label is white on dark circles and black on light ones, split at a channel sum of
        // 384; e.g. (200, 100, 50) sums to 350 and gets white text.
        painter.setPen(c.red() + c.green() + c.blue() <= 384 ? Qt::white : Qt::black);
        painter.drawText(badge, Qt::AlignCenter, item.badge);
    }
    painter.restore();
}

void PlannerPainter::paintMonthItem(QPainter& painter, const PlannerItem& item, const QRect& rect,
                                    bool selected) {
    // A month entry is one line: its start time and the first line of its text, elided to the box.
    // Selected entries take the range colour in place of their own pale tint.
    painter.fillRect(rect, selected ? kRange : pale(item.colour));
    painter.fillRect(QRect(rect.left(), rect.top(), 4, rect.height()), item.colour);
    painter.setPen(Qt::black);
    const QString text = item.start.toString(QStringLiteral("HH:mm")) + u' ' + item.text.section(u'\n', 0, 0);
    painter.drawText(rect.adjusted(6, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, rect.width() - 8));
}

void PlannerPainter::paintHeader(QPainter& painter, const Scene& scene, int scrollX, int width) {
    const PlannerGeometry& g = *scene.geometry;
    const int row = PlannerGeometry::kHeaderRow;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // When the header is taller than one row, resource names take the lower row and each day's
    // name spans that day's group of columns in the upper row.
    const bool twoRows = g.headerHeight() > row;
    const int resources = std::max(1, g.columnCount() / std::max(1, g.dayCount()));
    // Drawing starts at the column under the left scroll edge and stops at the first column
    // starting past the right edge of the visible width.
    for (int column = std::max(0, scrollX / g.columnWidth()); column < g.columnCount(); ++column) {
        const QRect columnRect = g.columnRect(column);
        if (columnRect.left() > scrollX + width)
            break;
        const QRect cell(columnRect.left(), twoRows ? row : 0, columnRect.width(), row);
        // The caller's header colour is used only for resource cells in the time views; the month
        // view always uses the planner's own.
        painter.fillRect(cell, scene.headerColour.isValid() && !g.isMonth() ? scene.headerColour : kHeader);
        painter.setPen(kHourLine);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        QFont font = painter.font();
        font.setBold(g.headerBold(column));
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(
            cell.adjusted(4, 0, -4, 0), Qt::AlignCenter,
            QFontMetrics(font).elidedText(g.headerText(column), Qt::ElideRight, cell.width() - 8));
        font.setBold(false);
        painter.setFont(font);
        // A day cell is drawn at the first column of each group and spans all the columns of that
        // group. Today's name is written in dark red.
        if (twoRows && column % resources == 0) {
            const QRect dayCell(columnRect.left(), 0, columnRect.width() * resources, row);
            painter.fillRect(dayCell, kHeader);
            painter.setPen(kHourLine);
            painter.drawRect(dayCell.adjusted(0, 0, -1, -1));
            painter.setPen(g.dayOf(column) == scene.now.date() ? QColor(0x80, 0, 0) : Qt::black);
            painter.drawText(dayCell, Qt::AlignCenter,
                             turkish.toString(g.dayOf(column), QStringLiteral("dddd dd.MM.yyyy")));
        }
    }
}

void PlannerPainter::paintRuler(QPainter& painter, const Scene& scene, int scrollY, int height) {
    const PlannerGeometry& g = *scene.geometry;
    const int slot = std::max(1, g.settings().slotMinutes);
    // The painter is translated by the vertical scroll, so the background is filled from scrollY
    // in content coordinates to cover just the visible height.
    painter.fillRect(QRect(0, scrollY, PlannerGeometry::kRulerWidth, height), kHeader);
    QFont font = painter.font();
    for (int minute = g.firstMinute(); minute < g.lastMinute(); minute += slot) {
        const int y = (minute - g.firstMinute()) * g.slotHeight() / slot;
        if (y + g.slotHeight() < scrollY)
            continue;
        if (y > scrollY + height)
            break;
        // Hour rows get a bold black label and a tick across the whole ruler. Other slots get a
        // dark-grey label and a tick over the right half only.
        const bool hour = minute % 60 == 0;
        font.setBold(hour);
        painter.setFont(font);
        painter.setPen(hour ? Qt::black : Qt::darkGray);
        painter.drawText(QRect(2, y, PlannerGeometry::kRulerWidth - 8, g.slotHeight()),
                         Qt::AlignRight | Qt::AlignTop,
                         QTime(minute / 60, minute % 60).toString(QStringLiteral("HH:mm")));
        painter.setPen(kHourLine);
        painter.drawLine(hour ? 0 : PlannerGeometry::kRulerWidth / 2, y, PlannerGeometry::kRulerWidth, y);
    }
    font.setBold(false);
    painter.setFont(font);
}

} // namespace mirava
