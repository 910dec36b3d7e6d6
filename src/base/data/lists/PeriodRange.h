#pragma once

#include "data/SqlDialect.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <optional>

namespace mirava {

// The rules of a list screen's period bar: the named periods, the screen's initial period and the
// condition the chosen dates put on the list.
class PeriodRange {
public:
    using Range = QPair<QDate, QDate>;

    // "Bugün", "Bu Hafta" (Monday to Sunday), "Bu Ay", "Geçen Ay", "Bu Yıl"; nothing for other names.
    static std::optional<Range> forName(const QString& name, QDate today);
    // The screen's initial period code: 1 today, 2 this month, 3 this year, 4 today to the month's
    // end; nothing for other codes, which leave the dates to the program's default period.
    static std::optional<Range> forCode(int code, QDate today);
    // A first date set after the last date moves the last date along.
    static QDate lastFollowsFirst(QDate first, QDate last);
    // Rows dated from the start of the first day to the end of the last day.
    static QString condition(const QString& column, QDate first, QDate last, const SqlDialect& dialect);
};

} // namespace mirava
