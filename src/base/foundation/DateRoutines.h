#pragma once

#include <QDate>

namespace mirava {

// Period bounds for reports and membership terms. An invalid date gives an invalid date.
QDate FirstDayOfMonth(QDate date);
QDate LastDayOfMonth(QDate date);
QDate FirstDayOfYear(QDate date);
QDate LastDayOfYear(QDate date);

} // namespace mirava
