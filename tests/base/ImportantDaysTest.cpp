/*
 * Runs ImportantDays queries on both database engines over fixed members and contracts made per
 * test. SetUp creates the member and contract tables, installs the member contract view and
 * inserts six members. The contract helper dates contracts relative to the current date, and
 * members returns the UYEID of each row in order.
 */
#include "members/ImportantDays.h"
#include "data/DbObjectInstaller.h"
#include "members/MemberContractView.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class ImportantDaysTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The rest of the setup runs only when the base setup left a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "KRUYEUYELIK"}));
        DbObjectInstaller installer(dm());
        MemberContractView::install(installer);
        // The parameters fill the placeholders in order: Ali born 29.02.2000, Banu born 01.03.1990
        // and married 28.02.2010, Cem born 15.06.1985.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, DTARIHI, EVLILIKT) VALUES (1, 'Ali', ?, NULL), "
            "(2, 'Banu', ?, ?), (3, 'Cem', ?, NULL), (4, 'Deniz', NULL, NULL), (5, 'Ece', NULL, NULL), "
            "(6, 'Fuat', NULL, NULL)",
            {QDate(2000, 2, 29), QDate(1990, 3, 1), QDate(2010, 2, 28), QDate(1985, 6, 15)}));
    }

    // A contract of `holder` (and `second`) whose actual end is `days` from today.
    void contract(int id, int holder, const QVariant& second, int days, int active = 1, bool frozen = false) {
        // A frozen contract stores its planned end ten days before its actual end and puts the
        // actual end in FIILI_BTARIH. Other contracts end at STARIH and leave FIILI_BTARIH null.
        const QDate today = QDate::currentDate();
        const QDate end = today.addDays(days);
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, DOUBLE_UYEID, BTARIH, STARIH, "
                                  "FIILI_BTARIH, AKTIF) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                  {id, holder, second, today.addDays(-200), frozen ? end.addDays(-10) : end,
                                   frozen ? QVariant(end) : QVariant(), active}));
    }

    QList<int> members(ImportantDays::Choice choice, const QDate& today) {
        QueryResult rows;
        ImportantDays days(dm().DB());
        EXPECT_TRUE(days.read(choice, today, rows)) << days.lastError().toStdString();
        QList<int> ids;
        for (int row = 0; row < rows.rowCount(); ++row)
            ids.append(rows.value(row, "UYEID").toInt());
        return ids;
    }
};

TEST_P(ImportantDaysTest, MembershipEndsFollowTheRunningContractThatEndsFirst) {
    // Member 1 has contracts ending in 3 and 30 days. Member 4, with member 2 as second holder,
    // has a frozen one ending in 5 days. Member 3 has one that ended yesterday plus an inactive
    // one, member 5 one ending today, and member 6 one ending in 7 days.
    contract(10, 1, {}, 3);
    contract(11, 1, {}, 30);
    contract(12, 4, 2, 5, 1, true);
    contract(13, 3, {}, -1);
    contract(14, 3, {}, 2, 0);
    contract(15, 5, {}, 0);
    contract(16, 6, {}, 7);
    const QDate today = ImportantDays(dm().DB()).databaseToday();
    EXPECT_EQ(today, QDate::currentDate());

    EXPECT_EQ(members(ImportantDays::Ended, today), QList<int>{3});
    // A frozen contract ends at its moved end; a contract ending today still runs today.
    EXPECT_EQ(members(ImportantDays::EndingSoon, today), (QList<int>{2, 4, 1, 5}));
    QueryResult rows;
    ASSERT_TRUE(ImportantDays(dm().DB()).read(ImportantDays::EndingSoon, today, rows));
    // Row 2 is member 1, whose earlier running contract ends in 3 days.
    EXPECT_EQ(QueryResult::toDateTime(rows.value(2, "UYEBITIS")).date(), today.addDays(3));
    EXPECT_EQ(rows.value(2, "UYEBASLAMA").isNull(), false);
}

TEST_P(ImportantDaysTest, BirthdaysAndAnniversariesMatchMonthAndDay) {
    // Ali's 29 February birthday matches only in a leap year. Banu's 28 February anniversary
    // matches 28.02.2023, and her 1 March birthday matches in both years.
    const struct {
        QDate today;
        QList<int> birthdays, anniversaries;
    } cases[] = {
        {{2024, 2, 29}, {1}, {}}, {{2023, 2, 28}, {}, {2}}, {{2023, 3, 1}, {2}, {}},
        {{2024, 3, 1}, {2}, {}},  {{2025, 6, 15}, {3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(members(ImportantDays::Birthdays, c.today), c.birthdays);
        EXPECT_EQ(members(ImportantDays::Anniversaries, c.today), c.anniversaries);
    }
}

MIRAVA_ON_BOTH_ENGINES(ImportantDaysTest);

} // namespace
