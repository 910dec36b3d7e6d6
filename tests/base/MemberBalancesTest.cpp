/*
 * Checks the member balance figures that MemberBalances reads from UYEISLEM and KRUYEISLEM rows.
 * Each test fills the two tables through the fixture's add overloads. It then builds one
 * MemberBalances on the fixture's database and calls read for one member on a given day, or
 * debtors for all members. The first test gives each case its own member number, so a figure
 * leaking from another member's rows would break some case. The other tests check the debtors
 * list, and that a missing table makes read and debtors fail rather than report zeros.
 */
#include "account/MemberBalances.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// A fixed day, so the offsets of at() and every due date below do not depend on the clock.
const QDate kToday(2025, 3, 10);

// Builds a timestamp dayOffset days from kToday at the given hour: at(0, 23) is late today, at(1)
// is tomorrow at midnight.
QDateTime at(int dayOffset, int hour = 0) {
    return {kToday.addDays(dayOffset), QTime(hour, 0)};
}

// One account row as the monthly runs or the desk leave it; an invalid QVariant is NULL.
struct AccountRow {
    QVariant type; // ISLEMTIPI
    // Written through QString::fromUtf8, since the literals hold Turkish letters in UTF-8.
    const char* kind;
    QVariant realised; // GERCEK
    QVariant charged;  // GELIR
    QVariant paid;     // TAHSILAT
    QDateTime date;
    // Left out by most rows, so BONUS is written as NULL unless a case sets it.
    QVariant bonus{};
};

struct CashRow {
    QVariant debit;  // BORC
    QVariant credit; // ALACAK
};

class MemberBalancesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEISLEM", "KRUYEISLEM"}));
    }

    void add(int member, const AccountRow& r) {
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEISLEM (UYEID, ISLEMTIPI, ISLEM, GERCEK, GELIR, TAHSILAT, TARIH, BONUS) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {member, r.type, QString::fromUtf8(r.kind), r.realised, r.charged, r.paid, r.date, r.bonus}))
            << dm().DB().lastError().toStdString();
    }
    // Every cash row is written with TIPI 0 and dated today, so only its debit and credit vary.
    void add(int member, const CashRow& r) {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO KRUYEISLEM (UYEID, TIPI, BORC, ALACAK, TARIH) VALUES (?, 0, ?, ?, ?)",
                          {member, r.debit, r.credit, at(0)}))
            << dm().DB().lastError().toStdString();
    }
};

// An invalid QVariant, which the inserts above write as NULL.
const QVariant null;

TEST_P(MemberBalancesTest, EveryFigureFollowsTheRowsOfItsMemberOnly) {
    const struct {
        const char* name;
        QVector<AccountRow> account;
        QVector<CashRow> cash;
        // Figures expected of each case, in the order of the names. Across the cases they fit this
        // reading: due sums TAHSILAT of Ödeme rows whose GERCEK is not 1 and whose date falls up
        // to the end of the read day. Membership debt sums the same rows that have an ISLEMTIPI,
        // whatever their date. Extra is GELIR less TAHSILAT of ISLEMTIPI 0 rows, and account is
        // GELIR less TAHSILAT of all rows. Spa is BORC less ALACAK, 100 - 40 - 25 = 35 in the last
        // case. A NULL amount counts as zero.
        double due, extra, membership, account_, spa, bonus;
    } cases[] = {
        {"an instalment due late today counts as due, one due tomorrow only as membership debt",
         {{1, "Ödeme", 0, null, 100.0, at(0, 23)}, {1, "Ödeme", 0, null, 1000.0, at(1)}},
         {},
         100,
         0,
         1100,
         -1100,
         0,
         0},
        {"an instalment whose realised flag was never set is still owed",
         {{1, "Ödeme", null, null, 40.0, at(-3)}, {1, "Ödeme", 1, null, 500.0, at(-2)}},
         {},
         40,
         0,
         40,
         -540,
         0,
         0},
        {"instalments of the monthly runs have no transaction type: due, yet no membership debt",
         {{null, "Ödeme", 0, null, 70.0, at(-1)}},
         {},
         70,
         0,
         0,
         -70,
         0,
         0},
        {"an accrual not yet realised is a charge of the account, neither due nor membership debt",
         {{null, "Gelir", 0, 300.0, null, at(-5)}},
         {},
         0,
         0,
         0,
         300,
         0,
         0},
        {"a desk sale of 250 and its payment cancel",
         {{0, "MASAJ", 1, 250.0, null, at(0), 2.5}, {0, "NAKIT", 1, 0.0, 250.0, at(0)}},
         {},
         0,
         0,
         0,
         0,
         0,
         2.5},
        {"a sale without any payment is owed in full, not lost to a missing sum",
         {{0, "SAUNA", 1, 80.0, null, at(-1)}},
         {},
         0,
         80,
         0,
         80,
         0,
         0},
        {"an expense is a credit", {{0, "IADE", 1, -100.0, null, at(-1)}}, {}, 0, -100, 0, -100, 0, 0},
        {"the spa's cash desk: charges less collections",
         {},
         {{100.0, null}, {null, 40.0}, {0.0, 25.0}},
         0,
         0,
         0,
         0,
         35,
         0},
    };
    // Member numbers start at 1 and advance once per case, so case n lands on member n; the read
    // loop below restarts at 1 to pair them the same way.
    int member = 1;
    for (const auto& c : cases) {
        for (const AccountRow& r : c.account)
            add(member, r);
        for (const CashRow& r : c.cash)
            add(member, r);
        ++member;
    }
    MemberBalances balances(dm().DB());
    member = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = balances.read(member, kToday);
        ASSERT_TRUE(b) << balances.lastError().toStdString();
        EXPECT_EQ(b->memberId, member);
        EXPECT_DOUBLE_EQ(b->dueInstalments, c.due);
        EXPECT_DOUBLE_EQ(b->extraBalance, c.extra);
        // total() must equal due plus extra, so neither membership debt nor the account or spa
        // balance enters it.
        EXPECT_DOUBLE_EQ(b->total(), c.due + c.extra);
        EXPECT_DOUBLE_EQ(b->membershipDebt, c.membership);
        EXPECT_DOUBLE_EQ(b->accountBalance, c.account_);
        EXPECT_DOUBLE_EQ(b->spaBalance, c.spa);
        EXPECT_DOUBLE_EQ(b->earnedBonus, c.bonus);
        ++member;
    }
    // Member 1 holds the first case: read a day later, the instalment dated tomorrow joins the 100
    // due today, 100 + 1000 = 1100.
    const auto tomorrow = balances.read(1, kToday.addDays(1));
    ASSERT_TRUE(tomorrow);
    EXPECT_DOUBLE_EQ(tomorrow->dueInstalments, 1100) << "tomorrow both instalments are due";

    // A member with no rows is read as a record of zeros under his number, not as a failure.
    const auto nobody = balances.read(999, kToday);
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nobody->memberId, 999);
    for (double figure : {nobody->dueInstalments, nobody->extraBalance, nobody->membershipDebt,
                          nobody->accountBalance, nobody->spaBalance, nobody->earnedBonus})
        EXPECT_EQ(figure, 0.0);
}

