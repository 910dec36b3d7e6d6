/*
 * Turns a desk's entry, exit or card-read request into at most one write on the visit table,
 * inside a transaction opened before anything is read. record() takes the contract row's lock
 * through lockedTile(), reads the member, turns a card read into an entry or an exit from the
 * tile's state under that lock, and hands off to enter() or leave(). Only an Entered or Left
 * outcome commits the scope; a refusal, a repeat or a failure returns without committing. Database
 * errors travel as a non-empty failure string beside an empty optional, which is how a missing row
 * is told apart from a failed read.
 */
#include "entry/VisitRecorder.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "entry/EntryDesk.h"

#include <QSqlError>

namespace mirava {

VisitRecorder::VisitRecorder(TMiravaDB& db) : m_db(db) {}

VisitOutcome VisitRecorder::failed(const QString& reason) const {
    return {VisitOutcome::Failed, reason, 0};
}

VisitOutcome VisitRecorder::record(const VisitRequest& request) {
    // The scope must be active before any read, so the tile, the member and the write all belong
    // to the same transaction.
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return failed(TMiravaDB::errorText(scope.error()));
    QString failure;
    const auto tile = lockedTile(request, failure);
    // An empty tile with a failure text is a database error; an empty tile with no text only means
    // there is nothing to act on.
    if (!tile && !failure.isEmpty())
        return failed(failure);
    if (!tile) {
        // An open visit without a contract that is no longer found was closed by another desk.
        const bool closedVisit = request.contractId == 0 && request.action != VisitRequest::Enter;
        return {VisitOutcome::Refused, closedVisit ? alreadyLeftText() : noContractText(), 0};
    }
    EntryDesk desk(m_db);
    const auto member = desk.member(request.memberId, request.now.date());
    // The member is read for the request's day; no member and no error is refused like a missing
    // contract, while no member with an error fails.
    if (!member)
        return desk.lastError().isEmpty() ? VisitOutcome{VisitOutcome::Refused, noContractText(), 0}
                                          : failed(desk.lastError());
    VisitRequest::Action action = request.action;
    if (action == VisitRequest::CardRead) {
        // Example: with repeatSeconds 5, a read at 10:00:03 after a passage at 10:00:00 gives |3|
        // < 5 and returns Repeated; a read at 10:00:05 goes on to enter or leave.
        if (request.repeatSeconds > 0) {
            const auto last = lastPassage(*tile, failure);
            if (!failure.isEmpty())
                return failed(failure);
            // Desks' clocks differ a little: a passage "later" than this read is as recent.
            if (last && qAbs(last->secsTo(request.now)) < request.repeatSeconds)
                return {VisitOutcome::Repeated, QString(), 0};
        }
        // Decided only here, from the tile read under the lock, so when two desks read the same
        // card the second one sees the visit the first one wrote.
        action = tile->inside() ? VisitRequest::Leave : VisitRequest::Enter;
    }
    VisitOutcome outcome =
        action == VisitRequest::Enter ? enter(request, *tile, *member) : leave(request, *tile, *member);
    // A failed commit turns a written entry or exit into Failed; outcomes that wrote nothing skip
    // the commit.
    if (outcome.recorded() && !scope.commit())
        return failed(TMiravaDB::errorText(scope.error()));
    return outcome;
}

// For a contract, the lock statement runs first and the tile is read only when the contract row
// exists; a missing row gives an empty tile with no failure, which record() reports as no
// contract.
std::optional<EntryTile> VisitRecorder::lockedTile(const VisitRequest& request, QString& failure) {
    EntryDesk desk(m_db);
    std::optional<EntryTile> tile;
    if (request.contractId == 0) {
        // Nothing but the exit is written on an open visit without a contract, and that statement
        // itself only closes a visit still open.
        tile = desk.openVisitTile(request.memberId, request.visitId);
    } else {
        // The contract's row is the lock every desk takes before it reads the visits of the contract;
        // the embedded engine's immediate transaction already serialises all writers.
        QueryResult locked;
        QSqlError error;
        if (!m_db.run("SELECT UUYELIKID FROM KRUYEUYELIK WHERE UUYELIKID = ?" +
                          m_db.dialect().lockRowsClause(),
                      {request.contractId}, &locked, nullptr, &error)) {
            failure = TMiravaDB::errorText(error);
            return std::nullopt;
        }
        if (!locked.isEmpty())
            tile = desk.tile(request.memberId, request.contractId, request.now);
    }
    // EntryDesk's last error becomes the failure, so an empty tile with an empty failure means not
    // found.
    failure = desk.lastError();
    return tile;
}

std::optional<QDateTime> VisitRecorder::lastPassage(const EntryTile& tile, QString& failure) {
    QueryResult rows;
    QSqlError error;
    // Only the newest visit by id for this member and contract is read.
    if (!m_db.run("SELECT TARIH, SAAT, CIKISSAAT FROM UYEGELIS WHERE UYEID = ? AND UUYELIKID = ? "
                  "ORDER BY UYEGELISID DESC" +
                      m_db.dialect().limitClause(1),
                  {tile.memberId, tile.contractId}, &rows, nullptr, &error)) {
        failure = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    if (rows.isEmpty())
        return std::nullopt;
    // The newest visit's exit when it has one, else its entry: the day of TARIH at the time of SAAT.
    if (!rows.value(0, "CIKISSAAT").isNull())
        return QueryResult::toDateTime(rows.value(0, "CIKISSAAT"));
    // SAAT is converted as a date-time, but only its time of day is used.
    return QDateTime(QueryResult::toDate(rows.value(0, "TARIH")),
                     QueryResult::toDateTime(rows.value(0, "SAAT")).time());
}

VisitOutcome VisitRecorder::enter(const VisitRequest& request, const EntryTile& tile,
                                  const EntryMember& member) {
    // The refusal carries the id of the visit that is already open.
    if (tile.inside())
        return {VisitOutcome::Refused, alreadyInsideText(), tile.openVisitId};
    const QString key = request.keyNumber.trimmed();
    // The size is measured after trimming, so surrounding spaces never count toward the 15
    // characters.
    if (key.size() > kKeyNumberSize)
        return {VisitOutcome::Refused, keyTooLongText(), 0};
    // A non-empty text from the tile's rules for this time of day is passed on as the refusal.
    const QString refusal = tile.entryRefusal(request.now.time());
    if (!refusal.isEmpty())
        return {VisitOutcome::Refused, refusal, 0};
    QueryResult inserted;
    QSqlError error;
    // Name, card number and both debts are copied onto the visit row as they stand now; the
    // returning clause yields the new id.
    if (!m_db.run(
            "INSERT INTO UYEGELIS (TIP, UYEID, ADISOYADI, KARTNO, TARIH, SAAT, MESAJ, ANAHTARNO, UUYELIKID, "
            "TOPLAMBORCU, EXTRABORCU) VALUES ('GIRIS', ?, ?, ?, ?, ?, '', ?, ?, ?, ?)" +
                m_db.dialect().returning(QStringLiteral("UYEGELISID")),
            {tile.memberId, member.fullName(), member.cardNumber, request.now.date(), request.now, key,
             tile.contractId, member.debt, member.extraDebt},
            &inserted, nullptr, &error))
        return failed(TMiravaDB::errorText(error));
    // If the dialect returns no row, the visit still counts as Entered, with id 0.
    return {VisitOutcome::Entered, QString(), inserted.isEmpty() ? 0 : inserted.value(0, 0).toInt()};
}

VisitOutcome VisitRecorder::leave(const VisitRequest& request, const EntryTile& tile,
                                  const EntryMember& member) {
    if (!tile.inside())
        return {VisitOutcome::Refused, alreadyLeftText(), 0};
    int affected = 0;
    QSqlError error;
    // CIKISSAAT IS NULL in the WHERE clause lets only one update close the visit; a second one
    // matches no row.
    if (!m_db.run("UPDATE UYEGELIS SET CIKISSAAT = ?, TOPLAMBORCU = ?, EXTRABORCU = ? "
                  "WHERE UYEGELISID = ? AND CIKISSAAT IS NULL",
                  {request.now, member.debt, member.extraDebt, tile.openVisitId}, nullptr, &affected, &error))
        return failed(TMiravaDB::errorText(error));
    // Zero affected rows means the visit was closed in the meantime, which is refused as already
    // left, not treated as an error.
    if (affected != 1)
        return {VisitOutcome::Refused, alreadyLeftText(), 0};
    return {VisitOutcome::Left, QString(), tile.openVisitId};
}

} // namespace mirava
