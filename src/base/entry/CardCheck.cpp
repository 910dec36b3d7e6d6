/*
 * Reads member cards for the desk check and writes nothing. read() loads one card with its
 * membership type, then its balances and visit history, and then decides on a notice or a refusal.
 * Every query goes through run(), which leaves the failure text in m_lastError, so any failed step
 * makes the public call answer nullopt. Settings are read from the "Giris" section and count as on
 * only when they equal "1".
 */
#include "entry/CardCheck.h"

#include "account/MemberBalances.h"
#include "data/QueryResult.h"
#include "data/ReportingRun.h"
#include "data/TMiravaDB.h"
#include "datamodule/ParamStore.h"
#include "foundation/RegionalFormats.h"

namespace mirava {

namespace {

const QString kSection = QStringLiteral("Giris");
constexpr int kKeyLength = 15;
// Extra balances below this are rounding, not a debt worth asking about.
constexpr double kAskedDebt = 0.01;

// An empty or unreadable date becomes 01.01.2000. With an empty end date, any later day counts as
// past the period, so the expiry notice appears whenever that setting is on.
QDate periodDay(const QVariant& value) {
    const QDate day = QueryResult::toDate(value);
    return day.isValid() ? day : QDate(2000, 1, 1);
}

// Only the time of day is kept; an invalid value gives an empty text.
QString hourText(const QVariant& value) {
    const QDateTime time = QueryResult::toDateTime(value);
    return time.isValid() ? time.time().toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

CardCheck::CardCheck(TMiravaDB& db, ParamStore& params) : m_db(db), m_params(params) {}

std::optional<QVector<CardChoice>> CardCheck::choices() {
    QueryResult rows;
    // Cards are sorted by first name and then surname, and the two names are joined with a single
    // space.
    if (!run(QStringLiteral("SELECT UYEID, ADI, SOYADI, KARTNO FROM UYEKART ORDER BY ADI, SOYADI"), {}, rows))
        return std::nullopt;
    QVector<CardChoice> choices;
    choices.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        choices.append({rows.value(row, "UYEID").toInt(),
                        rows.value(row, "ADI").toString() + ' ' + rows.value(row, "SOYADI").toString(),
                        rows.value(row, "KARTNO").toString()});
    return choices;
}

std::optional<CardReading> CardCheck::read(const QString& cardNumber, const QDateTime& now) {
    QueryResult rows;
    if (!run(QStringLiteral(
                 "SELECT K.UYEID, K.KARTNO, K.ADI, K.SOYADI, K.GIRISMESAJ, K.UYEKISITIPI, K.UYEBAS, "
                 "K.UYEBITIS, K.BASSAAT, K.BITISSAAT, T.UYELIKTIPI, T.GIRISSAYISI FROM UYEKART K "
                 "LEFT JOIN UYELIKTIP T ON T.UTIPID = K.UTIPID WHERE K.KARTNO = ?"),
             {cardNumber}, rows))
        return std::nullopt;
    CardReading reading;
    // An unknown card is not an error: the reading comes back with no member, no notice and no
    // refusal.
    if (rows.isEmpty())
        return reading;
    CardMember member;
    member.id = rows.value(0, "UYEID").toInt();
    member.cardNumber = rows.value(0, "KARTNO").toString();
    member.firstName = rows.value(0, "ADI").toString();
    member.surname = rows.value(0, "SOYADI").toString();
    member.entryMessage = rows.value(0, "GIRISMESAJ").toString();
    member.personType = rows.value(0, "UYEKISITIPI").toString();
    member.start = periodDay(rows.value(0, "UYEBAS"));
    member.end = periodDay(rows.value(0, "UYEBITIS"));
    member.fromHour = hourText(rows.value(0, "BASSAAT"));
    member.toHour = hourText(rows.value(0, "BITISSAAT"));
    member.typeName = rows.value(0, "UYELIKTIPI").toString();
    member.quota = rows.value(0, "GIRISSAYISI").toInt();

    MemberBalances balances(m_db);
    const auto balance = balances.read(member.id, now.date());
    if (!balance) {
        // The balance reader's failure text is copied so lastError() reports it.
        m_lastError = balances.lastError();
        return std::nullopt;
    }
    member.balance = balance->accountBalance;
    member.extraBalance = balance->extraBalance;
    if (!readVisits(member))
        return std::nullopt;

    // The period's last day still counts as a day of membership.
    if (setting(QStringLiteral("Üyeligi Bitmisse Uyar"), QStringLiteral("0")) && now.date() > member.end)
        reading.notice = expiredText();
    // A quota of 0 means no limit. For example, with a quota of 10 and 10 visit days the member is
    // refused. A notice and a refusal can both be set in the same reading.
    if (member.quota != 0 && member.visitsInPeriod >= member.quota)
        reading.refusal = quotaText();
    reading.member = member;
    return reading;
}

bool CardCheck::readVisits(CardMember& member) {
    QueryResult rows;
    // Days are counted, not visits, so two visits on one day count once. The upper bound is the
    // day after the end, so the last day is included: an end of 31 March gives TARIH < 1 April.
    if (!run(QStringLiteral(
                 "SELECT COUNT(DISTINCT TARIH) AS GUNLER FROM UYEGELIS WHERE UYEID = ? AND TARIH >= ? "
                 "AND TARIH < ?"),
             {member.id, member.start, member.end.addDays(1)}, rows))
        return false;
    member.visitsInPeriod = rows.value(0, "GUNLER").toInt();
    // The newest visit is found by date, then time, then id for ties, with the row limit written
    // in the dialect's own form.
    if (!run("SELECT TARIH, SAAT, ANAHTARNO, TIP FROM UYEGELIS WHERE UYEID = ? "
             "ORDER BY TARIH DESC, SAAT DESC, UYEGELISID DESC" +
                 m_db.dialect().limitClause(1),
             {member.id}, rows))
        return false;
    if (!rows.isEmpty()) {
        member.lastVisitDate = QueryResult::toDate(rows.value(0, "TARIH"));
        member.lastVisitTime = QueryResult::toDateTime(rows.value(0, "SAAT"));
        member.lastVisitKey = rows.value(0, "ANAHTARNO").toString();
        member.lastVisitKind = rows.value(0, "TIP").toString();
    }
    return true;
}

QString CardCheck::paymentQuestion(const CardMember& member) {
    // Only extra-sales debt counts, and only strictly above 0.01: 0.01 is not asked about, 0.02
    // is.
    if (!setting(QStringLiteral("Borcu Varsa Odeme Sor"), QStringLiteral("0")) ||
        member.extraBalance <= kAskedDebt)
        return {};
    return QStringLiteral("Uyenin %1 Borcu Var Şimdi Ödeme Alınacak mı ?")
        .arg(RegionalFormats::formatNumber(member.extraBalance, 2));
}

QString CardCheck::storedKey(const QString& keyNumber) {
    return keyNumber.left(kKeyLength);
}

std::optional<CardCheck::KeyDecision> CardCheck::checkKey(const QString& keyNumber, bool entering) {
    // With no key, an entry is refused when the setting is on, and it is on by default; an exit is
    // always accepted.
    if (keyNumber.isEmpty())
        return entering && setting(QStringLiteral("Giriste Anahtar Nosu Zorunlu"), QStringLiteral("1"))
                   ? KeyDecision::NeedsKey
                   : KeyDecision::Accepted;
    QueryResult rows;
    // The key is in use when a visit with no exit time holds it. The typed key is cut to 15
    // characters first, so it matches the stored form.
    if (!run("SELECT UYEGELISID FROM UYEGELIS WHERE CIKISSAAT IS NULL AND ANAHTARNO = ?" +
                 m_db.dialect().limitClause(1),
             {storedKey(keyNumber)}, rows))
        return std::nullopt;
    return rows.isEmpty() ? KeyDecision::Accepted : KeyDecision::InUse;
}

bool CardCheck::setting(const QString& key, const QString& fallback) {
    // The fallback applies when the parameter is missing, and only the exact text "1" counts as
    // true.
    return m_params.ReadParam(kSection, key, fallback) == QLatin1String("1");
}

bool CardCheck::run(const QString& sql, const QVariantList& params, QueryResult& rows) {
    return reportingRun(m_db, sql, params, rows, m_lastError);
}

} // namespace mirava
