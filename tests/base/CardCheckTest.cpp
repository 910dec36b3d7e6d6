/*
 * Tests CardCheck reading a member by card number at a fixed clock. The reading covers the
 * membership type, hours, balances, visit quota within the period and last visit, and gives a
 * refusal or an expiry notice. Checks on the payment question and the key decision follow their
 * settings, and the choices list every card by name. SetUp gives member 7 a type with a quota of 3
 * and a March period; members 8 and 9 have the type without a quota and no dates.
 */
#include "entry/CardCheck.h"
#include "datamodule/ParamStore.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// The desk's fixed clock: Wednesday 18 March 2026, 10:30.
const QDateTime kCheckNow(QDate(2026, 3, 18), QTime(10, 30));

class CardCheckTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // UYELIKTIP type 2 has GIRISSAYISI 0, which the tests treat as having no quota.
        ASSERT_TRUE(applyTables({"UYEKART", "UYEISLEM", "KRUYEISLEM", "UYEGELIS", "UYELIKTIP", "CONFIG"}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, GIRISSAYISI) VALUES "
                                  "(1, 'On Giriş', 3), (2, 'Sınırsız', 0)"));
        // The period runs from 1 to 31 March, from 07:00 to 22:30.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, UTIPID, UYEBAS, UYEBITIS, BASSAAT, BITISSAAT, "
            "UYEKISITIPI, GIRISMESAJ) VALUES (?, 'Ayşe', 'Kaya', '5001', 1, ?, ?, ?, ?, 'Yetişkin', 'Hoş "
            "geldiniz')",
            {7, QDate(2026, 3, 1), QDate(2026, 3, 31), QDateTime(QDate(1899, 12, 30), QTime(7, 0)),
             QDateTime(QDate(1899, 12, 30), QTime(22, 30))}));
        // Members 8 and 9 have no period or hours.
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, UTIPID) VALUES "
                                  "(8, 'Ali', 'Veli', '5002', 2), (9, 'Zeki', 'Ak', '5003', 2)"));
    }

    // Inserts an entry visit at the given hour. `inside` leaves the exit time null, as for a
    // member still in; otherwise the exit is an hour later.
    void visit(int member, const QDate& day, int hour, const QString& key = {}, bool inside = false) {
        const QDateTime at(day, QTime(hour, 0));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, CIKISSAAT, TIP, ANAHTARNO) "
                                  "VALUES (?, ?, ?, ?, 'GIRIS', ?)",
                                  {member, day, at, inside ? QVariant() : QVariant(at.addSecs(3600)), key}))
            << dm().DB().lastError().toStdString();
    }
    // Settings are written under the "Giris" section.
    void setting(const char* key, const char* value) {
        ASSERT_TRUE(dm().params().WriteParam("Giris", QString::fromUtf8(key), value));
    }
    // A failed read fails the test here, and the empty reading returned makes the checks that
    // follow fail as well.
    CardReading reading(const QString& card, const QDateTime& now = kCheckNow) {
        CardCheck check(dm().DB(), dm().params());
        const auto read = check.read(card, now);
        EXPECT_TRUE(read) << check.lastError().toStdString();
        return read.value_or(CardReading{});
    }
};

TEST_P(CardCheckTest, ReadsTheMembershipKeptOnTheCard) {
    // The balance is income minus payments over both rows: 80 + 200 - 30 = 250. extraBalance takes
    // only the ISLEMTIPI 0 row: 80 - 30 = 50.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEISLEM (UYEID, TARIH, ISLEMTIPI, GELIR, TAHSILAT) VALUES "
                              "(7, ?, 0, 80, 30), (7, ?, 1, 200, 0)",
                              {QDate(2026, 3, 2), QDate(2026, 3, 2)}));
    visit(7, QDate(2026, 3, 2), 9);
    visit(7, QDate(2026, 3, 2), 18, "12");
    visit(7, QDate(2026, 2, 28), 9); // before the period
    visit(7, QDate(2026, 3, 17), 19, "44");

    const CardReading read = reading("5001");
    ASSERT_TRUE(read.member);
    const CardMember& m = *read.member;
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.typeName, "On Giriş");
    EXPECT_EQ(m.personType, "Yetişkin");
    EXPECT_EQ(m.entryMessage, "Hoş geldiniz");
    // The hours are stored as date-times and read back as "hh:mm".
    EXPECT_EQ(m.fromHour, "07:00");
    EXPECT_EQ(m.toHour, "22:30");
    EXPECT_DOUBLE_EQ(m.balance, 250);
    EXPECT_DOUBLE_EQ(m.extraBalance, 50);
    EXPECT_EQ(m.quota, 3);
    // The two visits on 2 March count once, 28 February is outside, and 17 March adds a second
    // day.
    EXPECT_EQ(m.visitsInPeriod, 2) << "days with a visit, both period ends included";
    EXPECT_EQ(m.lastVisitDate, QDate(2026, 3, 17));
    // The last visit is the one on 17 March, with its key.
    EXPECT_EQ(m.lastVisitKey, "44");
    EXPECT_EQ(m.lastVisitKind, "GIRIS");
    EXPECT_TRUE(read.refusal.isEmpty());

    EXPECT_FALSE(reading("500").member) << "the card number must match exactly";
    // Text shaped like SQL is matched as a card number and finds no member; the next read of 5002
    // still finds its row.
    EXPECT_FALSE(reading("'; DELETE FROM UYEKART; --").member);
    const CardReading empty = reading("5002");
    ASSERT_TRUE(empty.member);
    // A member without dates reads both ends as 1 January 2000.
    EXPECT_EQ(empty.member->start, QDate(2000, 1, 1));
    EXPECT_EQ(empty.member->end, QDate(2000, 1, 1));
    EXPECT_FALSE(empty.member->lastVisitDate.isValid());
}

