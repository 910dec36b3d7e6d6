/*
 * Builds the state menu of an entry and applies a chosen state to several entries in one
 * transaction, reading each row with the dialect's row-lock clause before checking it. apply
 * returns an empty string on success, otherwise the message of the first entry that stops it,
 * before the commit.
 */
#include "spa/AgendaStatus.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "spa/EntryLook.h"

#include <QSqlError>

namespace mirava {

AgendaStatus::AgendaStatus(TMiravaDB& db) : m_db(db) {}

QVector<AgendaStatus::Item> AgendaStatus::menu(int state) {
    QVector<Item> items;
    for (int s = 0; s <= 4; ++s) {
        Item item;
        item.state = s;
        // The last item reads "Başladı/Bitti" except when the entry is already started.
        item.caption = s == 4 && state != 3 ? QStringLiteral("Başladı/Bitti") : EntryLook::stateName(s);
        item.checked = s == state;
        // Started and finished are always offered; earlier states only while the entry is not
        // finished. Example: current state 4 disables states 0 to 2.
        item.enabled = s >= 3 || state < 4;
        items.append(item);
    }
    return items;
}

QString AgendaStatus::apply(const QVector<int>& ids, int state, const QDateTime& now) {
    if (state < 0 || state > 4)
        return QStringLiteral("Geçersiz durum.");
    TransactionScope scope(m_db);
    if (!scope.isActive())
        return TMiravaDB::errorText(scope.error());
    QSqlError error;
    for (int id : ids) {
        QueryResult row;
        if (!m_db.run("SELECT DURUM, OPTIONS FROM AJANDA WHERE ID = ?" + m_db.dialect().lockRowsClause(),
                      {id}, &row, nullptr, &error))
            return TMiravaDB::errorText(error);
        // Deleted rows (state 9 and up) count as missing.
        if (row.isEmpty() || row.value(0, 0).toInt() >= 9)
            return missingText();
        if (row.value(0, 1).toInt() == 2)
            return closedTimeText();
        // A finished entry cannot go back below started; setting 3 or 4 again is allowed.
        if (state < 3 && row.value(0, 0).toInt() == 4)
            return finishedText();
        const bool started = state == 3;
        const QString sql =
            started
                ? QStringLiteral("UPDATE AJANDA SET DURUM = ?, ISLEMTARIH = ?, ISLEMSAAT = ? WHERE ID = ?")
                : QStringLiteral("UPDATE AJANDA SET DURUM = ? WHERE ID = ?");
        const QVariantList params =
            started ? QVariantList{state, now.date().startOfDay(), now, id} : QVariantList{state, id};
        if (!m_db.run(sql, params, nullptr, nullptr, &error))
            return TMiravaDB::errorText(error);
    }
    if (!scope.commit())
        return TMiravaDB::errorText(scope.error());
    // An empty ids list commits nothing and still returns an empty string.
    return QString();
}

} // namespace mirava
