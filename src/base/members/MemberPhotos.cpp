/*
 * Reads and writes a member's first UYEFOTO row. Both routines use firstPhotoSql with one
 * ordering: it fetches HFOTO for display, or FOTOID to decide between update and insert.
 * memberExists checks UYEKART and can lock the row, and storeFirstPhoto takes that lock inside a
 * transaction before looking for the photo. failed records the error and reports it through the
 * connection's DataEnvironment when there is one; success clears the error. An unsaved member is
 * refused by throwing, never by returning false.
 */
#include "members/MemberPhotos.h"

#include "data/DataEnvironment.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"

namespace mirava {

namespace {
// Rows written without a number come after every numbered one, on both engines.
QString firstPhotoSql(const SqlDialect& d, const QString& columns) {
    return "SELECT " + columns +
           " FROM UYEFOTO WHERE UYEID = ? ORDER BY CASE WHEN FOTONO IS NULL THEN 1 ELSE 0 END, FOTONO, "
           "FOTOID" +
           d.limitClause(1);
}
} // namespace

MemberPhotos::MemberPhotos(TMiravaDB& db) : m_db(db) {}

QString MemberPhotos::unsavedMemberText() {
    return QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız");
}

// It always returns false, so callers can end with return failed(...).
bool MemberPhotos::failed(const QString& text) {
    m_lastError = text;
    if (DataEnvironment* environment = m_db.environment())
        environment->ReportError(text);
    return false;
}

QByteArray MemberPhotos::firstPhoto(int uyeid) {
    QueryResult rows;
    QSqlError error;
    // After a failed read the empty result looks like a member without photos; only lastError()
    // tells the two apart.
    if (!m_db.run(firstPhotoSql(m_db.dialect(), QStringLiteral("HFOTO")), {uyeid}, &rows, nullptr, &error)) {
        failed(TMiravaDB::errorText(error));
        return {};
    }
    m_lastError.clear();
    return rows.isEmpty() ? QByteArray() : rows.value(0, 0).toByteArray();
}

bool MemberPhotos::memberExists(int uyeid, bool lock, bool& exists) {
    QueryResult rows;
    QSqlError error;
    const QString sql =
        "SELECT UYEID FROM UYEKART WHERE UYEID = ?" + (lock ? m_db.dialect().lockRowsClause() : QString());
    if (!m_db.run(sql, {uyeid}, &rows, nullptr, &error))
        return failed(TMiravaDB::errorText(error));
    exists = !rows.isEmpty();
    return true;
}

bool MemberPhotos::requireSavedMember(int uyeid) {
    bool exists = false;
    // A number of zero or less skips the query and leaves exists false, so it throws the unsaved
    // text.
    if (uyeid > 0 && !memberExists(uyeid, false, exists))
        return false;
    if (!exists)
        throw MiravaError(unsavedMemberText());
    return true;
}

bool MemberPhotos::storeFirstPhoto(int uyeid, const QByteArray& picture) {
    if (uyeid <= 0)
        throw MiravaError(unsavedMemberText());
    // The lock, the look-up and the write all run inside this scope, and only commit() at the end
    // completes them.
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return failed(TMiravaDB::errorText(scope.error()));
    // The member's row is the lock every desk storing this member's photo takes first: the second
    // desk then finds the row the first one inserted and replaces its picture.
    bool exists = false;
    if (!memberExists(uyeid, true, exists))
        return false;
    if (!exists)
        throw MiravaError(unsavedMemberText());
    QueryResult rows;
    QSqlError error;
    // The ordering matches firstPhoto's, so the row updated here is the one firstPhoto shows.
    if (!m_db.run(firstPhotoSql(m_db.dialect(), QStringLiteral("FOTOID")), {uyeid}, &rows, nullptr, &error))
        return failed(TMiravaDB::errorText(error));
    // No photo yet gives a new row numbered 1; otherwise the first row's picture is replaced by
    // its FOTOID.
    const bool written = rows.isEmpty()
                             ? m_db.run("INSERT INTO UYEFOTO (UYEID, FOTONO, HFOTO) VALUES (?, 1, ?)",
                                        {uyeid, picture}, nullptr, nullptr, &error)
                             : m_db.run("UPDATE UYEFOTO SET HFOTO = ? WHERE FOTOID = ?",
                                        {picture, rows.value(0, 0)}, nullptr, nullptr, &error);
    if (!written)
        return failed(TMiravaDB::errorText(error));
    if (!scope.commit())
        return failed(TMiravaDB::errorText(scope.error()));
    m_lastError.clear();
    return true;
}

} // namespace mirava
