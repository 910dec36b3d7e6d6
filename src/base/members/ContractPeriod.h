#pragma once

#include <QDate>
#include <QVector>
#include <optional>

namespace mirava {

// How long a contract runs. A monthly type ends a whole number of calendar months after its start,
// less a day (a day the target month lacks falls to its last day); a daily type ends after its
// number of days. Every frozen day of a monthly contract moves its actual end one day later.
class ContractPeriod {
public:
    static constexpr int kDaily = 1;
    static constexpr int kMonthly = 30;

    struct Freeze {
        QDate first;
        QDate last;
    };

    // Null without a start date; any unit but days counts in months.
    static std::optional<QDate> plannedEnd(const QDate& start, int duration, int unit);
    // The days of all freezes, both ends counted.
    static int frozenDays(const QVector<Freeze>& freezes);
    static QDate actualEnd(const QDate& plannedEnd, int unit, int frozenDays);
    // "10 gün gelmeyecek": the days a freeze keeps the member away.
    static int freezeDays(const QDate& first, const QDate& last);
};

} // namespace mirava
