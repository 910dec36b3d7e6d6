/*
 * Reads a member's active contracts from KRUYEUYELIK in one query, covering rows where the member
 * is the holder (UYEID) or the second member (DOUBLE_UYEID). A subquery adds the latest end of any
 * freeze that covers today. Each row becomes a Contract, and the list is then ordered by end group
 * and start. ofMember builds the member condition shared with the contract history. A failed read
 * throws MiravaError with the connection's last error.
 */
#include "members/MemberContracts.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "members/ContractRules.h"
#include "members/ContractStore.h"
#include "members/RunningContract.h"

#include <algorithm>

namespace mirava {

MemberContracts::MemberContracts(TMiravaDB& db) : m_db(db) {}

QString MemberContracts::ofMember(int memberId) {
    // QString::number puts only digits and a possible minus sign into the SQL text.
    const QString id = QString::number(memberId);
    return "UYEID = " + id + " OR DOUBLE_UYEID = " + id;
}

QVector<MemberContracts::Contract> MemberContracts::active(int memberId, const QDate& today) {
    QueryResult rows;
    const SqlDialect& d = m_db.dialect();
    const QString day = d.dateLiteral(today);
    // Column 4 is FIILI_BTARIH when set, else STARIH. Column 11 is the latest freeze end among
    // freezes whose date-only range holds today, and null when none does.
    const QString sql =
        "SELECT UUYELIKID, SOZLESMENO, UYELIKTIPI, BTARIH, COALESCE(FIILI_BTARIH, STARIH), UYEADI, "
        "DOUBLE_ADI, "
        "FATURA_ADI, REFERANS_ADI, INDIRIMNEDENI, IND, (SELECT MAX(F.BITIS) FROM KRUYELIK_DONDURMA F WHERE "
        "F.UYELIKID = C.UUYELIKID AND " +
        d.dateOnly("F.BASLAMA") + " <= " + day + " AND " + d.dateOnly("F.BITIS") + " >= " + day +
        ") FROM (SELECT " + ContractStore::contractColumns() + " FROM KRUYEUYELIK WHERE AKTIF = 1 AND (" +
        ofMember(memberId) + ")) C";
    if (!m_db.run(sql, {}, &rows))
        throw MiravaError(m_db.lastError());
    QVector<Contract> contracts;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A null column becomes an invalid QDate, which group() reads as "no end".
        const auto date = [&](int column) {
            return rows.value(r, column).isNull() ? QDate()
                                                  : QueryResult::toDateTime(rows.value(r, column)).date();
        };
        Contract c{rows.value(r, 0).toInt(),
                   rows.value(r, 1).toString(),
                   rows.value(r, 2).toString(),
                   date(3),
                   date(4),
                   rows.value(r, 5).toString().trimmed(),
                   rows.value(r, 6).toString().trimmed(),
                   rows.value(r, 7).toString().trimmed(),
                   rows.value(r, 8).toString().trimmed(),
                   rows.value(r, 9).toString(),
                   {}};
        // A rate shows only without a reason text: INDIRIMNEDENI empty and IND 10 gives "%10",
        // while IND 0 leaves the discount empty.
        if (c.discount.isEmpty() && rows.value(r, 10).toDouble() != 0.0)
            c.discount = "%" + QString::number(rows.value(r, 10).toDouble());
        if (const QDate frozenUntil = date(11); frozenUntil.isValid())
            c.frozen = ContractRules::frozenUntilText(frozenUntil);
        contracts.append(c);
    }
    // Group 0 has no end, 1 is still running today, 2 has ended. stable_sort keeps query order for
    // equal group and start.
    const auto group = [&today](const Contract& c) {
        return !c.end.isValid() ? 0 : RunningContract::notEndedOn(c.end, today) ? 1 : 2;
    };
    std::stable_sort(contracts.begin(), contracts.end(), [&group](const Contract& a, const Contract& b) {
        return group(a) != group(b) ? group(a) < group(b) : a.start < b.start;
    });
    return contracts;
}

} // namespace mirava