TEST_P(CardCheckTest, ThePeriodsVisitsAndItsEndDecideTheReading) {
    // Each case sets the visit days before the read, the expiry warning setting, and the clock.
    // With three days used, the quota of 3 refuses. 31 March at 23:00 is still inside the
    // membership, past the 22:30 hour. From 1 April, the expiry gives only a notice and only with
    // the warning on.
    const struct {
        const char* name;
        int visitsBefore;
        const char* warn;
        QDateTime now;
        bool refused;
        bool noticed;
    } cases[] = {
        {"two of three days used", 2, "1", kCheckNow, false, false},
        {"three of three days used", 3, "0", kCheckNow, true, false},
        {"the last day still counts as membership", 0, "1", QDateTime(QDate(2026, 3, 31), QTime(23, 0)),
         false, false},
        {"the day after the end, warning on", 0, "1", QDateTime(QDate(2026, 4, 1), QTime(8, 0)), false, true},
        {"the day after the end, warning off", 0, "0", QDateTime(QDate(2026, 4, 1), QTime(8, 0)), false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dm().DB().run("DELETE FROM UYEGELIS"));
        // Visits fall on 10, 11 and 12 March.
        for (int day = 0; day < c.visitsBefore; ++day)
            visit(7, QDate(2026, 3, 10 + day), 9);
        setting("Üyeligi Bitmisse Uyar", c.warn);
        const CardReading read = reading("5001", c.now);
        EXPECT_EQ(read.refusal, c.refused ? CardCheck::quotaText() : QString());
        EXPECT_EQ(read.notice, c.noticed ? CardCheck::expiredText() : QString());
    }
    // Member 8's type has no quota, so a visit still gives no refusal.
    visit(8, QDate(2026, 3, 10), 9);
    EXPECT_TRUE(reading("5002").refusal.isEmpty()) << "a type without a quota never refuses";
}

TEST_P(CardCheckTest, PaymentQuestionAndKeyFollowTheirSettings) {
    CardCheck check(dm().DB(), dm().params());
    CardMember owing;
    owing.extraBalance = 1234.5;
    CardMember dust;
    dust.extraBalance = 0.005;
    // The question is empty until its setting is on.
    EXPECT_TRUE(check.paymentQuestion(owing).isEmpty()) << "off by default";
    setting("Borcu Varsa Odeme Sor", "1");
    // The debt is written with a dot for thousands and a comma for decimals.
    EXPECT_EQ(check.paymentQuestion(owing), "Uyenin 1.234,50 Borcu Var Şimdi Ödeme Alınacak mı ?");
    // A debt of 0.005 asks nothing.
    EXPECT_TRUE(check.paymentQuestion(dust).isEmpty());

    // Member 9 is still inside holding a 15-digit key; member 8 left with key 21.
    visit(9, kCheckNow.date(), 9, "123456789012345", true);
    visit(8, kCheckNow.date(), 8, "21");
    using D = CardCheck::KeyDecision;
    // Before any setting is written, an empty key on entry needs a key. With the setting at "0" it
    // is accepted, and leaving accepts an empty key even at "1". Key 21 is free because its holder
    // left. The held key is in use, and so is a longer key that begins with it.
    const struct {
        const char* key;
        bool entering;
        const char* required;
        D decision;
    } cases[] = {
        {"", true, nullptr, D::NeedsKey},
        {"", true, "0", D::Accepted},
        {"", false, "1", D::Accepted},
        {"21", true, "1", D::Accepted},
        {"123456789012345", true, "1", D::InUse},
        {"123456789012345678", true, "1", D::InUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A null setting keeps the previous value, so the first case sees the default.
        if (c.required)
            setting("Giriste Anahtar Nosu Zorunlu", c.required);
        EXPECT_EQ(check.checkKey(QString::fromUtf8(c.key), c.entering), c.decision);
    }
}

TEST_P(CardCheckTest, ChoicesAreEveryCardByName) {
    CardCheck check(dm().DB(), dm().params());
    // The choices list every card, sorted by name.
    const auto choices = check.choices();
    ASSERT_TRUE(choices) << check.lastError().toStdString();
    QStringList names;
    for (const CardChoice& c : *choices)
        names << c.name + '/' + c.cardNumber;
    EXPECT_EQ(names, (QStringList{"Ali Veli/5002", "Ayşe Kaya/5001", "Zeki Ak/5003"}));
    // Without UYEGELIS, the read fails and sets lastError instead of returning a reading.
    ASSERT_TRUE(dm().DB().run("DROP TABLE UYEGELIS"));
    EXPECT_FALSE(check.read("5001", kCheckNow));
    EXPECT_FALSE(check.lastError().isEmpty());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(CardCheckTest);
