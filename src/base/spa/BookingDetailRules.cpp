/*
 * Holds the decisions behind the booking detail screen as functions of their inputs and the spa
 * settings. These cover save and delete refusals in a fixed order, the room overlap question, and
 * the arithmetic for price, commission, currency amount, payment and VAT. Only roomQuestion reads
 * the database; it reports failure as an empty optional, with the text in m_lastError.
 */
#include "spa/BookingDetailRules.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "spa/AgendaRanges.h"

#include <QLocale>
#include <QSqlError>
#include <cmath>

namespace mirava {

namespace {

bool detailPosted(const QVariant& folyoCounter) {
    return !folyoCounter.isNull() && folyoCounter.toInt() != 0;
}

} // namespace

BookingDetailRules::BookingDetailRules(TMiravaDB& db, const SpaSettings& settings)
    : m_db(db), m_settings(settings) {}

// The first refusal wins: posted lock, cancel note for state 9, old-entry lock, then missing
// right. A posted row in state 9 with a blank note therefore reports postedText, and an invalid
// start is never old.
QString BookingDetailRules::saveRefusal(const QVariant& storedFolyoCounter, int durum,
                                        const QString& cancelNote, const QDateTime& start,
                                        const SaveContext& context) const {
    if (m_settings.postedLocked && !context.invoiceScreenOpen && detailPosted(storedFolyoCounter))
        return postedText();
    if (m_settings.cancelNoteRequired && durum == 9 && cancelNote.trimmed().isEmpty())
        return cancelNoteText();
    const bool old = start.isValid() && start.date() < context.today;
    if (m_settings.oldEntriesLocked && old)
        return oldEntryText();
    if (!context.mayChangePast && old)
        return noRightText();
    return QString();
}

std::pair<QDateTime, QDateTime> BookingDetailRules::range(const QDate& date, const QTime& start,
                                                          const QTime& end) {
    // Dates in year 2000 or earlier count as empty, so the row gets null START and FINISH.
    if (!date.isValid() || date.year() <= 2000)
        return {};
    return {QDateTime(date, start), QDateTime(date, end)};
}

std::optional<QString> BookingDetailRules::roomQuestion(int rowId, int roomId, const QDateTime& start,
                                                        const QDateTime& finish) {
    // No room, or incomplete times, means no question; the empty string is distinct from nullopt,
    // which signals a query failure.
    if (roomId == 0 || !start.isValid() || !finish.isValid())
        return QString();
    AgendaRanges ranges(m_db);
    const auto conflict = ranges.conflictingEntry(rowId, {AgendaResource::Room, roomId}, start, finish);
    if (!conflict) {
        m_lastError = ranges.lastError();
        return std::nullopt;
    }
    // A zero conflict id means no other entry holds the room in that range.
    if (*conflict == 0)
        return QString();
    QueryResult room;
    QSqlError error;
    if (!m_db.run("SELECT MEKANADI FROM KRMEKAN WHERE MEKANID = ?", {roomId}, &room, nullptr, &error)) {
        m_lastError = TMiravaDB::errorText(error);
        return std::nullopt;
    }
    return QStringLiteral("Girilen tarih aralığında %1 isimli mekan için başka bir rezervasyon var. ")
               .arg(room.value(0, 0).toString()) +
           QStringLiteral("\n\nDevam etmek istediğinizden emin misiniz ?");
}

bool BookingDetailRules::asksUnposted(int kno, const QVariant& folyoCounter) const {
    return m_settings.warnUnposted && kno != 0 && !detailPosted(folyoCounter);
}

QString BookingDetailRules::deleteRefusal(const QDateTime& start, const QVariant& folyoCounter,
                                          const QVariant& billed, const QDate& today) const {
    // The old-entry lock is checked before the cancel-instead setting, and both come before
    // posting and billing; billed is any non-null ADSTARIH.
    if (m_settings.oldEntriesLocked && start.isValid() && start.date() < today)
        return oldDeleteText();
    if (m_settings.cancelInsteadOfDelete)
        return cancelInsteadText();
    if (detailPosted(folyoCounter))
        return postedDeleteText();
    if (!billed.isNull())
        return billedDeleteText();
    return QString();
}

double BookingDetailRules::priceIn(double listPrice, double discountPercent, double serviceRate,
                                   double chosenRate) {
    // List 200 with a 25 percent discount gives 150 before the rate ratio is applied.
    const double price = listPrice * (100 - discountPercent) / 100;
    return price * rate(serviceRate) / rate(chosenRate);
}

double BookingDetailRules::commission(const QVariant& folyoCounter, double ucret, double cost, double percent,
                                      double fixed) {
    if (detailPosted(folyoCounter))
        throw MiravaError(postedText());
    // UCRET 150, cost 50, 10 percent and fixed 5 give 10 + 5 = 15.
    return percent * (ucret - cost) / 100 + fixed;
}

double BookingDetailRules::currencyAmountAfter(double ucret, double currencyRate, double currencyAmount) {
    const double converted = ucret / rate(currencyRate);
    // If the conversion gives 100, a stored 99.995 stays, while a stored 99 is replaced by 100.
    return std::abs(converted - currencyAmount) > 0.01 ? converted : currencyAmount;
}

BookingDetailRules::Payment BookingDetailRules::payment(const QString& odemes, double ucret) {
    if (odemes == QStringLiteral("Ödenmez") || odemes == QStringLiteral("Bonus"))
        return {1, 0};
    return {0, ucret};
}

double BookingDetailRules::vat(double ucret, double percent) {
    // A percent of -100 would divide by zero, so 0 is returned.
    if (percent + 100 == 0)
        return 0;
    // Hundredths counted on the value as written to nine places, so 0.125 is a true half.
    const double cents = std::round(percent * ucret / (percent + 100) * 100 * 1e9) / 1e9;
    // Halves round to the even hundredth: 12.5 cents becomes 12 (0.12), while 13.5 becomes 14
    // (0.14); anything above a half rounds up.
    const double floor = std::floor(cents);
    const double fraction = cents - floor;
    double rounded = fraction > 0.5 ? floor + 1 : floor;
    if (fraction == 0.5)
        rounded = std::fmod(floor, 2) == 0 ? floor : floor + 1;
    return rounded / 100;
}

QString BookingDetailRules::remainderText(double remainder) {
    // Formatted with the Turkish locale to two decimals, followed by two trailing spaces.
    return QStringLiteral("Kalan Borç : ") +
           QLocale(QLocale::Turkish, QLocale::Turkey).toString(remainder, 'f', 2) + QStringLiteral("  ");
}

} // namespace mirava
