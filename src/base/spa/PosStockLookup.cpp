/*
 * Loads the hotel's stock items for the point-of-sale lookup through a separate connection opened
 * for this call. The state is left disabled when the setting is off. Otherwise it is marked
 * enabled before any check, so a missing connection text, a failed open or a failed query is
 * reported through its message.
 */
#include "spa/PosStockLookup.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"

#include <QSqlError>
#include <QUuid>

namespace mirava {

PosStockLookup::State PosStockLookup::open(const SpaSettings& settings, const QString& hotelConnection) {
    State state;
    if (!settings.posCollects)
        return state;
    state.enabled = true;
    if (hotelConnection.trimmed().isEmpty()) {
        state.message = noHotelText();
        return state;
    }
    // A fresh UUID-based connection name keeps this connection apart from every other one open at
    // the same time.
    TMiravaDB hotel("pos-stock-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    hotel.setConnectionString(hotelConnection);
    if (!hotel.open()) {
        state.message = hotel.lastError();
        return state;
    }
    QueryResult rows;
    QSqlError error;
    // Only items of type 'MAMUL' are read, sorted by name.
    if (!hotel.run("SELECT STOKID, GRUP, KODU, ADI FROM STOK WHERE TURU = 'MAMUL' ORDER BY ADI", {}, &rows,
                   nullptr, &error)) {
        state.message = TMiravaDB::errorText(error);
        return state;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        state.items.append({rows.value(r, 0).toInt(), rows.value(r, 1).toString(),
                            rows.value(r, 2).toString(), rows.value(r, 3).toString()});
    return state;
}

} // namespace mirava
