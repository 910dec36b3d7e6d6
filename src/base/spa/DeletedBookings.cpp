/*
 * Reads the agenda's deletion log from VW_SPA_SILINEN_REZ, newest first, with optional day bounds
 * and a folded text search. columns() fixes both the selected fields and their captions, so the
 * screen and load() list the same fields in the same order. load() builds the WHERE clause and its
 * parameter list together, adding one value for each placeholder.
 */
#include "spa/DeletedBookings.h"

#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "members/MemberSearch.h"

#include <QSqlError>
#include <QStringList>

namespace mirava {

const QVector<DeletedBookings::Column>& DeletedBookings::columns() {
    static const QVector<Column> shown{{QStringLiteral("TARIHSAAT"), QStringLiteral("Silinme Zamanı")},
                                       {QStringLiteral("NEDEN"), QStringLiteral("Neden")},
                                       {QStringLiteral("SILEN"), QStringLiteral("Silen Kullanıcı")},
                                       {QStringLiteral("ADISOYADI"), QStringLiteral("Misafir Adı Soyadı")},
                                       {QStringLiteral("ODA_KARTNO"), QStringLiteral("Kart/Oda No")},
                                       {QStringLiteral("DURUM"), QStringLiteral("Son Durum")},
                                       {QStringLiteral("TUR"), QStringLiteral("Tür")}};
    return shown;
}

QueryResult DeletedBookings::load(const QDate& from, const QDate& to, const QString& search) {
    const SqlDialect& d = m_db.dialect();
    QStringList fields;
    for (const Column& column : columns())
        fields.append(column.field);
    // Starting from 1 = 1 lets each filter be appended with AND, whether or not another filter
    // came first.
    QString where = QStringLiteral(" WHERE 1 = 1");
    QVariantList params;
    if (from.isValid()) {
        where += QStringLiteral(" AND TARIHSAAT >= ?");
        params.append(from.startOfDay());
    }
    if (to.isValid()) {
        where += QStringLiteral(" AND TARIHSAAT < ?");
        // The end bound is exclusive at the next day's midnight, so when `to` is day D, everything
        // logged up to just before D+1 00:00 is kept.
        params.append(to.addDays(1).startOfDay());
    }
    const QString key = MemberSearch::key(search);
    if (!key.isEmpty()) {
        QStringList matches;
        // The same pattern is appended once per column because each LIKE has its own placeholder.
        // An empty key adds no condition at all.
        for (const char* searched : {"ADISOYADI", "ODA_KARTNO", "NEDEN", "SILEN"}) {
            matches.append(d.asciiUpper(QString::fromLatin1(searched)) + " LIKE ?" +
                           MemberSearch::likeEscape());
            params.append(MemberSearch::pattern(key));
        }
        where += " AND (" + matches.join(QStringLiteral(" OR ")) + ')';
    }
    // Two deletions within one second keep the order they were logged in.
    const QString sql = "SELECT " + fields.join(QStringLiteral(", ")) + " FROM VW_SPA_SILINEN_REZ" + where +
                        " ORDER BY TARIHSAAT DESC, ID DESC";
    QueryResult rows;
    QSqlError error;
    // A failed read raises the database's message instead of returning partial rows.
    if (!m_db.run(sql, params, &rows, nullptr, &error))
        throw MiravaError(TMiravaDB::errorText(error));
    return rows;
}

} // namespace mirava
