/*
 * Finds members who are still active but have no running contract and marks the chosen ones
 * passive. One SQL condition both lists the candidates and guards each update, so read and
 * setPassive agree on who qualifies at the moment each runs. Both methods record the last failure
 * in m_lastError and clear it on success.
 */
#include "members/AutoPassivation.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "members/RunningContract.h"

namespace mirava {

AutoPassivation::AutoPassivation(TMiravaDB& db) : m_db(db) {}

QString AutoPassivation::heading() {
    return QStringLiteral("Aşağıdaki üyelerin durumu otomatik olarak pasife alınacak.");
}

QString AutoPassivation::text() {
    return QStringLiteral("Aktif sözleşmesi olmayan üyelerin kayıtları otomatik olarak pasife alınmalıdır. "
                          "Lütfen aşağıdaki üye kartlarını onaylayınız.");
}

QString AutoPassivation::noneSelectedText() {
    return QStringLiteral("Lütfen pasife alınacak üye kartlarını seçin!");
}

// The same condition lists the cards and guards their update, so a contract sold at another desk
// between the two keeps its member active.
QString AutoPassivation::stillToPassivate() const {
    // A member qualifies when AKTIF is 'A' or null and no contract with AKTIF = 1, not ended
    // today, names them either as UYEID or as DOUBLE_UYEID.
    return "(U.AKTIF = 'A' OR U.AKTIF IS NULL) AND NOT EXISTS (SELECT 1 FROM KRUYEUYELIK K WHERE "
           "(K.UYEID = U.UYEID OR K.DOUBLE_UYEID = U.UYEID) AND K.AKTIF = 1 AND " +
           RunningContract::notEndedOn(m_db.dialect(), QStringLiteral("K"), m_db.dialect().today()) + ")";
}

bool AutoPassivation::read(QueryResult& rows) {
    QSqlError error;
    if (m_db.run("SELECT U.UYEID, U.ADI, U.SOYADI, U.TCKIMLIKNO, U.KARTNO, U.TEL, U.CEP, U.CINSIYETI, "
                 "U.MESLEK, U.EMAIL FROM UYEKART U WHERE " +
                     stillToPassivate() + " ORDER BY U.ADI, U.SOYADI, U.UYEID",
                 {}, &rows, nullptr, &error)) {
        // Cleared on success, so m_lastError always describes the latest call.
        m_lastError.clear();
        return true;
    }
    m_lastError = TMiravaDB::errorText(error);
    return false;
}

// All updates run in one transaction; the list of changed members is given only after the commit
// succeeds.
bool AutoPassivation::setPassive(const QList<int>& members, QList<int>* passivated) {
    QList<int> changed;
    TransactionScope scope(m_db);
    QSqlError error;
    if (!scope.isActive()) {
        m_lastError = TMiravaDB::errorText(scope.error());
        return false;
    }
    // The outer UYEID = ? picks the member, and the subquery re-checks the condition when the
    // update runs.
    const QString sql = "UPDATE UYEKART SET AKTIF = 'P' WHERE UYEID = ? AND UYEID IN (SELECT U.UYEID FROM "
                        "UYEKART U WHERE " +
                        stillToPassivate() + ")";
    for (const int member : members) {
        int affected = 0;
        if (!m_db.run(sql, {member}, nullptr, &affected, &error)) {
            m_lastError = TMiravaDB::errorText(error);
            // Returns before the commit; passivated is left as the caller passed it.
            return false;
        }
        // Zero affected rows means the member no longer qualifies, for example because a contract
        // was sold meanwhile, or does not exist. This is not an error; the member is just left out
        // of the result.
        if (affected > 0)
            changed.append(member);
    }
    if (!scope.commit()) {
        m_lastError = TMiravaDB::errorText(scope.error());
        return false;
    }
    m_lastError.clear();
    if (passivated)
        *passivated = changed;
    return true;
}

} // namespace mirava
