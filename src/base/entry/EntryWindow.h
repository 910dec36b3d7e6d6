#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVector>
#include <optional>

namespace mirava {

// One entry window of a membership type (a KRUYEGIRIS_IZIN row): the weekdays and the hours in which
// its members may come in, valid from a date on.
struct EntryWindow {
    int id = 0;
    QDate validFrom; // invalid: valid whatever the date
    QList<int> days; // Monday = 0 … Sunday = 6
    QTime start;
    QTime end;

    // Monday = 0 … Sunday = 6, computed here so both engines and every connection agree.
    static int weekdayDigit(const QDate& date);
    // "0;2;4" → {0, 2, 4}; anything but a weekday digit is ignored.
    static QList<int> parseDays(const QString& text);
    // "HH:mm" (or "HH:mm:ss"); invalid when the text is no time of day.
    static QTime parseTime(const QString& text);

    bool appliesOn(const QDate& date) const;
    // The member may come in at `time`: the window's start and end minutes both count as inside.
    bool admits(const QTime& time) const;

    // The window of `now` among a type's windows: of those valid on the day and listing its weekday,
    // one whose hours strictly contain the time, else the one that opens first; none when no window
    // applies today.
    static std::optional<EntryWindow> choose(const QVector<EntryWindow>& windows, const QDateTime& now);
};

} // namespace mirava
