/*
 * Spends the free service uses of a member's basket row (UYEBONUS) on spa bookings (AJANDA). use()
 * opens a transaction and runs the refusal checks again with row locks on both rows. It then marks
 * the booking as paid by the bonus and adds one to the row's KULLANILAN, and commits; any refusal
 * or failure throws before the commit. recount() rebuilds every row's KULLANILAN from the
 * bookings. Every statement goes through basketRun, so a database failure surfaces as MiravaError
 * carrying the database's text.
 */
#include "account/BonusBasket.h"

#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "foundation/MiravaError.h"

namespace mirava {

namespace {
// The DURUM value that recount() leaves out of the count as a cancelled booking.
constexpr int kBasketCancelledBooking = 9;
const QString kBasketBonusPayment = QStringLiteral("Bonus");

// Null and 0 both mean "not set". A booking with BONUSID 0 has never been paid by a bonus, and one
// with FOLYOCOUNTER 0 has not been posted.
bool basketHasValue(const QVariant& value) {
    return !value.isNull() && value.toInt() != 0;
}

// Null only matches null. A basket ISLEMID of null against a booking HIZMETID of 0 is refused,
// even though both read as 0 with toInt().
bool basketSameService(const QVariant& a, const QVariant& b) {
    return a.isNull() == b.isNull() && a.toInt() == b.toInt();
}

// `rows` and `affected` are optional outputs. Any failure of db.run becomes a MiravaError built
// from the returned QSqlError, so callers need no error checks.
void basketRun(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult* rows = nullptr,
               int* affected = nullptr) {
    QSqlError error;
    if (!db.run(sql, params, rows, affected, &error))
        throw MiravaError(TMiravaDB::errorText(error));
}
} // namespace

BonusBasket::BonusBasket(TMiravaDB& db) : m_db(db) {}

QString BonusBasket::confirmText() {
    return QStringLiteral("Bu İşlem bonustan dusulecektir");
}

QString BonusBasket::recountCaption() {
    return QStringLiteral("Bonus Kullanımını Yeniden Hesapla");
}

void BonusBasket::applyNewRowDefaults(TDDSet& basket, const QDate& today,
                                      const std::optional<BasketReservation>& reservation,
                                      const QVariant& cardMember) {
    // Midnight is used so TARIH holds the day alone.
    basket.setValue("TARIH", QDateTime(today, QTime(0, 0)));
    // A booking wins over the open card. With neither, UYEID keeps whatever the set already held.
    if (reservation) {
        basket.setValue("UYEID", reservation->member);
        basket.setValue("ISLEMID", reservation->service);
    } else if (!cardMember.isNull()) {
        basket.setValue("UYEID", cardMember);
    }
}

std::optional<BasketReservation> BonusBasket::reservation(int reservationId) {
    QueryResult rows;
    basketRun(m_db, "SELECT UYEID, HIZMETID, BONUSID, FOLYOCOUNTER FROM AJANDA WHERE ID = ?", {reservationId},
              &rows);
    // A missing booking gives nothing. Columns 0 to 3 map in order to member, service, bonusId and
    // folio.
    if (rows.isEmpty())
        return std::nullopt;
    return BasketReservation{reservationId, rows.value(0, 0), rows.value(0, 1), rows.value(0, 2),
                             rows.value(0, 3)};
}

// The unlocked form, for telling the desk before it confirms. use() repeats the check with locks,
// so a use spent by another desk in between is still refused.
QString BonusBasket::refusal(int basketId, int reservationId) {
    return refusal(basketId, reservationId, false);
}

QString BonusBasket::refusal(int basketId, int reservationId, bool locking) {
    // Inside the use's transaction both rows stay locked until it ends, so another desk waits and
    // then sees the use made here.
    const QString lock = locking ? m_db.dialect().lockRowsClause() : QString();
    QueryResult basket;
    basketRun(m_db, "SELECT BONUS, KULLANILAN, ISLEMID FROM UYEBONUS WHERE UYEBONUSID = ?" + lock, {basketId},
              &basket);
    QueryResult booking;
    basketRun(m_db, "SELECT HIZMETID, BONUSID, FOLYOCOUNTER FROM AJANDA WHERE ID = ?" + lock, {reservationId},
              &booking);
    // Checks run in this order and the first failure wins. Example: BONUS 3 with KULLANILAN 3
    // gives "Bonus Hakkı Kalmamış". A null KULLANILAN reads as 0 and so leaves every use free.
    if (basket.isEmpty() || booking.isEmpty())
        return QStringLiteral("Kayıt Bulunamadı.");
    if (basket.value(0, 1).toInt() >= basket.value(0, 0).toInt())
        return QStringLiteral("Bonus Hakkı Kalmamış");
    if (!basketSameService(basket.value(0, 2), booking.value(0, 0)))
        return QStringLiteral("Lütfen Aynı İşlemi Seçiniz.");
    if (basketHasValue(booking.value(0, 1)))
        return QStringLiteral("Bu Rezervasyon İçin Daha Önce Bonus Kullanılmış");
    if (basketHasValue(booking.value(0, 2)))
        return QStringLiteral("Bu Rezervasyon İçin Adisyon Kesilmiş Bonus Kullandırılamaz");
    return {};
}

void BonusBasket::use(int basketId, int reservationId) {
    // Every throw below leaves the scope before commit(). The booking update and the counter
    // increment are therefore written together or not at all.
    TransactionScope scope(m_db);
    if (!scope.isActive())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    // Locking here keeps both rows held until commit. A second desk's use of the same row waits,
    // then finds the incremented KULLANILAN.
    const QString refused = refusal(basketId, reservationId, true);
    if (!refused.isEmpty())
        throw MiravaError(refused);
    basketRun(m_db, "UPDATE AJANDA SET BONUSID = ?, ODEMES = ? WHERE ID = ?",
              {basketId, kBasketBonusPayment, reservationId});
    // COALESCE lets a row whose counter was never set count its first use as 1.
    basketRun(m_db, "UPDATE UYEBONUS SET KULLANILAN = COALESCE(KULLANILAN, 0) + 1 WHERE UYEBONUSID = ?",
              {basketId});
    if (!scope.commit())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
}

// Example: a row with three bookings, one of them DURUM 9, gets KULLANILAN 2. A row that no
// booking points to gets 0.
void BonusBasket::recount() {
    // A booking without a state is not a cancelled one: its use counts.
    basketRun(m_db,
              "UPDATE UYEBONUS SET KULLANILAN = (SELECT COUNT(*) FROM AJANDA WHERE AJANDA.BONUSID = "
              "UYEBONUS.UYEBONUSID AND COALESCE(AJANDA.DURUM, 0) <> ?)",
              {kBasketCancelledBooking});
}

} // namespace mirava
