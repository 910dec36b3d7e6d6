#pragma once

#include <QDate>

namespace mirava {

class TFSDM;

// The daily-rate screen's two copies: a past day's rates to today, and a day's rates to the next.
// Each asks first and copies in one statement, so a copy is whole or not at all.
class RateCopy {
public:
    explicit RateCopy(TFSDM& dm);

    // Copies the business rates (KUR1 to KUR4) of `day` to `today`. Throws MiravaError when `day`
    // is the working date itself; false when the user said no or the copy failed.
    bool toToday(const QDate& day, const QDate& today);
    // Copies every rate of `day` to the next day for the currencies that have none there yet.
    bool toNextDay(const QDate& day);

private:
    TFSDM& m_dm;
};

} // namespace mirava
