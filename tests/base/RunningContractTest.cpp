/*
 * SetUp creates the member and contract tables, recreates the computed columns, installs the
 * contract and member views, and adds membership type 5, which every inserted card and contract
 * uses. Each test member gets one contract ending relative to today. The database-side answers are
 * gathered once into sets of member ids, and the desk and the end mark are then asked about each
 * member in turn.
 */
#include "members/RunningContract.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "datamodule/DatabaseMaintenance.h"
#include "entry/EntryDesk.h"
#include "members/AutoPassivation.h"
#include "members/ContractDbObjects.h"
#include "members/ContractRules.h"
#include "members/ExpiryLists.h"
#include "members/MemberContractView.h"
#include "support/DbTest.h"

#include <QSet>

using namespace mirava;
using namespace mirava::test;

namespace {

// Every place that tells a running contract from an ended one, asked about contracts ending
// yesterday, today and tomorrow: the database's views and lists answer by its own clock, the desk
// by its caller's.
class RunningContractTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "KRUYEUYELIK", "KRUYELIK_DONDURMA", "UYELIKTIP", "UYEGELIS",
                                 "KRUYEGIRIS_IZIN", "UYEISLEM"}));
        DatabaseMaintenance(dm()).recreateComputedColumns();
        DbObjectInstaller installer(dm());
        ContractDbObjects::install(installer);
        MemberContractView::install(installer);
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI) VALUES (5, 'Yıllık')"));
    }

    // Runs the query and collects its UYEID column into a set. A failed query is reported with the
    // database's last error and yields an empty set.
    QSet<int> members(const QString& sql) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run(sql, {}, &rows)) << dm().DB().lastError().toStdString();
        QSet<int> ids;
        for (int r = 0; r < rows.rowCount(); ++r)
            ids.insert(rows.value(r, "UYEID").toInt());
        return ids;
    }
};

TEST_P(RunningContractTest, AContractRunsEverywhereUntilTheMidnightAfterItsActualEnd) {
    const QDate today = QDate::currentDate();
    const struct {
        int member;
        int endsInDays;
        bool actualEndSet; // else the planned end stands in
    } cases[] = {
        {1, -1, true}, {2, 0, true}, {3, 1, true}, {4, -1, false}, {5, 0, false}, {6, 1, false},
    };
    for (const auto& c : cases) {
        const QDate end = today.addDays(c.endsInDays);
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF, UTIPID) VALUES (?, 'Üye', ?, ?, 'A', 5)",
            {c.member, QString::number(c.member), QString::number(1000 + c.member)}));
        // Every contract started 100 days ago. With an actual end, the planned end STARIH is set a
        // week earlier, so only FIILI_BTARIH can keep the contract running. Without one,
        // FIILI_BTARIH stays NULL and STARIH carries the end.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, SOZLESMENO, BTARIH, STARIH, FIILI_BTARIH, "
            "AKTIF) VALUES (?, ?, 5, ?, ?, ?, ?, 1)",
            {10 + c.member, c.member, QString::number(10 + c.member), today.addDays(-100),
             c.actualEndSet ? end.addDays(-7) : end, c.actualEndSet ? QVariant(end) : QVariant()}));
    }

    const QSet<int> runningView = members("SELECT UYEID FROM VW_AKTIFUYELIK");
    const QSet<int> cardView = members("SELECT UYEID FROM VWUYEUYELIK WHERE UUYELIKID IS NOT NULL");
    const QSet<int> aboutToEnd = members(ExpiryLists::aboutToEndSql(dm().DB().dialect()));
    const QSet<int> ended = members(ExpiryLists::endedSql(dm().DB().dialect()));
    QueryResult toPassivate;
    AutoPassivation passivation(dm().DB());
    ASSERT_TRUE(passivation.read(toPassivate)) << passivation.lastError().toStdString();
    QSet<int> passive;
    for (int r = 0; r < toPassivate.rowCount(); ++r)
        passive.insert(toPassivate.value(r, "UYEID").toInt());
    // The desk a minute before midnight.
    const QDateTime lateTonight(today, QTime(23, 59));
    EntryDesk desk(dm().DB());

    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("member %1, end in %2 days%3")
                         .arg(c.member)
                         .arg(c.endsInDays)
                         .arg(c.actualEndSet ? "" : ", planned end only")
                         .toStdString());
        // A contract ending today still runs and one that ended yesterday does not. So member 2,
        // ending today, must count as running, and member 4, whose planned end was yesterday, as
        // ended.
        const bool running = c.endsInDays >= 0;
        EXPECT_EQ(runningView.contains(c.member), running) << "VW_AKTIFUYELIK";
        EXPECT_EQ(cardView.contains(c.member), running) << "VWUYEUYELIK";
        EXPECT_EQ(passive.contains(c.member), !running) << "automatic passivation";
        EXPECT_EQ(aboutToEnd.contains(c.member), running) << "Üyeliği Dolacak Olanlar";
        EXPECT_EQ(ended.contains(c.member), !running) << "Üyeliği Dolmuş Olanlar";
        // The desk is asked at 23:59 today, the last minute in which a contract ending today still
        // runs. A running member must have a first tile that is enabled at that time.
        const auto tiles = desk.tiles(c.member, lateTonight);
        ASSERT_TRUE(tiles) << desk.lastError().toStdString();
        EXPECT_EQ(!tiles->isEmpty() && tiles->first().enabled(lateTonight.time()), running) << "desk";
        const QDateTime end = today.addDays(c.endsInDays).startOfDay();
        // The running contracts end today or tomorrow, within the 15 passed to endMark, and must
        // be marked Red; the ended ones must not be.
        EXPECT_EQ(ContractRules::endMark(end, lateTonight, 15) == ContractRules::EndMark::Red, running)
            << "contract list";
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(RunningContractTest);
