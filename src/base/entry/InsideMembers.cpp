/*
 * Reads every visit without an exit time, newest first, in one query. The member's card supplies
 * the current name and contact details, falling back to what the visit recorded, and the grouped
 * balances are joined per member. An error sets lastError(), and success clears it.
 */
#include "entry/InsideMembers.h"

#include "account/MemberBalances.h"
#include "data/TMiravaDB.h"

namespace mirava {

namespace {

// Used as the balance query's condition, so the balances are grouped only for members who have an
// open visit. It takes no placeholder.
const QString kInside = QStringLiteral("UYEID IN (SELECT UYEID FROM UYEGELIS WHERE CIKISSAAT IS NULL)");

} // namespace

InsideMembers::InsideMembers(TMiravaDB& db) : m_db(db) {}

bool InsideMembers::read(const QDate& today, QueryResult& rows) {
    // The member's card is read for the name and the phones; a visit of a deleted card still shows
    // what the visit recorded.
    const QString sql =
        "SELECT G.UYEGELISID, G.UYEID, G.TARIH, G.SAAT, G.TIP, G.MESAJ, G.ANAHTARNO, "
        "COALESCE(G.KARTNO, U.KARTNO) AS KARTNO, G.ODANO, "
        "CASE WHEN U.UYEID IS NULL THEN G.ADISOYADI "
        "ELSE COALESCE(U.ADI, '') || ' ' || COALESCE(U.SOYADI, '') END AS ADISOYADI, "
        "COALESCE(U.TEL, G.TEL) AS TEL, COALESCE(U.CEP, G.CEP) AS CEP, "
        "COALESCE(U.DTARIHI, G.DTARIHI) AS DTARIHI, COALESCE(U.EVLILIKT, G.EVLILIKT) AS EVLILIKT, "
        "CASE WHEN U.VIP = 1 THEN 'VIP' ELSE G.VIPSTATU END AS VIPSTATU, "
        "COALESCE(B.UYELIKBORCU, 0) AS UYELIKBORCU, COALESCE(B.EXTRABORCU, 0) AS EXTRABORCU, "
        "COALESCE(B.TOPLAMBORCU, 0) AS TOPLAMBORCU, "
        "COALESCE(B.BAKIYE, 0) AS BAKIYE "
        "FROM UYEGELIS G LEFT JOIN UYEKART U ON U.UYEID = G.UYEID "
        "LEFT JOIN (" +
        MemberBalances::groupedSql(kInside) +
        ") B ON B.UYEID = G.UYEID "
        "WHERE G.CIKISSAAT IS NULL ORDER BY G.TARIH DESC, G.SAAT DESC, G.UYEGELISID DESC";
    QSqlError error;
    // The only parameters are the balance query's own; kInside adds none.
    if (m_db.run(sql, MemberBalances::params(today, {}), &rows, nullptr, &error)) {
        m_lastError.clear();
        return true;
    }
    m_lastError = TMiravaDB::errorText(error);
    return false;
}

} // namespace mirava
