/*
 * Writes closed-time rows into AJANDA, changes their kind and deletes them, raising MiravaError
 * for every refusal and database failure. add() takes a new id from the AJANDA counter and inserts
 * a row with TYPE 0 and OPTIONS 2. setKind() and remove() match only rows with OPTIONS 2, so they
 * never touch a booking.
 */
#include "spa/ClosedTime.h"

#include "data/Counters.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "spa/BookingCaption.h"
#include "spa/ResourcesId.h"

#include <QSqlError>

namespace mirava {

namespace {

// An empty text is stored as NULL.
QVariant closedTimeText(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Only the column matching the resource's kind receives the id; the other two are written as NULL.
QVariant closedTimeId(bool used, int id) {
    return used ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

ClosedTime::ClosedTime(TMiravaDB& db) : m_db(db) {}

int ClosedTime::add(const AgendaResource& resource, const QDateTime& start, const QDateTime& finish,
                    const QString& caption, const QString& kind) {
    // A resource id of 0 means nothing was chosen.
    if (resource.id == 0)
        throw MiravaError(resourceText());
    if (!start.isValid() || !finish.isValid() || finish <= start)
        throw MiravaError(rangeText());
    Counters counters(m_db);
    const std::optional<int> id = counters.SP_SAYAC_BUL("AJANDA");
    if (!id)
        throw MiravaError(counters.lastError());
    const bool staff = resource.kind == AgendaResource::Staff;
    QSqlError error;
    // Before writing, the caption is cut to BookingCaption::kSize characters and the kind to
    // kKindSize (50). RESOURCESID is filled only for staff.
    if (!m_db.run("INSERT INTO AJANDA (ID, TYPE, OPTIONS, " + m_db.dialect().quoteIdentifier("START") +
                      ", FINISH, GOREVLIID, MEKANID, ALETID, RESOURCESID, CAPTION, LOCATION) "
                      "VALUES (?, 0, 2, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {*id, start, finish, closedTimeId(staff, resource.id),
                   closedTimeId(resource.kind == AgendaResource::Room, resource.id),
                   closedTimeId(resource.kind == AgendaResource::Equipment, resource.id),
                   closedTimeText(staff ? ResourcesId::text(resource.id, 0) : QString()),
                   closedTimeText(caption.left(BookingCaption::kSize)), closedTimeText(kind.left(kKindSize))},
                  nullptr, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    return *id;
}

void ClosedTime::setKind(int id, const QString& kind) {
    int affected = 0;
    QSqlError error;
    // Because of OPTIONS = 2, a booking with the same id is not changed and is reported as
    // missing.
    if (!m_db.run("UPDATE AJANDA SET LOCATION = ? WHERE ID = ? AND OPTIONS = 2",
                  {closedTimeText(kind.left(kKindSize)), id}, nullptr, &affected, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    if (affected != 1)
        throw MiravaError(missingText());
}

void ClosedTime::remove(int id) {
    int affected = 0;
    QSqlError error;
    if (!m_db.run("DELETE FROM AJANDA WHERE ID = ? AND OPTIONS = 2", {id}, nullptr, &affected, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    // Any result other than exactly one deleted row raises missingText(), including an id that is
    // not closed time.
    if (affected != 1)
        throw MiravaError(missingText());
}

} // namespace mirava
