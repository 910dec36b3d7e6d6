#include "spa/AgendaEntries.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"

#include <QSqlError>
#include <algorithm>

namespace mirava {

AgendaEntries::AgendaEntries(TMiravaDB& db, int rateNumber) : m_db(db), m_rateNumber(rateNumber) {}

QVector<AgendaEntry> AgendaEntries::load(const QDate& firstDay, const QDate& lastDay, bool withoutOptional) {
    const QString start = "%1." + m_db.dialect().quoteIdentifier("START");
    return read(start + " >= ? AND " + start + " < ?" +
                    (withoutOptional ? " AND COALESCE(%1.OPS, 0) = 0" : ""),
                {firstDay.startOfDay(), lastDay.addDays(1).startOfDay()});
}

std::optional<AgendaEntry> AgendaEntries::reload(int id) {
    const QVector<AgendaEntry> found =
        read("%1.ID = ? AND %1." + m_db.dialect().quoteIdentifier("START") + " IS NOT NULL", {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QVector<int> AgendaEntries::sameMember(const QVector<AgendaEntry>& shown, int id) {
    const auto chosen =
        std::find_if(shown.begin(), shown.end(), [id](const AgendaEntry& e) { return e.id == id; });
    if (chosen == shown.end())
        return {};
    QVector<int> ids;
    for (const AgendaEntry& e : shown) {
        if (e.id == id || (chosen->memberId != 0 && e.memberId == chosen->memberId))
            ids.append(e.id);
    }
    return ids;
}

QVector<AgendaEntry> AgendaEntries::read(const QString& where, const QVariantList& params) {
    const SqlDialect& d = m_db.dialect();
    // Deleted rows keep their times but are no longer on the planner.
    const QString live = "COALESCE(%1.DURUM, 0) < 9 AND " + where;
    // The rate is asked once for every sale day and currency of the range, not for every row: the
    // rows of a week share a handful of them. Grouped, the rate function runs once a group instead of
    // being pulled out to every row; a row without a sale date takes today's, one bound day for all.
    const auto saleDay = [&](const QString& alias) {
        return "COALESCE(" + d.dateOnly(alias + ".ISLEMTARIH") + ", ?)";
    };
    const QString rates = "SELECT P.GUN, P.KOD, FNGET_KUR(P.GUN, P.KOD, " + QString::number(m_rateNumber) +
                          ") AS KUR FROM (SELECT " + saleDay("R") +
                          " AS GUN, COALESCE(R.DOVIZKODU, '') AS KOD FROM AJANDA R WHERE " + live.arg("R") +
                          ") P GROUP BY P.GUN, P.KOD";
    // The running count reads the member's rows on the member-and-id index and the names come from
    // keyed joins: one statement however many entries the range holds. Sorted afterwards: asked to
    // sort by id, the embedded engine reads the whole table in id order instead of the shown days on
    // the start index.
    const QString sql =
        "SELECT A.ID, A." + d.quoteIdentifier("START") +
        ", A.FINISH, A.OPTIONS, A.DURUM, A.OPS, A.GOREVLIID, A.GOREVLIID2, A.MEKANID, A.ALETID, A.HIZMETID, "
        "A.UYEID, A.RESOURCESID, A.CAPTION, A.LOCATION, A.MESSAGE, A.ADSOYAD2, A.DOVIZKODU, A.DOVIZTUTAR, "
        "A.EVRAKNO, A.ADSTARIH, COALESCE(A.DOVIZTUTAR * K.KUR, 0), CASE WHEN A.UYEID IS NULL THEN 0 ELSE "
        "(SELECT COUNT(*) FROM AJANDA B WHERE B.UYEID = A.UYEID AND B.ID <= A.ID) END, U.ADI, U.SOYADI, "
        "U.KARTNO, U.VIP, U.CIN, U.COUT, H.HIZMETADI, G.GOREVLIADI, G2.GOREVLIADI, M.MEKANADI, T.ALETADI "
        "FROM AJANDA A LEFT JOIN (" +
        rates + ") K ON K.GUN = " + saleDay("A") +
        " AND K.KOD = COALESCE(A.DOVIZKODU, '') LEFT JOIN UYEKART U ON U.UYEID = A.UYEID "
        "LEFT JOIN KRHIZMET H ON H.HIZMETID = A.HIZMETID LEFT JOIN KRGOREVLI G ON G.GOREVLIID = A.GOREVLIID "
        "LEFT JOIN KRGOREVLI G2 ON G2.GOREVLIID = A.GOREVLIID2 LEFT JOIN KRMEKAN M ON M.MEKANID = A.MEKANID "
        "LEFT JOIN KRALET T ON T.ALETID = A.ALETID WHERE " +
        live.arg("A");
    QueryResult rows;
    QSqlError error;
    const QVariantList today{QDate::currentDate().startOfDay()};
    if (!m_db.run(sql, today + params + today + params, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    QVector<AgendaEntry> entries;
    entries.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        int c = 0;
        auto next = [&] { return rows.value(r, c++); };
        AgendaEntry e;
        e.id = next().toInt();
        e.start = QueryResult::toDateTime(next());
        e.finish = QueryResult::toDateTime(next());
        e.options = next().toInt();
        e.durum = next().toInt();
        e.ops = next().toInt();
        e.staffId = next().toInt();
        e.secondStaffId = next().toInt();
        e.roomId = next().toInt();
        e.equipmentId = next().toInt();
        e.serviceId = next().toInt();
        e.memberId = next().toInt();
        e.resourcesId = next().toString();
        e.caption = next().toString();
        e.location = next().toString();
        e.message = next().toString();
        e.phone = next().toString();
        e.currency = next().toString();
        e.amount = next().toDouble();
        e.billNumber = next().toString();
        e.billed = !next().isNull();
        e.localAmount = next().toDouble();
        e.processCount = next().toInt();
        e.firstName = next().toString();
        e.surname = next().toString();
        e.cardNumber = next().toString();
        e.vip = next().toInt() != 0;
        e.checkIn = QueryResult::toDate(next());
        e.checkOut = QueryResult::toDate(next());
        e.serviceName = next().toString();
        e.staffName = next().toString();
        e.secondStaffName = next().toString();
        e.roomName = next().toString();
        e.equipmentName = next().toString();
        entries.append(e);
    }
    std::sort(entries.begin(), entries.end(),
              [](const AgendaEntry& a, const AgendaEntry& b) { return a.id < b.id; });
    return entries;
}

} // namespace mirava
