#pragma once

#include "spa/AgendaEntry.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TMiravaDB;

// The planner's entries read from the database in one statement: the live rows starting on the shown
// days with their member, names, local amount and the member's running row count. A database that
// cannot be read raises its message.
class AgendaEntries {
public:
    AgendaEntries(TMiravaDB& db, int rateNumber);

    // Rows whose start lies in [first day 00:00, the day after the last day), ordered by id; without
    // those having a non-zero OPS when `withoutOptional`.
    QVector<AgendaEntry> load(const QDate& firstDay, const QDate& lastDay, bool withoutOptional);
    // The entry again after a screen changed it; nothing when it left the planner (deleted or unscheduled).
    std::optional<AgendaEntry> reload(int id);
    // "Tümünü Seç": the shown entries of the member of the entry `id`; just that one without a member.
    static QVector<int> sameMember(const QVector<AgendaEntry>& shown, int id);

private:
    QVector<AgendaEntry> read(const QString& where, const QVariantList& params);

    TMiravaDB& m_db;
    int m_rateNumber;
};

} // namespace mirava
