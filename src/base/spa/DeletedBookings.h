#pragma once

#include "data/QueryResult.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// "Silinen Rezervasyonlar": the deletion log of the agenda as the desk reads it, newest first, for a
// range of days and, on a busy desk, only the entries whose guest, card, reason or user contains
// the typed text (Turkish letters folded as the member search folds them).
class DeletedBookings {
public:
    struct Column {
        QString field;
        QString caption;
    };

    explicit DeletedBookings(TMiravaDB& db) : m_db(db) {}

    // The shown columns in their order; the rows of load() have exactly these fields.
    static const QVector<Column>& columns();
    // Entries logged from `from` to `to` (both days included; an invalid day leaves that side open).
    // A database that cannot be read raises its message.
    QueryResult load(const QDate& from, const QDate& to, const QString& search = {});

private:
    TMiravaDB& m_db;
};

} // namespace mirava
