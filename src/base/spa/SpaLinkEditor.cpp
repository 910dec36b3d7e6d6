/*
 * Edits the link tables that pair spa resources. choose checks a pair and fixes the three table
 * names that every later call formats into its SQL. Each query and change refuses to run until a
 * pair has been chosen. create and remove each handle all their rows in one transaction;
 * setSuitable writes a single row.
 */
#include "spa/SpaLinkEditor.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"

#include <QSqlError>

namespace mirava {

SpaLinkEditor::SpaLinkEditor(TMiravaDB& db) : m_db(db) {}

// Both names must be in their lists, and the built name must be one of the six. MEKAN with HIZMET
// gives KRMEKANHIZMET. HIZMET with MEKAN would give KRHIZMETMEKAN, which is not listed, so the
// result is empty.
QString SpaLinkEditor::linkTable(const QString& first, const QString& second) {
    static const QStringList links{"KRHIZMETGOREVLI", "KRHIZMETALET", "KRMEKANHIZMET",
                                   "KRMEKANGOREVLI",  "KRMEKANALET",  "KRALETGOREVLI"};
    if (!firstTables().contains(first) || !secondTables().contains(second))
        return QString();
    const QString table = "KR" + first + second;
    return links.contains(table) ? table : QString();
}

void SpaLinkEditor::choose(const QString& first, const QString& second) {
    if (second.isEmpty())
        throw MiravaError(chooseSecondText());
    const QString table = linkTable(first, second);
    if (table.isEmpty())
        throw MiravaError(noSuchLinkText());
    // The members change only after both checks pass, so a refused choice keeps the previous pair.
    m_first = first;
    m_second = second;
    m_link = table;
}

void SpaLinkEditor::exec(const QString& sql, const QVariantList& params) {
    QSqlError error;
    if (!m_db.run(sql, params, nullptr, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
}

QVector<SpaLinkEditor::Row> SpaLinkEditor::rows(const QString& sql, const QVariantList& params) {
    if (m_link.isEmpty())
        throw MiravaError(chooseSecondText());
    QueryResult result;
    QSqlError error;
    if (!m_db.run(sql, params, &result, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    QVector<Row> found;
    for (int r = 0; r < result.rowCount(); ++r)
        found.append({result.value(r, 0).toInt(), result.value(r, 1).toString()});
    return found;
}

QVector<SpaLinkEditor::Row> SpaLinkEditor::firstRows() {
    // Table 1 rows are read only after a pair is chosen, because rows() refuses while m_link is
    // empty.
    return rows(QStringLiteral("SELECT %1ID, %1ADI FROM KR%1 ORDER BY %1ID").arg(m_first), {});
}

QVector<SpaLinkEditor::Row> SpaLinkEditor::unlinked(int firstId) {
    return rows(
        QStringLiteral("SELECT T.%1ID, T.%1ADI FROM KR%1 T WHERE T.%1ID NOT IN (SELECT L.%1ID FROM %3 L "
                       "WHERE L.%2ID = ? AND L.%1ID IS NOT NULL) ORDER BY T.%1ID")
            .arg(m_second, m_first, m_link),
        {firstId});
}

QVector<SpaLinkEditor::Link> SpaLinkEditor::linked(int firstId) {
    if (m_link.isEmpty())
        throw MiravaError(chooseSecondText());
    QueryResult result;
    QSqlError error;
    if (!m_db.run(
            QStringLiteral("SELECT L.RECID, L.%1ID, T.%1ADI, L.UYGUN FROM %3 L LEFT JOIN KR%1 T ON T.%1ID = "
                           "L.%1ID WHERE L.%2ID = ? ORDER BY L.RECID")
                .arg(m_second, m_first, m_link),
            {firstId}, &result, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    QVector<Link> links;
    for (int r = 0; r < result.rowCount(); ++r)
        links.append({result.value(r, 0).toInt(), result.value(r, 1).toInt(), result.value(r, 2).toString(),
                      result.value(r, 3).toInt() != 0});
    return links;
}

void SpaLinkEditor::create(int firstId, const QVector<int>& secondIds) {
    if (m_link.isEmpty())
        throw MiravaError(chooseSecondText());
    TransactionScope scope(m_db);
    if (!scope.isActive())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    for (int id : secondIds) {
        exec(QStringLiteral(
                 "INSERT INTO %3 (%2ID, %1ID, UYGUN) SELECT ?, ?, 1 WHERE NOT EXISTS (SELECT 1 FROM %3 "
                 "WHERE %2ID = ? AND %1ID = ?)")
                 .arg(m_second, m_first, m_link),
             {firstId, id, firstId, id});
    }
    if (!scope.commit())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
}

void SpaLinkEditor::remove(const QVector<int>& recIds) {
    if (m_link.isEmpty())
        throw MiravaError(chooseSecondText());
    TransactionScope scope(m_db);
    if (!scope.isActive())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    for (int id : recIds)
        exec("DELETE FROM " + m_link + " WHERE RECID = ?", {id});
    if (!scope.commit())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
}

void SpaLinkEditor::setSuitable(int recId, bool suitable) {
    if (m_link.isEmpty())
        throw MiravaError(chooseSecondText());
    exec("UPDATE " + m_link + " SET UYGUN = ? WHERE RECID = ?", {suitable ? 1 : 0, recId});
}

} // namespace mirava
