/*
 * Fills the lists of the "Önemli Günler" page. For the chosen list, read picks a WHERE condition,
 * its parameters and an order, then runs them over the member cards left-joined to VWUYEUYELIK. It
 * keeps the error text for lastError. The date it works from is normally the one databaseToday
 * asks the database for.
 */
#include "members/ImportantDays.h"

#include "data/TMiravaDB.h"

namespace mirava {

const QStringList& ImportantDays::captions() {
    static const QStringList list{
        QStringLiteral("Üyeliği Bitenler"), QStringLiteral("Üyeliği Bitmek Üzere Olanlar"),
        QStringLiteral("Bugün Yaş Günü Olanlar"), QStringLiteral("Bugün Evlilik Yıldonümü Olanlar")};
    return list;
}

ImportantDays::ImportantDays(TMiravaDB& db) : m_db(db) {}

QDate ImportantDays::databaseToday() {
    // If the query fails or returns no row, the local clock's date is used instead.
    QueryResult rows;
    if (!m_db.run("SELECT " + m_db.dialect().today(), {}, &rows) || rows.isEmpty())
        return QDate::currentDate();
    return QueryResult::toDateTime(rows.value(0, 0)).date();
}

bool ImportantDays::read(Choice choice, const QDate& today, QueryResult& rows) {
    const SqlDialect& d = m_db.dialect();
    QString condition;
    QString order;
    QVariantList params;
    switch (choice) {
    case Ended:
        // Members for whom the view gives no UYEBITIS, including members with no row in it at all,
        // since the join is a LEFT JOIN.
        condition = QStringLiteral("V.UYEBITIS IS NULL");
        order = QStringLiteral("V.UYEBITIS, U.ADI, U.SOYADI, U.UYEID");
        break;
    case EndingSoon:
        // A half-open week: on 10 March it takes ends from 10 March up to 16 March and leaves 17
        // March out.
        condition = QStringLiteral("V.UYEBITIS >= ? AND V.UYEBITIS < ?");
        params = {today, today.addDays(7)};
        order = QStringLiteral("V.UYEBITIS DESC, U.ADI, U.SOYADI, U.UYEID");
        break;
    case Birthdays:
    case Anniversaries: {
        // Month and day are compared as numbers, so a member born on 29 February appears only in a
        // leap year, on that very day.
        const QString date = choice == Birthdays ? QStringLiteral("U.DTARIHI") : QStringLiteral("U.EVLILIKT");
        condition = d.monthOf(date) + " = ? AND " + d.dayOf(date) + " = ?";
        params = {today.month(), today.day()};
        order = QStringLiteral("U.ADI, U.SOYADI, U.UYEID");
        break;
    }
    }
    const QString sql =
        "SELECT U.UYEID, U.KARTNO, U.ADI, U.SOYADI, U.TEL, U.CEP, U.DTARIHI, U.EVLILIKT, "
        "V.UYEBASLAMA, V.UYEBITIS FROM UYEKART U LEFT JOIN VWUYEUYELIK V ON V.UYEID = U.UYEID "
        "WHERE " +
        condition + " ORDER BY " + order;
    QSqlError error;
    if (m_db.run(sql, params, &rows, nullptr, &error)) {
        // Cleared on success, so lastError never reports an older failure.
        m_lastError.clear();
        return true;
    }
    m_lastError = TMiravaDB::errorText(error);
    return false;
}

} // namespace mirava
