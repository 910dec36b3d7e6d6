/*
 * Takes a booking off the planner back to the pending list, and deletes a pending row. Each runs
 * inside its own TransactionScope that commits only after every check and write has succeeded.
 * Both paths lock the row with the dialect's lock clause and check it as stored. They then ask the
 * same refusal method the screen asks before it requests a reason, and only then validate the
 * reason through AgendaDeletion. Any failure returns text and leaves the scope uncommitted.
 */
#include "spa/AgendaUnscheduling.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "spa/AgendaDeletion.h"
#include "users/Rights.h"

#include <QSqlError>

namespace mirava {

namespace {

const QString kUnscheduleRight = QStringLiteral("Spa Rezervasyon Silme Yetkisi");
const QString kServiceDeleteRight = QStringLiteral("Spa Hizmet Silme Yetkisi");

} // namespace

AgendaUnscheduling::AgendaUnscheduling(TFSDM& dm) : m_dm(dm) {}

// States 3 and 4 are refused before the right is looked up, so a user without the right still sees
// the started text for such a row.
QString AgendaUnscheduling::refusal(int durum) {
    if (durum == 3 || durum == 4)
        return startedText();
    if (!Rights(m_dm).HasRight(m_dm.ctx().UserG, kUnscheduleRight, QChar('4')))
        return rightText();
    return QString();
}

QString AgendaUnscheduling::unschedule(int id, const QString& reason) {
    TMiravaDB& db = m_dm.DB();
    TransactionScope scope(db);
    if (!scope.isActive())
        return TMiravaDB::errorText(scope.error());
    QueryResult row;
    QSqlError error;
    // The row is read under the lock clause inside the transaction, so the state checked below is
    // the one the update acts on; START goes through the dialect's identifier quoting.
    if (!db.run("SELECT DURUM, " + db.dialect().quoteIdentifier("START") +
                    ", OPTIONS FROM AJANDA WHERE ID = ?" + db.dialect().lockRowsClause(),
                {id}, &row, nullptr, &error))
        return TMiravaDB::errorText(error);
    // Closed time is deleted, never sent to a member's pending list.
    if (row.isEmpty() || row.value(0, 0).toInt() >= 9 || row.value(0, 1).isNull() ||
        row.value(0, 2).toInt() == 2)
        return missingText();
    // Past the gate the row exists, has a start, has a state below 9 and has an OPTIONS value
    // other than 2; failing any of these reads as missing.
    const int durum = row.value(0, 0).toInt();
    const QString refused = refusal(durum);
    if (!refused.isEmpty())
        return refused;
    // The reason is checked only after the rights, so the refusal order matches what refusal()
    // gave the screen.
    if (!AgendaDeletion::acceptsReason(reason))
        return AgendaDeletion::reasonText();
    // The update and the log insert share the transaction and one error object; if either fails,
    // nothing is committed. The state follows stateAfter, so 3 becomes 0 while 1 stays 1. Clearing
    // START is what deletePending later reads as pending.
    if (!db.run("UPDATE AJANDA SET DURUM = ?, " + db.dialect().quoteIdentifier("START") +
                    " = NULL, FINISH = NULL WHERE ID = ?",
                {stateAfter(durum), id}, nullptr, nullptr, &error) ||
        !db.run("INSERT INTO AJANDA_LOG (AJANDAID, TARIHSAAT, USERID, NEDEN, TUR) VALUES (?, " +
                    db.dialect().now() + ", ?, ?, 0)",
                {id, m_dm.ctx().userId, reason}, nullptr, nullptr, &error))
        return TMiravaDB::errorText(error);
    if (!scope.commit())
        return TMiravaDB::errorText(scope.error());
    return QString();
}

// The service-delete right comes first; a billed row is refused only for users who hold it.
QString AgendaUnscheduling::pendingRefusal(bool billed) {
    if (!Rights(m_dm).HasRight(m_dm.ctx().UserG, kServiceDeleteRight, QChar('4')))
        return serviceRightText();
    return billed ? billedText() : QString();
}

QString AgendaUnscheduling::deletePending(int id, const QString& reason) {
    TMiravaDB& db = m_dm.DB();
    TransactionScope scope(db);
    if (!scope.isActive())
        return TMiravaDB::errorText(scope.error());
    QueryResult row;
    QSqlError error;
    // A non-null START means the row is still on the planner and must go through unschedule
    // instead.
    if (!db.run("SELECT " + db.dialect().quoteIdentifier("START") +
                    ", EVRAKNO, ADSTARIH FROM AJANDA WHERE ID = ?" + db.dialect().lockRowsClause(),
                {id}, &row, nullptr, &error))
        return TMiravaDB::errorText(error);
    if (row.isEmpty())
        return AgendaDeletion::missingText();
    if (!row.value(0, 0).isNull())
        return notPendingText();
    // Billed means a non-blank EVRAKNO or any non-null ADSTARIH; an EVRAKNO of only spaces with a
    // null ADSTARIH counts as not billed.
    const QString refused =
        pendingRefusal(!row.value(0, 1).toString().trimmed().isEmpty() || !row.value(0, 2).isNull());
    if (!refused.isEmpty())
        return refused;
    // The deletion runs on the same db inside this scope; a non-empty result returns before
    // commit.
    const QString deleted = AgendaDeletion(db).SP_AJANDA_DELETE(id, m_dm.ctx().userId, reason);
    if (!deleted.isEmpty())
        return deleted;
    if (!scope.commit())
        return TMiravaDB::errorText(scope.error());
    return QString();
}

} // namespace mirava
