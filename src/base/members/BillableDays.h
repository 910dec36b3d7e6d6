#pragma once

#include "members/ContractPeriod.h"

#include <QDate>
#include <QPair>
#include <QVector>

namespace mirava {

// The days a contract is billed for, each day on its own: a day counts when it lies inside the
// contract's actual period (its start through the end its freezes moved) and no freeze covers it.
// A contract is never billed for more days than it was sold for (start through planned end), not
// even when a freeze lies outside its period or freezes overlap, so its accruals never exceed its
// amount.
class BillableDays {
public:
    BillableDays(const QDate& start, const QDate& plannedEnd, const QDate& actualEnd,
                 const QVector<ContractPeriod::Freeze>& freezes);

    // The days the contract was sold for; none without a start and a planned end.
    int sold() const { return m_sold; }
    // The billable days before `day`.
    int before(const QDate& day) const;
    // The billable days from `first` through `last`.
    int between(const QDate& first, const QDate& last) const;

private:
    // The days from `first` through `last` (day numbers) inside the actual period and not frozen.
    qint64 unfrozen(qint64 first, qint64 last) const;

    qint64 m_start = 0;
    qint64 m_end = -1;
    int m_sold = 0;
    // The frozen days as runs of day numbers, in order, none touching another.
    QVector<QPair<qint64, qint64>> m_frozen;
};

} // namespace mirava
