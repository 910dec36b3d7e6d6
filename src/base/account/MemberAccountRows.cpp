/*
 * Supplies the member card's account page with its row filter and its columns, and hooks a save
 * rule onto the page's dataset. The rule runs through fixedRate each time a row is posted, asking
 * the member's currency from the callback at that moment. A rate of 1 brings a message asking for
 * the rate to be typed in.
 */
#include "account/MemberAccountRows.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "datamodule/TFSDM.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"

namespace mirava {

MemberAccountRows::MemberAccountRows(TFSDM& dm) : m_dm(dm) {}

QString MemberAccountRows::memberCondition(int memberId) {
    // The IS NULL test keeps rows with no kind, which NOT IN alone would drop, since a null ISLEM
    // makes NOT IN unknown.
    return QStringLiteral("UYEID = %1 AND (ISLEM IS NULL OR ISLEM NOT IN ('Tahakkuk', 'Gelir'))")
        .arg(memberId);
}

QString MemberAccountRows::columns() {
    // With TAHSILAT 100, ETKI is -100 when GERCEK is set and +100 when it is null or 0.
    return QStringLiteral("UYEISLEM.*, CASE WHEN COALESCE(GERCEK, 0) <> 0 THEN -COALESCE(TAHSILAT, 0) "
                          "ELSE COALESCE(TAHSILAT, 0) END AS ETKI");
}

QString MemberAccountRows::missingRateText() {
    return QStringLiteral("Bugüne ait kur bulunamadığından kura 1 yazıldı, lütfen kuru elle giriniz");
}

double MemberAccountRows::fixedRate(const QString& currency, const QDate& day) {
    TMiravaDB& db = m_dm.DB();
    QueryResult rows;
    QSqlError error;
    // The bound is the start of the next day, so rows at any time on the day itself count.
    if (!db.run("SELECT COALESCE(KUR3, 1) AS KUR3 FROM DOVIZISL WHERE KODU = ? AND TARIH < ? ORDER BY TARIH "
                "DESC" +
                    db.dialect().limitClause(1),
                {currency, day.addDays(1).startOfDay()}, &rows, nullptr, &error))
        throw MiravaError(QStringLiteral("Kur okunamadı: ") + TMiravaDB::errorText(error));
    return rows.rowCount() == 0 ? 1.0 : rows.value(0, 0).toDouble();
}

void MemberAccountRows::attach(TDDSet& rows, std::function<QString()> memberCurrency) {
    rows.BeforePost = [this, memberCurrency](TDDSet& row) {
        const QVariant fixed = row.value(QStringLiteral("SABITKUR"));
        // Rows without SABITKUR keep the KUR typed into them.
        if (fixed.isNull() || fixed.toInt() == 0)
            return;
        const QDate day = QueryResult::toDateTime(row.value(QStringLiteral("TARIH"))).date();
        // A row without a readable TARIH takes today's rate.
        const double rate = fixedRate(memberCurrency(), day.isValid() ? day : QDate::currentDate());
        row.setValue(QStringLiteral("KUR"), rate);
        // A stored rate of exactly 1 also brings the message, as it cannot be told from the
        // fallback.
        if (rate == 1.0)
            m_dm.messages().showMsg(missingRateText());
    };
}

} // namespace mirava