TEST_P(MemberBalancesTest, DebtorsAreTheMembersOwingOnAnyBalanceInOneList) {
    // Member 3's sale and payment cancel to zero, so he must not be listed.
    add(3, AccountRow{0, "MASAJ", 1, 250.0, null, at(0)});
    add(3, AccountRow{0, "NAKIT", 1, 0.0, 250.0, at(0)});
    // Amounts that cancel only up to the dust of floating sums.
    add(5, AccountRow{0, "SAUNA", 1, 0.1, null, at(0)});
    add(5, AccountRow{0, "SAUNA", 1, 0.2, null, at(0)});
    add(5, AccountRow{0, "NAKIT", 1, 0.0, 0.3, at(0)});
    // Member 8 has only a payment, a credit of 60, and is not owing.
    add(8, AccountRow{0, "NAKIT", 1, 0.0, 60.0, at(0)});
    // Member 2's instalment falls due in 20 days: its membership debt of 120 makes him a debtor
    // though nothing is due yet.
    add(2, AccountRow{1, "Ödeme", 0, null, 120.0, at(20)});
    // Member 9 owes only on the spa's cash desk.
    add(9, CashRow{30.0, null});
    // Member 4's sale of 90 with 10 paid leaves an extra balance of 90 - 10 = 80.
    add(4, AccountRow{0, "MASAJ", 1, 90.0, 10.0, at(-1)});

    MemberBalances balances(dm().DB());
    const auto debtors = balances.debtors(kToday);
    ASSERT_TRUE(debtors) << balances.lastError().toStdString();
    QVector<int> members;
    for (const MemberBalance& b : *debtors)
        members.append(b.memberId);
    // The list comes in member-number order, which the indexed checks below rely on.
    EXPECT_EQ(members, (QVector<int>{2, 4, 9}));
    ASSERT_EQ(debtors->size(), 3);
    EXPECT_DOUBLE_EQ(debtors->at(0).membershipDebt, 120);
    EXPECT_DOUBLE_EQ(debtors->at(0).dueInstalments, 0);
    EXPECT_DOUBLE_EQ(debtors->at(1).extraBalance, 80);
    EXPECT_DOUBLE_EQ(debtors->at(2).spaBalance, 30);
}

TEST_P(MemberBalancesTest, AnUnreadableAccountIsAnErrorNotAZeroBalance) {
    // Renaming the table makes every query on KRUYEISLEM fail, while UYEISLEM stays readable.
    ASSERT_TRUE(dm().DB().run("ALTER TABLE KRUYEISLEM RENAME TO KRUYEISLEM_YOK"))
        << dm().DB().lastError().toStdString();
    MemberBalances balances(dm().DB());
    // Both calls come back empty with an error set, instead of a balance of zero for a member
    // whose cash rows could not be read.
    EXPECT_FALSE(balances.read(1, kToday));
    EXPECT_FALSE(balances.lastError().isEmpty());
    EXPECT_FALSE(balances.debtors(kToday));
}

MIRAVA_ON_BOTH_ENGINES(MemberBalancesTest);

} // namespace
