#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace mirava {

// A central bank's rate file as it was fetched (or read from a saved copy).
struct RateDocument {
    QString url;
    QDate fileDay;
    QByteArray body;
};

} // namespace mirava
