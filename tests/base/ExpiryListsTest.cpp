/*
 * Tests the SQL behind ExpiryLists (contracts about to end and contracts already ended) and
 * DebtorList (unpaid instalments due), on both engines. SetUp creates the card, contract and
 * member-transaction tables, rebuilds computed columns, and inserts five cards. expiryContract
 * places a contract's end a chosen number of days from today. listed() turns each result row into
 * "name contract days" for comparison. Every date is relative to the current day, so the expected
 * lists do not depend on when the tests run.
 */
#include "members/ExpiryLists.h"
#include "account/DebtorList.h"
#include "data/QueryResult.h"
#include "datamodule/DatabaseMaintenance.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class ExpiryListsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "KRUYEUYELIK", "UYEISLEM"}));
        DatabaseMaintenance(dm()).recreateComputedColumns();
        // A card without a membership type (UTIPID 0) is a spa customer's.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, TCKIMLIKNO, UTIPID) VALUES "
                          "(1, 'Ayşe', 'Kaya', 'K1', '111', 5), (2, 'Banu', 'Er', 'K2', NULL, 5), "
                          "(3, 'Cem', 'Ak', 'K3', NULL, 5), (4, 'Deniz', 'Su', 'K4', NULL, 0), "
                          "(5, 'Ece', 'Tan', 'K5', NULL, 5)"))
            << dm().DB().lastError().toStdString();
    }
    // A contract whose actual end (or, without one, planned end) is `days` from today.
    void expiryContract(int id, int holder, const QVariant& second, int days, bool actualEnd = true,
                        int active = 1) {
        // The end falls at midnight of the target day, and the contract and start dates lie a year
        // back. When actualEnd is false, FIILI_BTARIH is NULL and only STARIH carries the end.
        const QDate today = QDate::currentDate();
        const QDateTime end = today.addDays(days).startOfDay();
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, DOUBLE_UYEID, SOZLESMENO, "
                          "SOZLESMETARIHI, BTARIH, STARIH, FIILI_BTARIH, AKTIF) VALUES (?, ?, ?, ?, ?, ?, "
                          "?, ?, ?)",
                          {id, holder, second, QStringLiteral("S-%1").arg(id), today.addYears(-1),
                           today.addYears(-1), end, actualEnd ? QVariant(end) : QVariant(), active}));
    }
    // Compares only ADI, SOZLESMENO and GUN. In these tests GUN equals the days offset given to
    // expiryContract, e.g. 30 or -1.
    QStringList listed(const QString& sql) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run(sql, {}, &rows)) << dm().DB().lastError().toStdString();
        QStringList text;
        for (int r = 0; r < rows.rowCount(); ++r)
            text.append(rows.value(r, "ADI").toString() + " " + rows.value(r, "SOZLESMENO").toString() + " " +
                        rows.value(r, "GUN").toString());
        return text;
    }
};

// Ends from 0 to 30 days ahead are listed, but 31 is not. Deniz's contract ending in 5 days is
// left out because of the card's UTIPID 0. A contract with a second member lists both Banu and
// Cem. Contract 6 has no actual end, so STARIH gives its 10 days. Only contract 4, one day past
// its end, counts as ended.
TEST_P(ExpiryListsTest, ContractsEndingWithinThirtyDaysAndThoseEndedAreListedForHolderAndSecondMember) {
    expiryContract(1, 1, {}, 30);
    expiryContract(2, 2, 3, 0);
    expiryContract(3, 1, {}, 31);
    expiryContract(4, 5, {}, -1, true, 0);
    expiryContract(5, 4, {}, 5);
    expiryContract(6, 5, {}, 10, false);
    // Ordered by end, then name: Banu and Cem share today's contract.
    EXPECT_EQ(listed(ExpiryLists::aboutToEndSql(dm().DB().dialect())),
              (QStringList{"Banu S-2 0", "Cem S-2 0", "Ece S-6 10", "Ayşe S-1 30"}));
    EXPECT_EQ(listed(ExpiryLists::endedSql(dm().DB().dialect())), QStringList{"Ece S-4 -1"})
        << "an inactive contract counts too; today's has not ended";
}

