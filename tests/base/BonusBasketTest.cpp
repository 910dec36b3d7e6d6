/*
 * Exercises BonusBasket on UYEBONUS rows, where each row grants a member a number of uses of one
 * service and counts the spent uses in KULLANILAN, and on AJANDA bookings that a use pays. The
 * fixture writes rows with plain SQL and reads back the spent count and the booking's bonus id and
 * payment kind. The tests cover the refusal order, a single use, two workstations racing for the
 * last use, a recount from the bookings, and the defaults of a newly appended row.
 */
#include "account/BonusBasket.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"

#include <QThread>
#include <atomic>
#include <vector>

using namespace mirava;
using namespace mirava::test;

namespace {

constexpr int kBasketMassage = 7;
constexpr int kBasketSauna = 8;

class BonusBasketTest : public DbTest {
protected:
    // Returns early when the base fixture skipped or failed fatally, so tables are only created on
    // a working database.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEBONUS", "AJANDA"}));
    }
    // A row of `bonus` uses with `used` already spent; `used` may be null. Each row is dated 1
    // March 2026 and belongs to member 1 unless stated.
    void basketRow(int id, int bonus, const QVariant& used, int service = kBasketMassage, int member = 1) {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEBONUS (UYEBONUSID, UYEID, TARIH, ISLEMID, BONUS, KULLANILAN) "
                          "VALUES (?, ?, ?, ?, ?, ?)",
                          {id, member, QDate(2026, 3, 1).startOfDay(), service, bonus, used}));
    }
    // A booking for member 1, paid 'Nakit', whose bonus id, folio counter and state are null
    // unless given.
    void booking(int id, int service = kBasketMassage, const QVariant& bonusId = {},
                 const QVariant& folio = {}, const QVariant& state = {}) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO AJANDA (ID, UYEID, HIZMETID, BONUSID, FOLYOCOUNTER, DURUM, "
                                  "ODEMES) VALUES (?, 1, ?, ?, ?, ?, 'Nakit')",
                                  {id, service, bonusId, folio, state}));
    }
    // A null spent count reads as 0 through toInt.
    int used(int basketId) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT KULLANILAN FROM UYEBONUS WHERE UYEBONUSID = ?", {basketId}, &rows));
        return rows.value(0, 0).toInt();
    }
    // Gives "bonusId/payment", with "-" when no bonus pays it; for example "2/Bonus" after row 2
    // paid the booking.
    QString bookingPayment(int id) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT BONUSID, ODEMES FROM AJANDA WHERE ID = ?", {id}, &rows));
        return (rows.value(0, 0).isNull() ? QStringLiteral("-") : rows.value(0, 0).toString()) + "/" +
               rows.value(0, 1).toString();
    }
};

TEST_P(BonusBasketTest, RefusesAUseForTheFirstReasonInTheDesksOrder) {
    struct Case {
        const char* what;
        int bonus;
        QVariant used;
        int service;
        QVariant bonusId;
        QVariant folio;
        const char* refusal;
    };
    // The cases fix the order of the checks. A spent row is refused as spent even when its service
    // differs. A service mismatch comes before a booking already paid by a bonus, and that comes
    // before a folio. A null spent count counts as nothing spent, and a bonus id or folio of 0
    // counts as free.
    const Case cases[] = {
        {"uses left, same service, free booking", 3, 2, kBasketMassage, {}, 0, ""},
        {"no use counted yet", 1, {}, kBasketMassage, 0, {}, ""},
        {"every use spent", 3, 3, kBasketMassage, {}, {}, "Bonus Hakkı Kalmamış"},
        {"spent and for another service", 3, 3, kBasketSauna, 5, 1, "Bonus Hakkı Kalmamış"},
        {"another service", 3, 0, kBasketSauna, 5, 1, "Lütfen Aynı İşlemi Seçiniz."},
        {"booking paid by a bonus", 3, 0, kBasketMassage, 5, 1,
         "Bu Rezervasyon İçin Daha Önce Bonus Kullanılmış"},
        {"booking on the folio",
         3,
         0,
         kBasketMassage,
         {},
         12,
         "Bu Rezervasyon İçin Adisyon Kesilmiş Bonus Kullandırılamaz"},
    };
    // Each case gets its own row id and booking 100+id, so no case sees another's use.
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        basketRow(id, c.bonus, c.used, c.service);
        booking(100 + id, kBasketMassage, c.bonusId, c.folio);
        EXPECT_EQ(BonusBasket(dm().DB()).refusal(id, 100 + id), QString::fromUtf8(c.refusal));
    }
}

