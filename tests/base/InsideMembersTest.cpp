/*
 * Checks that InsideMembers::read lists, for a given day, each visit still without an exit time,
 * newest entry first, with the member's card data and four debt figures. SetUp creates the member,
 * visit and account tables and seeds three members and four visits. Each test then adds account
 * rows through account() and reads. The final macro runs the fixture against each engine it
 * covers.
 */
#include "entry/InsideMembers.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class InsideMembersTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYEGELIS", "UYEISLEM", "KRUYEISLEM"}));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, TEL, VIP) VALUES "
                          "(1, 'Ayşe', 'Kaya', '1001', '212 555', 1), (2, 'Mehmet', NULL, '1002', NULL, 0), "
                          "(3, 'Can', 'Öz', '1003', NULL, 0)"));
        // Member 3 has left; member 2 came in twice without leaving.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, CIKISSAAT, KARTNO) VALUES (1, ?, ?, NULL, '1001'), "
            "(2, ?, ?, NULL, NULL), (3, ?, ?, ?, '1003'), (2, ?, ?, NULL, '1002')",
            {day(10), at(10, 9), day(10), at(10, 11), day(10), at(10, 8), at(10, 9), day(9), at(9, 18)}));
    }
    // All days fall in one fixed month, so day(10) is the day being read and at(d, h) is a whole
    // hour on day d.
    static QDate day(int d) { return {2025, 3, d}; }
    static QDateTime at(int d, int hour) { return {day(d), QTime(hour, 0)}; }

    // Inserts one UYEISLEM row. type goes to ISLEMTIPI, and gercek separates a realised row (1)
    // from a planned one (0).
    void account(int member, int type, const char* islem, const QVariant& gercek, const QVariant& gelir,
                 const QVariant& tahsilat, const QDateTime& tarih) {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEISLEM (UYEID, ISLEMTIPI, ISLEM, GERCEK, GELIR, TAHSILAT, TARIH) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)",
                          {member, type, QString::fromUtf8(islem), gercek, gelir, tahsilat, tarih}));
    }
};

TEST_P(InsideMembersTest, ListsTheOpenVisitsNewestFirstWithTheThreeBalances) {
    // A null QVariant is inserted as SQL NULL, so the read must treat a missing GELIR or TAHSILAT
    // as zero.
    const QVariant none;
    // Member 1: planned payments (one due today late, one due tomorrow, one next month), one realised
    // and one accrual; two extra transactions.
    account(1, 5, "Ödeme", 0, none, 100.0, at(1, 0));
    // This row falls late on the read day itself, so it is still due; the 1000.0 row falls on the
    // next day.
    account(1, 5, "Ödeme", 0, none, 7.0, at(10, 23));
    account(1, 5, "Ödeme", 0, none, 1000.0, at(11, 0));
    account(1, 5, "Ödeme", 0, none, 200.0, QDateTime(QDate(2025, 4, 1), QTime()));
    account(1, 5, "Ödeme", 1, none, 50.0, at(2, 0));
    account(1, 5, "Tahakkuk", 0, 999.0, 999.0, at(1, 0));
    account(1, 0, "Satış", 0, 80.0, 30.0, at(5, 0));
    account(1, 0, "Satış", 0, 20.0, none, at(6, 0));
    // Member 2 paid more for extras than they cost: a credit.
    account(2, 0, "Satış", 0, 10.0, 60.0, at(7, 0));
    // Member 3's visit already has an exit time, so this sale of 500 must not reach any listed
    // row.
    account(3, 0, "Satış", 0, 500.0, 0.0, at(7, 0));

    QueryResult rows;
    InsideMembers inside(dm().DB());
    ASSERT_TRUE(inside.read(day(10), rows)) << inside.lastError().toStdString();
    ASSERT_EQ(rows.rowCount(), 3);
    // The expected figures trace as follows. Membership 1307 is the four planned type-5 payments,
    // 100 + 7 + 1000 + 200, without the realised 50 or the accrual. Total 107 counts only those
    // due by the end of day 10. Extra 70 is (80 - 30) + (20 - 0), and the balance 177 is 107 + 70.
    // Member 2's extra is 10 - 60 = -50.
    const struct {
        int member;
        const char* name;
        const char* card;
        double membership, extra, total, balance;
    } expected[] = {
        {2, "Mehmet ", "1002", 0, -50, 0, -50},
        {1, "Ayşe Kaya", "1001", 1307, 70, 107, 177},
        {2, "Mehmet ", "1002", 0, -50, 0, -50},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto& e = expected[row];
        EXPECT_EQ(rows.value(row, "UYEID").toInt(), e.member);
        // A member with a NULL surname still gets the joining space, which gives "Mehmet ".
        EXPECT_EQ(rows.value(row, "ADISOYADI").toString(), QString::fromUtf8(e.name));
        EXPECT_EQ(rows.value(row, "KARTNO").toString(), QString::fromLatin1(e.card));
        EXPECT_DOUBLE_EQ(rows.value(row, "UYELIKBORCU").toDouble(), e.membership);
        EXPECT_DOUBLE_EQ(rows.value(row, "EXTRABORCU").toDouble(), e.extra);
        EXPECT_DOUBLE_EQ(rows.value(row, "TOPLAMBORCU").toDouble(), e.total);
        EXPECT_DOUBLE_EQ(rows.value(row, "BAKIYE").toDouble(), e.balance);
    }
    // Member 2's two open visits each get their own row, at 11:00 on day 10 and 18:00 on day 9, on
    // either side of member 1's 09:00 entry.
    EXPECT_EQ(QueryResult::toDateTime(rows.value(0, "SAAT")), at(10, 11)) << "the latest entry comes first";
    EXPECT_EQ(rows.value(1, "VIPSTATU").toString(), "VIP");
    EXPECT_EQ(rows.value(1, "TEL").toString(), "212 555");
}

// With no UYEISLEM rows at all, every debt column must come back as a real 0, not NULL.
TEST_P(InsideMembersTest, AMemberWithoutAccountRowsOwesNothing) {
    QueryResult rows;
    ASSERT_TRUE(InsideMembers(dm().DB()).read(day(10), rows));
    ASSERT_EQ(rows.rowCount(), 3);
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (const char* field : {"UYELIKBORCU", "EXTRABORCU", "TOPLAMBORCU", "BAKIYE"}) {
            SCOPED_TRACE(field);
            EXPECT_FALSE(rows.value(row, field).isNull());
            EXPECT_EQ(rows.value(row, field).toDouble(), 0.0);
        }
    }
}

MIRAVA_ON_BOTH_ENGINES(InsideMembersTest);

} // namespace