TEST_P(ExpiryListsTest, TheExpiryListsGiveTheColumnsTheReportsShow) {
    expiryContract(1, 1, {}, 3);
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run(ExpiryLists::aboutToEndSql(dm().DB().dialect()), {}, &rows));
    ASSERT_EQ(rows.rowCount(), 1);
    for (const char* field :
         {"UYEID", "ADI", "SOYADI", "TCKIMLIKNO", "SOZLESMENO", "SOZLESMETARIHI", "BASLAMA", "BITIS", "GUN"})
        EXPECT_GE(rows.fieldIndex(field), 0) << field;
    // The start column BASLAMA carries BTARIH (a year back) and BITIS carries the end date. Both
    // are compared as dates through QueryResult::toDate.
    EXPECT_EQ(QueryResult::toDate(rows.value(0, "BITIS")), QDate::currentDate().addDays(3));
    EXPECT_EQ(QueryResult::toDate(rows.value(0, "BASLAMA")), QDate::currentDate().addYears(-1));
}

// Only rows due today or earlier, with a nonzero TAHSILAT and GERCEK equal to 0, are debtors.
// These are excluded: tomorrow's row, GERCEK 1, GERCEK NULL, TAHSILAT 0, and TAHSILAT NULL.
// GECTIGUN counts whole days past due: 10 for ten days ago, and 0 for today at 15:30. KARTNO comes
// from the member's card.
TEST_P(ExpiryListsTest, DebtorsAreTheUnpaidInstalmentsDueUpToToday) {
    const QDate today = QDate::currentDate();
    struct Row {
        int member;
        QDateTime date;
        QVariant paid;
        QVariant realised;
        const char* document;
    };
    const Row rows[] = {
        {1, today.addDays(-10).startOfDay(), 100, 0, "ESKI"},
        {2, QDateTime(today, QTime(15, 30)), 200, 0, "BUGUN"},
        {3, today.addDays(1).startOfDay(), 300, 0, "YARIN"},
        {1, today.addDays(-5).startOfDay(), 400, {}, "BOS"},
        {2, today.addDays(-3).startOfDay(), 500, 1, "ODENDI"},
        {3, today.addDays(-2).startOfDay(), 0, 0, "SIFIR"},
        {5, today.addDays(-1).startOfDay(), {}, 0, "TUTARSIZ"},
    };
    for (const Row& row : rows)
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEISLEM (UYEID, TARIH, EVRAKNO, TAHSILAT, GERCEK, ISLEM) VALUES "
                          "(?, ?, ?, ?, ?, 'Ödeme')",
                          {row.member, row.date, QString::fromLatin1(row.document), row.paid, row.realised}));
    QueryResult debtors;
    ASSERT_TRUE(dm().DB().run(DebtorList::sql(dm().DB().dialect()), {}, &debtors))
        << dm().DB().lastError().toStdString();
    QStringList listed;
    for (int r = 0; r < debtors.rowCount(); ++r)
        listed.append(debtors.value(r, "EVRAKNO").toString() + " " + debtors.value(r, "KARTNO").toString() +
                      " " + debtors.value(r, "GECTIGUN").toString());
    // Due today is listed whatever its hour; tomorrow's, realised, empty-flagged and zero rows are not.
    EXPECT_EQ(listed, (QStringList{"ESKI K1 10", "BUGUN K2 0"}));
    for (const char* field :
         {"UYEID", "KARTNO", "ADI", "SOYADI", "TCKIMLIKNO", "TARIH", "EVRAKNO", "TAHSILAT"})
        EXPECT_GE(debtors.fieldIndex(field), 0) << field;
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(ExpiryListsTest);
