/*
 * Sets each card's AKTIF from UYEBITIS inside a TransactionScope: first activates, then
 * passivates, and commits only when both updates and the commit succeed.
 */
#include "members/CardDatePassivation.h"

#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"

namespace mirava {

CardDatePassivation::CardDatePassivation(TMiravaDB& db) : m_db(db) {}

bool CardDatePassivation::run(const QDate& today, CardDateResult* result) {
    TransactionScope scope(m_db);
    // No transaction could begin, so neither update runs.
    if (!scope.isActive()) {
        m_lastError = TMiravaDB::errorText(scope.error());
        return false;
    }
    CardDateResult done;
    QSqlError error;
    if (!m_db.run("UPDATE UYEKART SET AKTIF = 'A' WHERE UYEBITIS >= ?", {today}, nullptr, &done.activated,
                  &error) ||
        !m_db.run("UPDATE UYEKART SET AKTIF = 'P' WHERE UYEBITIS < ?", {today}, nullptr, &done.passivated,
                  &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return false;
    }
    if (!scope.commit()) {
        m_lastError = TMiravaDB::errorText(scope.error());
        return false;
    }
    // `result` is written only after the commit, so a failure leaves the caller's value untouched.
    m_lastError.clear();
    if (result)
        *result = done;
    return true;
}

} // namespace mirava
