/*
 * Reads the hotel connection text from SUBELER and unseals it through BranchConnection.
 */
#include "users/HotelConnectionText.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"
#include "users/BranchConnection.h"

namespace mirava {

HotelConnectionText::HotelConnectionText(TFSDM& dm) : m_dm(dm) {}

QString HotelConnectionText::read() {
    QueryResult rows;
    // MAX picks the greatest value set across all branches and ignores branches that have none.
    if (!m_dm.DB().run(QStringLiteral("SELECT MAX(HOTELCONNSTR) AS HOTEL FROM SUBELER"), {}, &rows) ||
        rows.isEmpty())
        return {};
    return BranchConnection(m_dm).open(rows.value(0, "HOTEL").toString());
}

} // namespace mirava
