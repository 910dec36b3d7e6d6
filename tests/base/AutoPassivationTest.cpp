/*
 * Tests three pieces: AutoPassivation, CardDatePassivation and the passivate command that wraps
 * both. AutoPassivation lists cards whose AKTIF is 'A' or null and that have no running
 * KRUYEUYELIK contract, as holder or second member, and sets chosen ones passive.
 * CardDatePassivation sets cards active or passive by their UYEBITIS date. Members and contracts
 * are written straight into the two tables. statuses() renders the outcome as one string of ids
 * and AKTIF values.
 */
#include "members/AutoPassivation.h"
#include "data/QueryResult.h"
#include "members/CardDatePassivation.h"
#include "support/DbTest.h"
#include "support/ProgramRun.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class AutoPassivationTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "KRUYEUYELIK"}));
    }

    // cardEnd defaults to null, so such cards have no UYEBITIS.
    void member(int id, const QString& name, const QVariant& status, const QVariant& cardEnd = {}) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF, UYEBITIS) VALUES "
                                  "(?, ?, 'Kaya', ?, ?, ?)",
                                  {id, name, QString::number(1000 + id), status, cardEnd}));
    }
    // A contract of `holder` (and `second`) whose actual end is `days` from today.
    void contract(int id, int holder, const QVariant& second, int days, int active = 1) {
        // The contract began 100 days ago. STARIH and FIILI_BTARIH both lie `days` from today, so
        // a negative value makes an ended contract.
        const QDate today = QDate::currentDate();
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, DOUBLE_UYEID, BTARIH, STARIH, "
            "FIILI_BTARIH, AKTIF) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, holder, second, today.addDays(-100), today.addDays(days), today.addDays(days), active}));
    }
    // Keeps the rows in the order read returns them, so the comparisons also check that order.
    QList<int> listed() {
        AutoPassivation passivation(dm().DB());
        QueryResult rows;
        EXPECT_TRUE(passivation.read(rows)) << passivation.lastError().toStdString();
        QList<int> ids;
        for (int r = 0; r < rows.rowCount(); ++r)
            ids.append(rows.value(r, "UYEID").toInt());
        return ids;
    }
    // For example, "1A2P" means member 1 active and member 2 passive, and "6-" marks a null AKTIF.
    QString statuses() {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT UYEID, AKTIF FROM UYEKART ORDER BY UYEID", {}, &rows));
        QString text;
        for (int r = 0; r < rows.rowCount(); ++r)
            text +=
                rows.value(r, 0).toString() + (rows.value(r, 1).isNull() ? "-" : rows.value(r, 1).toString());
        return text;
    }
    // Members whose contracts cover every way a card can keep or lose its membership.
    void someMembers() {
        member(1, "Ali", "A");
        contract(10, 1, {}, -1);
        member(2, "Banu", "A");
        member(3, "Cem", "A");
        contract(11, 3, 2, 10);
        member(4, "Deniz", "A");
        contract(12, 4, {}, 10, 0);
        member(5, "Ece", "P");
        member(6, "Fuat", {});
        member(7, "Gül", {});
        contract(13, 7, {}, 30);
        contract(14, 7, {}, -30);
        member(8, "Aslı", "A");
        contract(15, 1, 8, -5);
    }
    ProgramRun passivate(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "passivate"} + args);
    }
};

TEST_P(AutoPassivationTest, ListsTheActiveCardsWithoutARunningContractByName) {
    someMembers();
    // An ended contract (also as second member), an inactive contract and none at all leave the card
    // to be set passive; a running contract keeps it, the second member's too.
    EXPECT_EQ(listed(), (QList<int>{1, 8, 4, 6}));
    EXPECT_EQ(statuses(), QStringLiteral("1A2A3A4A5P6-7-8A"));

    AutoPassivation passivation(dm().DB());
    QList<int> passivated;
    // Only the chosen cards change, so member 8 stays active and is the only one listed
    // afterwards.
    ASSERT_TRUE(passivation.setPassive({1, 4, 6}, &passivated)) << passivation.lastError().toStdString();
    EXPECT_EQ(passivated, (QList<int>{1, 4, 6}));
    EXPECT_EQ(statuses(), QStringLiteral("1P2A3A4P5P6P7-8A"));
    EXPECT_EQ(listed(), QList<int>{8});
}

TEST_P(AutoPassivationTest, ACardThatGotARunningContractSinceItWasListedStaysActive) {
    someMembers();
    ASSERT_EQ(listed(), (QList<int>{1, 8, 4, 6}));
    // The new running contract covers member 6 and its second member 4, and setPassive checks
    // again. Only 1 and 8 are set; member 5 is already passive and is not reported.
    contract(20, 6, 4, 365);
    AutoPassivation passivation(dm().DB());
    QList<int> passivated;
    ASSERT_TRUE(passivation.setPassive({1, 8, 4, 6, 5}, &passivated))
        << passivation.lastError().toStdString();
    EXPECT_EQ(passivated, (QList<int>{1, 8}));
    EXPECT_EQ(statuses(), QStringLiteral("1P2A3A4A5P6-7-8P"));
}

