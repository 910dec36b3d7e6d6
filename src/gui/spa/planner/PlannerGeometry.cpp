/*
 * Computes where a planner's columns, time slots and entries fall in pixels, and maps points back
 * to cells and entries. layout must run first: it fixes the first day, the day count, the shown
 * minute range, slot height, column count and width, and places entries in m_laid. The other
 * methods read those values. Outside month view each day has one column per resource, so column =
 * day index × resource count + resource index, or just the day index with no resources. Month view
 * is a 7×6 grid of days with one line per entry, while time views pack overlapping entries into
 * lanes that split a column's width.
 */
#include "spa/planner/PlannerGeometry.h"

#include <QLocale>
#include <algorithm>

namespace mirava {

namespace {

constexpr int kMonthRowHeight = 112;
// Six weeks of seven days, starting on the Monday on or before the 1st, cover any month.
constexpr int kMonthDays = 42;
// Room to the right of the entries of a column, so an empty slot can always be clicked.
constexpr int kColumnGap = 12;

// dayOfWeek runs 1 to 7 from Monday, so a Thursday (4) goes back three days and a Monday stays
// put.
QDate mondayOf(const QDate& day) {
    return day.addDays(1 - day.dayOfWeek());
}

int minutesOf(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

} // namespace

void PlannerGeometry::layout(const Settings& settings, const QVector<PlannerResource>& resources,
                             const QVector<PlannerItem>& items) {
    m_settings = settings;
    m_resources = resources;
    // An invalid day in the settings means today.
    const QDate day = settings.day.isValid() ? settings.day : QDate::currentDate();
    // At least one minute, so the slot divisions below never divide by zero.
    const int slot = std::max(1, settings.slotMinutes);
    switch (settings.view) {
    case Day:
        m_firstDay = day;
        m_days = 1;
        break;
    case WorkWeek:
        m_firstDay = mondayOf(day);
        m_days = 5;
        break;
    case Week:
        m_firstDay = mondayOf(day);
        m_days = 7;
        break;
    case Month:
        m_firstDay = mondayOf(QDate(day.year(), day.month(), 1));
        m_days = kMonthDays;
        break;
    }
    if (settings.workHoursOnly && settings.workFinish > settings.workStart) {
        // The shown range widens to whole slots: the start rounds down and the finish rounds up,
        // capped at midnight. With 30-minute slots and work hours 08:15–17:40, 495 becomes 480 and
        // 1060 becomes 1080, i.e. 08:00–18:00. Work hours that do not end after they start show
        // the whole day.
        m_firstMinute = minutesOf(settings.workStart) / slot * slot;
        m_lastMinute = std::min(24 * 60, (minutesOf(settings.workFinish) + slot - 1) / slot * slot);
    } else {
        m_firstMinute = 0;
        m_lastMinute = 24 * 60;
    }
    const int slots = std::max(1, (m_lastMinute - m_firstMinute) / slot);
    // Slots grow to fill the given height under the header but never go below kSlotHeight. For
    // example, 20 slots, height 640 and a header height of 40 give 30 pixels each if that is above
    // the minimum.
    m_slotHeight =
        std::max(kSlotHeight, settings.height > 0 ? (settings.height - headerHeight()) / slots : 0);
    // Month view always has seven columns; other views have one column per day and resource, at
    // least one per day.
    m_columns = isMonth() ? 7 : m_days * std::max<int>(1, m_resources.size());
    m_columnWidth = std::max(kMinColumnWidth, settings.width / std::max(1, m_columns));
    m_laid.clear();
    if (isMonth())
        layoutMonth(items);
    else
        layoutTimes(items);
}

int PlannerGeometry::headerHeight() const {
    // Days over resources take two rows; days alone or one day's resources take one.
    return isMonth() || m_days == 1 || m_resources.isEmpty() ? kHeaderRow : 2 * kHeaderRow;
}

int PlannerGeometry::contentHeight() const {
    if (isMonth())
        return 6 * kMonthRowHeight;
    // Shown minutes divided by slot minutes, times slot height; e.g. 600 minutes in 60-minute
    // slots of 30 pixels is 300 pixels.
    return (m_lastMinute - m_firstMinute) * m_slotHeight / std::max(1, m_settings.slotMinutes);
}

QRect PlannerGeometry::columnRect(int column) const {
    return {column * m_columnWidth, 0, m_columnWidth, contentHeight()};
}

QDate PlannerGeometry::dayOf(int column) const {
    if (isMonth())
        return m_firstDay.addDays(column);
    // A day's resource columns are consecutive, so dividing by the resource count gives the day;
    // with 3 resources, column 7 is day 2, and resourceOf gives the resource at index 7 % 3 = 1.
    return m_firstDay.addDays(column / std::max<int>(1, m_resources.size()));
}

int PlannerGeometry::resourceOf(int column) const {
    if (isMonth() || m_resources.isEmpty())
        return 0;
    return m_resources[column % m_resources.size()].id;
}

// -1 means the day lies outside the shown days or the resource id is not among the shown
// resources.
int PlannerGeometry::columnOf(const QDate& day, int resourceId) const {
    const int dayIndex = int(m_firstDay.daysTo(day));
    if (dayIndex < 0 || dayIndex >= m_days)
        return -1;
    if (isMonth())
        return dayIndex;
    if (m_resources.isEmpty())
        return dayIndex;
    for (int r = 0; r < m_resources.size(); ++r) {
        if (m_resources[r].id == resourceId)
            return dayIndex * int(m_resources.size()) + r;
    }
    return -1;
}

int PlannerGeometry::yOf(const QDateTime& time) const {
    // Times outside the shown range are clamped, so they land on the top or bottom edge.
    const int minutes = std::clamp(minutesOf(time.time()), m_firstMinute, m_lastMinute);
    return (minutes - m_firstMinute) * m_slotHeight / std::max(1, m_settings.slotMinutes);
}

std::optional<PlannerGeometry::Cell> PlannerGeometry::cellAt(const QPoint& point) const {
    // Points left of, above or below the content, or right of the last column, hit no cell.
    if (point.x() < 0 || point.y() < 0 || point.y() >= contentHeight())
        return std::nullopt;
    if (isMonth()) {
        const int column = point.x() / m_columnWidth;
        const int row = point.y() / kMonthRowHeight;
        if (column >= 7)
            return std::nullopt;
        const int dayIndex = row * 7 + column;
        // A month cell covers the whole day with no resource, so its time is the day's start.
        return Cell{dayIndex, m_firstDay.addDays(dayIndex), 0, m_firstDay.addDays(dayIndex).startOfDay()};
    }
    const int column = point.x() / m_columnWidth;
    if (column >= m_columns)
        return std::nullopt;
    const int slot = std::max(1, m_settings.slotMinutes);
    // The minute rounds down to its slot start. With 30-pixel, 30-minute slots from minute 480, y
    // = 95 gives 480 + 3 × 30 = 570, i.e. 09:30.
    const int minute = m_firstMinute + point.y() / m_slotHeight * slot;
    const QDate day = dayOf(column);
    return Cell{column, day, resourceOf(column), day.startOfDay().addSecs(60LL * minute)};
}

QRect PlannerGeometry::slotRect(int column, const QDateTime& start, const QDateTime& finish) const {
    const QDate day = dayOf(column);
    const QDateTime dayStart = day.startOfDay();
    const QDateTime dayEnd = day.addDays(1).startOfDay();
    // An entry that starts before this day is drawn from the top, and one ending after it is drawn
    // to the bottom, so the middle days of a long entry are filled. The height is at least half a
    // slot, so very short entries stay visible.
    const int top = start <= dayStart ? 0 : yOf(start);
    const int bottom = finish >= dayEnd ? contentHeight() : yOf(finish);
    const QRect area = columnRect(column);
    return {area.x() + 1, top, area.width() - kColumnGap, std::max(bottom - top, m_slotHeight / 2)};
}

QRect PlannerGeometry::monthCell(int dayIndex) const {
    return {dayIndex % 7 * m_columnWidth, dayIndex / 7 * kMonthRowHeight, m_columnWidth, kMonthRowHeight};
}

void PlannerGeometry::layoutTimes(const QVector<PlannerItem>& items) {
    // Entries of one column that overlap share its width side by side.
    QVector<QVector<int>> byColumn(m_columns);
    const QDateTime shownStart = rangeStart();
    const QDateTime shownEnd = rangeEnd();
    for (int i = 0; i < items.size(); ++i) {
        const PlannerItem& item = items[i];
        // Entries without a start, or lying wholly outside the shown range, are not laid at all.
        if (!item.start.isValid() || item.finish <= shownStart || item.start >= shownEnd)
            continue;
        // An entry goes into every shown day it touches, from its start day or the first shown day
        // onward. For example, 22:00 Monday to 02:00 Tuesday lands on both, while one ending
        // exactly at Tuesday 00:00 stays on Monday.
        for (QDate day = std::max(item.start.date(), m_firstDay);
             day < m_firstDay.addDays(m_days) && day.startOfDay() < item.finish; day = day.addDays(1)) {
            if (m_resources.isEmpty()) {
                byColumn[columnOf(day, 0)].append(i);
                continue;
            }
            // With resources, the entry is placed in the column of each of its resources on that
            // day; resources not shown are skipped.
            for (const int resource : item.resources) {
                const int column = columnOf(day, resource);
                if (column >= 0)
                    byColumn[column].append(i);
            }
        }
    }
    for (int column = 0; column < m_columns; ++column) {
        QVector<int>& list = byColumn[column];
        // Sorting by start, then id, gives a fixed order, so lanes do not swap between layouts of
        // the same items.
        std::sort(list.begin(), list.end(), [&items](int a, int b) {
            return items[a].start != items[b].start ? items[a].start < items[b].start
                                                    : items[a].id < items[b].id;
        });
        const QRect area = columnRect(column);
        int clusterBegin = 0;
        QDateTime clusterEnd;
        QVector<QDateTime> laneEnds;
        QVector<int> lanes(list.size());
        // A cluster is a run of entries linked by overlap. All of its entries share the width
        // split by the cluster's lane count, at least 8 pixels each, and each moves right by its
        // lane.
        const auto closeCluster = [&](int end) {
            const int width = std::max(8, (area.width() - kColumnGap) / std::max<int>(1, laneEnds.size()));
            for (int k = clusterBegin; k < end; ++k) {
                const PlannerItem& item = items[list[k]];
                QRect rect = slotRect(column, item.start, item.finish);
                rect.setX(area.x() + 1 + lanes[k] * width);
                rect.setWidth(width - 1);
                m_laid.append({list[k], column, rect});
            }
        };
        for (int k = 0; k < list.size(); ++k) {
            const PlannerItem& item = items[list[k]];
            // An entry starting at or after the end of everything so far opens a new cluster, so
            // separate groups do not narrow each other.
            if (k > clusterBegin && item.start >= clusterEnd) {
                closeCluster(k);
                clusterBegin = k;
                laneEnds.clear();
            }
            int lane = 0;
            // The first lane already free at the entry's start is taken. For example, 9:00–10:00
            // and 9:30–11:00 take lanes 0 and 1, and then 10:00–10:30 reuses lane 0 within the
            // same cluster.
            while (lane < laneEnds.size() && laneEnds[lane] > item.start)
                ++lane;
            if (lane == laneEnds.size())
                laneEnds.append(item.finish);
            else
                laneEnds[lane] = item.finish;
            lanes[k] = lane;
            clusterEnd = k == clusterBegin ? item.finish : std::max(clusterEnd, item.finish);
        }
        closeCluster(list.size());
    }
}

void PlannerGeometry::layoutMonth(const QVector<PlannerItem>& items) {
    QVector<QVector<int>> byDay(m_days);
    for (int i = 0; i < items.size(); ++i) {
        // Only the start date places an entry, so an entry spanning several days shows on its
        // first day only.
        const int dayIndex = int(m_firstDay.daysTo(items[i].start.date()));
        if (items[i].start.isValid() && dayIndex >= 0 && dayIndex < m_days)
            byDay[dayIndex].append(i);
    }
    for (int dayIndex = 0; dayIndex < m_days; ++dayIndex) {
        QVector<int>& list = byDay[dayIndex];
        std::sort(list.begin(), list.end(),
                  [&items](int a, int b) { return items[a].start < items[b].start; });
        const QRect cell = monthCell(dayIndex);
        // Only as many entries as fit under the day's header row are laid; the rest of that day's
        // entries get no rect.
        const int lines = (cell.height() - kHeaderRow) / kMonthLine;
        for (int k = 0; k < std::min<int>(lines, list.size()); ++k)
            m_laid.append({list[k], dayIndex,
                           QRect(cell.x() + 2, cell.y() + kHeaderRow + k * kMonthLine, cell.width() - 4,
                                 kMonthLine - 1)});
    }
}

const PlannerGeometry::Laid* PlannerGeometry::itemAt(const QPoint& point) const {
    // The search runs from the last laid entry, so where rects overlap the one laid later wins.
    for (auto it = m_laid.crbegin(); it != m_laid.crend(); ++it) {
        if (it->rect.contains(point))
            return &*it;
    }
    return nullptr;
}

QString PlannerGeometry::headerText(int column) const {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Month columns are weekdays starting from Monday, so column % 7 + 1 is the weekday number
    // dayName expects.
    if (isMonth())
        return turkish.dayName(column % 7 + 1, QLocale::LongFormat);
    if (m_resources.isEmpty())
        return turkish.toString(dayOf(column), QStringLiteral("dddd dd.MM"));
    return m_resources[column % m_resources.size()].name;
}

bool PlannerGeometry::headerBold(int column) const {
    return !isMonth() && !m_resources.isEmpty() && m_resources[column % m_resources.size()].bold;
}

} // namespace mirava
