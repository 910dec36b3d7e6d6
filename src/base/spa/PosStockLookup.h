#pragma once

#include "spa/SpaSettings.h"

#include <QString>
#include <QVector>

namespace mirava {

// The point-of-sale stock item of a service or stock product (POSSTOKID): offered from the
// point-of-sale database's finished goods when the spa collects through that program.
class PosStockLookup {
public:
    struct Item {
        int stockId = 0;
        QString group;
        QString code;
        QString name;
    };
    struct State {
        bool enabled = false; // the field may be edited (on the stock screen it is hidden otherwise)
        QString message;      // shown once; the screen stays usable and the list empty
        QVector<Item> items;
    };

    static QString noHotelText() {
        return QStringLiteral("Lütfen daha önce Kurulum menüsünden Otel Veritabanınızı seçin!");
    }

    // `hotelConnection` is the hotel database's connection text (empty when none is chosen).
    static State open(const SpaSettings& settings, const QString& hotelConnection);
};

} // namespace mirava
