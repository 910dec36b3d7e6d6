/*
 * Lists the candidate services, rooms, staff or equipment for a booking row from one generic query
 * built by pick. Each public call hands pick a static Table naming the resource table, its
 * closures table, the agenda column that marks it as taken, and three link tables to the row's
 * other resources. pick first reads the linked, untaken candidates, then the closures touching the
 * range, and finally drops closed candidates and, when the working-hours filter is on, those not
 * working at the start. On a database failure it stores the message for lastError() and returns
 * nothing, so an empty list always means no candidate fits.
 */
#include "spa/FreeResourcePicker.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "spa/AgendaRanges.h"

#include <QSet>
#include <QSqlError>

namespace mirava {

// A link of the candidate to a resource the row has: the link table, its column of the candidate and
// its column of the row's resource.
struct FreeResourcePickerLink {
    // The table joining the candidate to a resource the row may already have.
    const char* table;
    const char* candidateColumn;
    const char* rowColumn;
    // Which id of the Row this link constrains; 0 there means the link adds no condition.
    int FreeResourcePicker::Row::*rowId;
};

struct FreeResourcePicker::Table {
    const char* table;
    const char* idColumn;
    const char* nameColumn;
    const char* closures;
    // Only pick's taken check reads this; an empty text skips that check.
    const char* agendaColumn; // empty for services, which are never taken
    FreeResourcePickerLink links[3];
};

namespace {

using PickerRow = FreeResourcePicker::Row;

// Builds a moment from a date column and a separate time column, falling back to `missing` when
// the time is null or unreadable, so an open-ended closure day still gets a boundary.
QDateTime pickerMoment(const QVariant& day, const QVariant& time, const QTime& missing) {
    const QDate date = QueryResult::toDate(day);
    const QDateTime clock = QueryResult::toDateTime(time);
    return QDateTime(date, time.isNull() || !clock.isValid() ? missing : clock.time());
}

} // namespace

FreeResourcePicker::FreeResourcePicker(TMiravaDB& db, const SpaSettings& settings)
    : m_db(db), m_settings(settings) {}

int FreeResourcePicker::dayNumber(const QDate& day) {
    // Qt counts Monday 1 to Sunday 7. The shift turns Sunday (7) into 7 % 7 + 1 = 1, Monday (1)
    // into 2 and Saturday (6) into 7.
    return day.dayOfWeek() % 7 + 1;
}

std::optional<QVector<FreeResourcePicker::Choice>> FreeResourcePicker::pick(const Table& t, const Row& row) {
    const SqlDialect& d = m_db.dialect();
    const QString id = QString::fromLatin1(t.idColumn);
    QString sql =
        QStringLiteral("SELECT R.%1, R.%2, R.AKTIF, R.TGUNU, R.ASAAT, R.KSAAT FROM %3 R WHERE 1 = 1")
            .arg(id, QString::fromLatin1(t.nameColumn), QString::fromLatin1(t.table));
    QVariantList params;
    // One IN subquery is added per link whose row id is set. For example, a row with only staffId
    // 4 gains a single condition and a single parameter, 4.
    for (const FreeResourcePickerLink& link : t.links) {
        const int linkedTo = row.*link.rowId;
        if (linkedTo == 0)
            continue;
        sql += QStringLiteral(" AND R.%1 IN (SELECT L.%2 FROM %3 L WHERE L.%4 = ?)")
                   .arg(id, QString::fromLatin1(link.candidateColumn), QString::fromLatin1(link.table),
                        QString::fromLatin1(link.rowColumn));
        params << linkedTo;
    }
    // Without both ends of the range there is nothing to overlap, so neither the taken check nor
    // the closures are applied.
    const bool timed = row.start.isValid() && row.finish.isValid();
    if (timed && *t.agendaColumn) {
        const QString column = QString::fromLatin1(t.agendaColumn);
        // Staff are stored in two agenda columns, so a staff member counts as taken when the
        // overlapping row names them in either one.
        const QString owner = column == QLatin1String("GOREVLIID")
                                  ? QStringLiteral("(A.GOREVLIID = R.%1 OR A.GOREVLIID2 = R.%1)").arg(id)
                                  : QStringLiteral("A.%1 = R.%2").arg(column, id);
        sql += " AND NOT EXISTS (SELECT 1 FROM AJANDA A WHERE " + AgendaRanges::overlapCondition(d, "A") +
               " AND " + owner + ")";
        // These are appended after the link ids because the overlap condition's text follows the
        // link subqueries, and the bound values must keep the placeholders' order.
        params << row.id << row.finish << row.start;
    }
    sql += " ORDER BY R." + QString::fromLatin1(t.nameColumn) + ", R." + id;
    QueryResult candidates;
    QSqlError error;
    if (!m_db.run(sql, params, &candidates, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    // Closures are stored as a first and a last day with hours apart: read those touching the days of
    // the range and compare the exact moments here.
    QSet<int> closed;
    if (timed) {
        QueryResult periods;
        // Closures are pre-filtered by day only. A closure must begin on or before the finish and
        // end on or after the start's midnight; the exact hours are compared in the loop below.
        if (!m_db.run(QStringLiteral("SELECT %1, BTARIH, BSAAT, STARIH, SSAAT FROM %2 WHERE BTARIH <= ? AND "
                                     "STARIH >= ?")
                          .arg(id, QString::fromLatin1(t.closures)),
                      {row.finish, row.start.date().startOfDay()}, &periods, nullptr, &error)) {
            m_lastError = TMiravaDB::errorText(error);
            return std::nullopt;
        }
        for (int p = 0; p < periods.rowCount(); ++p) {
            // A closure without a start hour counts from 00:00 of its first day, and one without
            // an end hour runs to 23:59:59 of its last day.
            const QDateTime begin = pickerMoment(periods.value(p, 1), periods.value(p, 2), QTime(0, 0));
            const QDateTime end = pickerMoment(periods.value(p, 3), periods.value(p, 4), QTime(23, 59, 59));
            // The overlap test is strict, so a closure ending exactly at the row's start does not
            // block the candidate.
            if (end > row.start && begin < row.finish)
                closed.insert(periods.value(p, 0).toInt());
        }
    }
    QVector<Choice> choices;
    for (int r = 0; r < candidates.rowCount(); ++r) {
        const int candidate = candidates.value(r, 0).toInt();
        if (closed.contains(candidate))
            continue;
        // Working hours are judged at the start only, so a service running past closing time still
        // passes.
        if (m_settings.workingHoursFilter && row.start.isValid()) {
            const QVariant active = candidates.value(r, 2);
            const int closedDay = candidates.value(r, 3).toInt();
            const QTime at = row.start.time();
            const QDateTime opens = QueryResult::toDateTime(candidates.value(r, 4));
            const QDateTime closes = QueryResult::toDateTime(candidates.value(r, 5));
            // A null AKTIF counts as active, and a closed day of 0 means none. The bounds are
            // strict: with opening at 09:00, a 09:00 start is rejected and 09:01 passes.
            const bool works = (active.isNull() || active.toInt() != 0) &&
                               (closedDay == 0 || closedDay != dayNumber(row.start.date())) &&
                               opens.isValid() && opens.time() < at && closes.isValid() && closes.time() > at;
            if (!works)
                continue;
        }
        choices.append({candidate, candidates.value(r, 1).toString()});
    }
    return choices;
}

std::optional<QVector<FreeResourcePicker::Choice>> FreeResourcePicker::services(const Row& row) {
    // Built once on first call. Its empty agenda column means services are never excluded as
    // taken.
    static const Table t{"KRHIZMET",
                         "HIZMETID",
                         "HIZMETADI",
                         "KRHIZMETOFF",
                         "",
                         {{"KRMEKANHIZMET", "HIZMETID", "MEKANID", &Row::roomId},
                          {"KRHIZMETGOREVLI", "HIZMETID", "GOREVLIID", &Row::staffId},
                          {"KRHIZMETALET", "HIZMETID", "ALETID", &Row::equipmentId}}};
    return pick(t, row);
}

std::optional<QVector<FreeResourcePicker::Choice>> FreeResourcePicker::rooms(const Row& row) {
    static const Table t{"KRMEKAN",
                         "MEKANID",
                         "MEKANADI",
                         "KRMEKANOFF",
                         "MEKANID",
                         {{"KRMEKANHIZMET", "MEKANID", "HIZMETID", &Row::serviceId},
                          {"KRMEKANGOREVLI", "MEKANID", "GOREVLIID", &Row::staffId},
                          {"KRMEKANALET", "MEKANID", "ALETID", &Row::equipmentId}}};
    return pick(t, row);
}

std::optional<QVector<FreeResourcePicker::Choice>> FreeResourcePicker::staff(const Row& row) {
    static const Table t{"KRGOREVLI",
                         "GOREVLIID",
                         "GOREVLIADI",
                         "KRGRVLOFF",
                         "GOREVLIID",
                         {{"KRMEKANGOREVLI", "GOREVLIID", "MEKANID", &Row::roomId},
                          {"KRHIZMETGOREVLI", "GOREVLIID", "HIZMETID", &Row::serviceId},
                          {"KRALETGOREVLI", "GOREVLIID", "ALETID", &Row::equipmentId}}};
    return pick(t, row);
}

std::optional<QVector<FreeResourcePicker::Choice>> FreeResourcePicker::equipment(const Row& row) {
    static const Table t{"KRALET",
                         "ALETID",
                         "ALETADI",
                         "KRALETOFF",
                         "ALETID",
                         {{"KRMEKANALET", "ALETID", "MEKANID", &Row::roomId},
                          {"KRALETGOREVLI", "ALETID", "GOREVLIID", &Row::staffId},
                          {"KRHIZMETALET", "ALETID", "HIZMETID", &Row::serviceId}}};
    return pick(t, row);
}

} // namespace mirava