TEST_P(BonusBasketTest, AUsePaysTheBookingAndCountsOnTheRowOnlyOnce) {
    // Row 1 has 3 of 3 uses spent; row 2 has 2 uses and none spent.
    basketRow(1, 3, 3);
    basketRow(2, 2, 0);
    booking(10);
    BonusBasket basket(dm().DB());
    // The refused use throws, and the checks after it show that it changed neither the row's count
    // nor the booking.
    try {
        basket.use(1, 10);
        FAIL() << "a row with every use spent paid a booking";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Bonus Hakkı Kalmamış");
    }
    EXPECT_EQ(used(1), 3);
    EXPECT_EQ(bookingPayment(10), "-/Nakit");

    // A granted use raises the count from 0 to 1 and marks the booking as paid by row 2 with
    // payment 'Bonus'.
    basket.use(2, 10);
    EXPECT_EQ(used(2), 1);
    EXPECT_EQ(bookingPayment(10), "2/Bonus");
    // Using the same row on the same booking again is refused, and the count stays 1.
    EXPECT_THROW(basket.use(2, 10), MiravaError) << "the booking is paid already";
    EXPECT_EQ(used(2), 1);
}

TEST_P(BonusBasketTest, TwoDesksSpendingTheLastUseAtOnceNeverBothGetIt) {
    // Each desk pays a booking of its own with the same rows, each row having one use left.
    constexpr int kRows = 20;
    // The bookings are 1000+row and 2000+row, which is desk*1000+row for desk 1 and desk 2 in the
    // threads.
    for (int row = 1; row <= kRows; ++row) {
        basketRow(row, 1, 0);
        booking(1000 + row);
        booking(2000 + row);
    }
    std::atomic<int> failures{0};
    QString firstFailure;
    std::vector<std::unique_ptr<QThread>> desks;
    for (int desk = 1; desk <= 2; ++desk) {
        // Each thread opens its own workstation and database connection with a message service
        // that asks nothing, so the two desks compete through the database.
        desks.emplace_back(QThread::create([this, desk, &failures, &firstFailure] {
            ScriptedMessageService quiet;
            auto ws = openWorkstation(QStringLiteral("DESK%1").arg(desk), &quiet);
            BonusBasket basket(ws->DB());
            for (int row = 1; row <= kRows; ++row) {
                try {
                    basket.use(row, desk * 1000 + row);
                } catch (const MiravaError& e) {
                    // Losing the race must end in the spent refusal. Any other error is counted,
                    // and `failures++ == 0` lets only the first such error write firstFailure.
                    if (e.text() != QStringLiteral("Bonus Hakkı Kalmamış") && failures++ == 0)
                        firstFailure = e.text();
                }
            }
        }));
    }
    for (auto& desk : desks)
        desk->start();
    for (auto& desk : desks)
        ASSERT_TRUE(desk->wait());
    EXPECT_EQ(failures, 0) << "a use failed for another reason than a spent row: "
                           << firstFailure.toStdString();
    // Every row ends with exactly one use spent and exactly one booking naming it.
    for (int row = 1; row <= kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(used(row), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AJANDA WHERE BONUSID = %1").arg(row)), 1);
    }
}

TEST_P(BonusBasketTest, RecountingCountsTheBookingsThatAreNotCancelled) {
    basketRow(1, 5, 0);
    basketRow(2, 5, 4);
    // States 1 and null keep their use and state 9 gives it back, so row 1 recounts to 2. Row 2
    // holds a count of 4 that no booking backs, and it drops to 0.
    booking(10, kBasketMassage, 1, {}, 1);
    booking(11, kBasketMassage, 1, {}, 9);
    booking(12, kBasketMassage, 1, {}, {});
    BonusBasket(dm().DB()).recount();
    EXPECT_EQ(used(1), 2) << "a cancelled booking gives its use back; one without a state keeps it";
    EXPECT_EQ(used(2), 0);
}

TEST_P(BonusBasketTest, ANewRowTakesTheBookingsMemberAndServiceElseTheOpenCardsMember) {
    // Booking 10 is moved to member 42 for the sauna service, so the defaults visibly come from
    // the booking and not from member 1.
    booking(10, kBasketSauna);
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 42 WHERE ID = 10"));
    BonusBasket basket(dm().DB());
    const std::optional<BasketReservation> reservation = basket.reservation(10);
    ASSERT_TRUE(reservation.has_value());
    EXPECT_FALSE(basket.reservation(11).has_value());

    TDDSet rows(dm().DB());
    rows.eTableName = "UYEBONUS";
    ASSERT_TRUE(rows.open()) << rows.lastError().toStdString();
    const QDate today(2026, 12, 17);
    ASSERT_TRUE(rows.append());
    // With a reservation, the new row takes the booking's member and service; TARIH takes `today`
    // in both calls.
    BonusBasket::applyNewRowDefaults(rows, today, reservation, 7);
    EXPECT_EQ(rows.value("UYEID").toInt(), 42);
    EXPECT_EQ(rows.value("ISLEMID").toInt(), kBasketSauna);
    EXPECT_EQ(QueryResult::toDate(rows.value("TARIH")), today);
    rows.cancel();
    ASSERT_TRUE(rows.append());
    // Without a reservation, the given member 7 is used and the service stays null.
    BonusBasket::applyNewRowDefaults(rows, today, std::nullopt, 7);
    EXPECT_EQ(rows.value("UYEID").toInt(), 7);
    EXPECT_TRUE(rows.value("ISLEMID").isNull());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(BonusBasketTest);
