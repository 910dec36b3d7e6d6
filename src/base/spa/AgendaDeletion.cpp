/*
 * Marks an agenda row deleted and logs who, when and why in one transaction. Failures come back as
 * text rather than exceptions, so the caller can show them.
 */
#include "spa/AgendaDeletion.h"

#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"

#include <QSqlError>

namespace mirava {

AgendaDeletion::AgendaDeletion(TMiravaDB& db) : m_db(db) {}

bool AgendaDeletion::acceptsReason(const QString& reason) {
    // The trimmed length must reach 5, but the cap applies to the untrimmed text, so surrounding
    // spaces count toward the 250.
    return reason.trimmed().size() >= 5 && reason.size() <= kReasonSize;
}

QString AgendaDeletion::SP_AJANDA_DELETE(int ajandaId, int userId, const QString& reason) {
    if (!acceptsReason(reason))
        return reasonText();
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return TMiravaDB::errorText(scope.error());
    int affected = 0;
    QSqlError error;
    // The guard on DURUM below 9 makes a second delete of the same row affect nothing. It is then
    // reported as missing instead of being logged twice.
    if (!m_db.run("UPDATE AJANDA SET DURUM = 9 WHERE ID = ? AND COALESCE(DURUM, 0) < 9", {ajandaId}, nullptr,
                  &affected, &error))
        return TMiravaDB::errorText(error);
    if (affected != 1)
        return missingText();
    // The time of deletion comes from the database's own current-time expression, not the client
    // clock.
    if (!m_db.run("INSERT INTO AJANDA_LOG (AJANDAID, TARIHSAAT, USERID, NEDEN, TUR) VALUES (?, " +
                      m_db.dialect().now() + ", ?, ?, 0)",
                  {ajandaId, userId, reason}, nullptr, nullptr, &error))
        return TMiravaDB::errorText(error);
    if (!scope.commit())
        return TMiravaDB::errorText(scope.error());
    return QString();
}

} // namespace mirava
