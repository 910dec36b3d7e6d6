#pragma once

#include "spa/SpaSettings.h"

#include <QString>

namespace mirava {

// The text an agenda entry shows: the parts its switches allow, in a fixed order, separated by " / ".
class BookingCaption {
public:
    struct Parts {
        QString guest;   // ADSOYAD
        QString message; // MESSAGE
        QString service;
        QString room;
        QString staff; // the first staff member
    };

    // Empty parts are left out; the result is cut to 250 characters.
    static QString compose(const SpaSettings& settings, const Parts& parts);
    static constexpr int kSize = 250;
};

} // namespace mirava
