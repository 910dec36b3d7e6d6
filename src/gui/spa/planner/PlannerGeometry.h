#pragma once

#include "spa/planner/PlannerItem.h"

#include <QDate>
#include <QRect>
#include <QTime>
#include <QVector>
#include <optional>

namespace mirava {

// Where everything of the planner lies, computed once per change of the items, the view or the
// size and reused by every paint, hit test and drag. Content coordinates: x from the left edge of
// the first column (the time ruler is left of it), y from the first shown slot (the header is above).
class PlannerGeometry {
public:
    enum View { Day, WorkWeek, Week, Month };

    struct Settings {
        View view = Day;
        QDate day;            // the selected day; the other views take its week or month
        int slotMinutes = 30; // 5, 6, 10, 15, 30 or 60
        bool workHoursOnly = false;
        QTime workStart{7, 0};
        QTime workFinish{22, 0};
        int width = 800; // of the area the columns share
        int height = 0;  // of the area under the header; a short day's slots grow to fill it
    };
    struct Laid {
        int item = 0; // index into the items given
        int column = 0;
        QRect rect;
    };
    struct Cell {
        int column = -1;
        QDate day;
        int resource = 0; // its id; 0 in the month view
        QDateTime time;   // the start of the slot under the point
    };

    // The least height of a slot; slots are taller when the day would not fill the view.
    static constexpr int kSlotHeight = 22;
    static constexpr int kRulerWidth = 58;
    static constexpr int kHeaderRow = 22;
    static constexpr int kMinColumnWidth = 90;
    static constexpr int kMonthLine = 17;

    void layout(const Settings& settings, const QVector<PlannerResource>& resources,
                const QVector<PlannerItem>& items);

    const Settings& settings() const { return m_settings; }
    bool isMonth() const { return m_settings.view == Month; }
    QDate firstDay() const { return m_firstDay; }
    int dayCount() const { return m_days; }
    // The range whose entries the view shows: [first day 00:00, day after the last day 00:00).
    QDateTime rangeStart() const { return m_firstDay.startOfDay(); }
    QDateTime rangeEnd() const { return m_firstDay.addDays(m_days).startOfDay(); }

    int columnCount() const { return m_columns; }
    int columnWidth() const { return m_columnWidth; }
    int headerHeight() const;
    int contentWidth() const { return m_columns * m_columnWidth; }
    int contentHeight() const;
    QRect columnRect(int column) const;
    QDate dayOf(int column) const;
    int resourceOf(int column) const;
    int columnOf(const QDate& day, int resourceId) const;
    // The day part shown: minutes from midnight.
    int slotHeight() const { return m_slotHeight; }
    int firstMinute() const { return m_firstMinute; }
    int lastMinute() const { return m_lastMinute; }
    int yOf(const QDateTime& time) const;
    // The slot under a content point; no cell outside the columns.
    std::optional<Cell> cellAt(const QPoint& point) const;
    QRect slotRect(int column, const QDateTime& start, const QDateTime& finish) const;
    // The month view's day box of a column (day index).
    QRect monthCell(int dayIndex) const;

    const QVector<Laid>& laid() const { return m_laid; }
    // The topmost laid entry under a content point.
    const Laid* itemAt(const QPoint& point) const;
    QString headerText(int column) const;
    bool headerBold(int column) const;

private:
    void layoutTimes(const QVector<PlannerItem>& items);
    void layoutMonth(const QVector<PlannerItem>& items);

    Settings m_settings;
    QVector<PlannerResource> m_resources;
    QDate m_firstDay;
    int m_days = 1;
    int m_columns = 1;
    int m_columnWidth = kMinColumnWidth;
    int m_slotHeight = kSlotHeight;
    int m_firstMinute = 0;
    int m_lastMinute = 24 * 60;
    QVector<Laid> m_laid;
};

} // namespace mirava