TEST_P(AutoPassivationTest, NoCardIsListedWhenEveryMemberHasARunningContract) {
    member(1, "Ali", "A");
    contract(10, 1, {}, 1);
    member(2, "Banu", "P");
    EXPECT_TRUE(listed().isEmpty());
    AutoPassivation passivation(dm().DB());
    // Filled with 99 beforehand to show that setPassive clears the output list.
    QList<int> passivated{99};
    ASSERT_TRUE(passivation.setPassive({}, &passivated));
    EXPECT_TRUE(passivated.isEmpty());
    EXPECT_EQ(statuses(), QStringLiteral("1A2P"));
}

TEST_P(AutoPassivationTest, AnUnreadableContractTableIsReportedAndChangesNoCard) {
    someMembers();
    // Renaming the table makes every contract query fail.
    ASSERT_TRUE(dm().DB().run("ALTER TABLE KRUYEUYELIK RENAME TO KRUYEUYELIK_YOK"));
    AutoPassivation passivation(dm().DB());
    QueryResult rows;
    EXPECT_FALSE(passivation.read(rows));
    EXPECT_FALSE(passivation.lastError().isEmpty());
    EXPECT_FALSE(passivation.setPassive({1, 4}));
    EXPECT_FALSE(passivation.lastError().isEmpty());
    EXPECT_EQ(statuses(), QStringLiteral("1A2A3A4A5P6-7-8A"));
}

TEST_P(AutoPassivationTest, TheCardDateSetsEachCardWithAnEndActiveOrPassive) {
    const QDate today = QDate::currentDate();
    member(1, "Ali", "A", today.addDays(-1));
    member(2, "Banu", "P", today);
    member(3, "Cem", {}, today.addDays(-30));
    member(4, "Deniz", "P", today.addDays(5));
    member(5, "Ece", "P");
    member(6, "Fuat", {});
    member(7, "Gül", "A", today.addDays(1));
    CardDatePassivation passivation(dm().DB());
    CardDateResult result;
    // A card ending before today becomes P, and one ending today or later becomes A; cards without
    // an end keep their status. Both counts include cards already in that state: member 7 was
    // already active yet counts among the three activated with 2 and 4, while 1 and 3 are
    // passivated.
    ASSERT_TRUE(passivation.run(today, &result)) << passivation.lastError().toStdString();
    EXPECT_EQ(statuses(), QStringLiteral("1P2A3P4A5P6-7A"));
    EXPECT_EQ(result.activated, 3);
    EXPECT_EQ(result.passivated, 2);
}

TEST_P(AutoPassivationTest, TheCommandListsTheMembersAndSetsThemPassiveUnlessADryRun) {
    someMembers();
    const ProgramRun dry = passivate({"--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out, QStringLiteral("UYEID  ADI    SOYADI  KARTNO\n"
                                      "-----  -----  ------  ------\n"
                                      "1      Ali    Kaya    1001\n"
                                      "8      Aslı   Kaya    1008\n"
                                      "4      Deniz  Kaya    1004\n"
                                      "6      Fuat   Kaya    1006\n"
                                      "(4 members would be set passive)\n"));
    EXPECT_EQ(statuses(), QStringLiteral("1A2A3A4A5P6-7-8A"));

    // The real run prints the same table with "set" in place of "would be set", and member 8
    // becomes passive too.
    const ProgramRun real = passivate({});
    ASSERT_EQ(real.status, 0) << real.err.toStdString();
    EXPECT_EQ(real.out, QString(dry.out).replace("would be set", "set"));
    EXPECT_EQ(statuses(), QStringLiteral("1P2A3A4P5P6P7-8P"));

    const ProgramRun none = passivate({});
    ASSERT_EQ(none.status, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.endsWith("(0 members set passive)\n")) << none.out.toStdString();

    // someMembers sets no UYEBITIS, so the card-date run changes nothing.
    const ProgramRun cards = passivate({"--card-dates"});
    ASSERT_EQ(cards.status, 0) << cards.err.toStdString();
    EXPECT_EQ(cards.out, QStringLiteral("0 cards active, 0 cards passive by their membership end\n"));

    // Combining --dry-run with --card-dates, or passing an unknown word, exits with 2 and a usage
    // text.
    for (const QStringList& wrong : {QStringList{"--dry-run", "--card-dates"}, QStringList{"now"}}) {
        const ProgramRun refused = passivate(wrong);
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.err.startsWith("mirava: usage:")) << refused.err.toStdString();
    }
}

MIRAVA_ON_BOTH_ENGINES(AutoPassivationTest);

} // namespace
