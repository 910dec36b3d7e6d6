/*
 * Counts a member's entry rows over an inclusive range of days with one query, then turns the
 * count and the day span into a frequency text formatted with the Turkish locale. compute runs the
 * count first and then passes its result, with days(), to text().
 */
#include "members/VisitFrequency.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"

#include <QLocale>

namespace mirava {

int VisitFrequency::days(const QDate& first, const QDate& last) {
    const qint64 span = first.daysTo(last) + 1;
    // The span is zero only when last is the day before first, so that case cannot reach text as
    // zero days.
    return span == 0 ? 1 : int(span);
}

QString VisitFrequency::text(int entries, int days) {
    if (entries == 0)
        return QStringLiteral("Geçersiz");
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // Example: 30 days and 10 entries give a ratio of 3, shown as "3,00 Günde Bir"; 10 days and 20
    // entries give 0.5, so 1/0.5 is shown as "Günde 2,00 Defa".
    const double ratio = double(days) / entries;
    if (ratio >= 1)
        return turkish.toString(ratio, 'f', 2) + " Günde Bir";
    return "Günde " + turkish.toString(1.0 / ratio, 'f', 2) + " Defa";
}

VisitFrequency::VisitFrequency(TMiravaDB& db) : m_db(db) {}

VisitFrequency::Figure VisitFrequency::compute(int memberId, const QDate& first, const QDate& last) {
    QueryResult rows;
    // The upper bound is midnight after `last`, so an entry at any time on the last day still
    // counts.
    if (!m_db.run(
            "SELECT COUNT(*) FROM UYEGELIS WHERE UYEID = ? AND TIP = 'GIRIS' AND TARIH >= ? AND TARIH < ?",
            {memberId, first.startOfDay(), last.addDays(1).startOfDay()}, &rows))
        throw MiravaError(m_db.lastError());
    Figure figure;
    figure.entries = rows.value(0, 0).toInt();
    figure.text = text(figure.entries, days(first, last));
    return figure;
}

} // namespace mirava
