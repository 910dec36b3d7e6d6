/*
 * Parses the day list and the hours stored for an entry window. It also tests a window against a
 * date and a time, and chooses one of a type's windows for a given moment. Times are compared to
 * the minute, and weekdays use the program's own numbering.
 */
#include "entry/EntryWindow.h"

#include <QDateTime>
#include <QStringList>

namespace mirava {

namespace {

// Windows are kept to the minute; seconds would close a window ending at 12:00 at 12:00:01.
QTime entryWindowMinute(const QTime& time) {
    return QTime(time.hour(), time.minute());
}

} // namespace

int EntryWindow::weekdayDigit(const QDate& date) {
    // QDate numbers Monday 1 to Sunday 7, so subtracting 1 gives the stored digits 0 to 6.
    return date.dayOfWeek() - 1;
}

QList<int> EntryWindow::parseDays(const QString& text) {
    QList<int> days;
    // Keeps the first appearance of each valid digit in its order: "3;x;3;9;1" gives {3, 1}.
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int day = part.trimmed().toInt(&isNumber);
        if (isNumber && day >= 0 && day <= 6 && !days.contains(day))
            days.append(day);
    }
    return days;
}

QTime EntryWindow::parseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    const QTime time = QTime::fromString(trimmed, QStringLiteral("HH:mm"));
    // When neither format matches, the result is an invalid QTime, which admits() refuses and
    // choose() sorts first.
    return time.isValid() ? time : QTime::fromString(trimmed, QStringLiteral("HH:mm:ss"));
}

bool EntryWindow::appliesOn(const QDate& date) const {
    return (!validFrom.isValid() || validFrom <= date) && days.contains(weekdayDigit(date));
}

bool EntryWindow::admits(const QTime& time) const {
    // A window with an unreadable start or end admits nobody.
    if (!start.isValid() || !end.isValid())
        return false;
    const QTime minute = entryWindowMinute(time);
    return start <= minute && minute <= end;
}

std::optional<EntryWindow> EntryWindow::choose(const QVector<EntryWindow>& windows, const QDateTime& now) {
    const QTime time = now.time();
    std::optional<EntryWindow> earliest;
    for (const EntryWindow& window : windows) {
        if (!window.appliesOn(now.date()))
            continue;
        // Unlike admits(), this test is strict, and the first window in list order that contains
        // the time wins. Otherwise the window with the earliest start is kept: with 06:00-09:00
        // and 17:00-21:00 at 12:00, the 06:00 window is chosen, and admits() then refuses the
        // time.
        if (window.start.isValid() && window.end.isValid() && window.start < time && time < window.end)
            return window;
        // An unreadable start sorts before every time, as an empty text sorts before "00:00".
        if (!earliest ||
            (window.start.isValid() && earliest->start.isValid() && window.start < earliest->start) ||
            (!window.start.isValid() && earliest->start.isValid()))
            earliest = window;
    }
    return earliest;
}

} // namespace mirava
