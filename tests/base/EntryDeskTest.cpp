/*
 * Exercises EntryDesk, which lists a member's tiles, searches members and reads entry parameters,
 * and VisitRecorder, which turns a VisitRequest into an entry, an exit, a refusal or a repeated
 * read, directly on the fixture's database. Dates are built around the fixed Wednesday kEntryDay,
 * so weekday windows and monthly quotas give the same answers on any run. The fixture's helpers
 * insert members, membership types, contracts, entry windows and visit rows with plain SQL.
 * Results are read back through fresh EntryDesk or VisitRecorder objects on the same connection.
 * desksAtOnce sends one request from several threads, each on its own workstation connection, to
 * check that desks racing on the same change record it once.
 */
#include "entry/EntryDesk.h"
#include "datamodule/ParamStore.h"
#include "entry/VisitRecorder.h"
#include "support/DbTest.h"

#include <QSet>
#include <QThread>
#include <latch>
#include <vector>

using namespace mirava;
using namespace mirava::test;

namespace {

// Wednesday 18 March 2026, the desk's fixed clock.
const QDate kEntryDay(2026, 3, 18);

class EntryDeskTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYEISLEM", "KRUYEISLEM", "UYEGELIS", "KRUYEUYELIK", "UYELIKTIP",
                                 "KRUYEGIRIS_IZIN"}));
        // Kayahan contains "Kaya", and card 1000 is a prefix of cards 10001 and 10002; the search
        // test relies on both.
        member(1, "Ayşe", "Kaya", "10001");
        member(2, "Kayahan", "Demir", "10002");
        member(3, "Ali", "Veli", "1000");
        // Types 1 and 2 have GIRISSAYISI 0, which these tests treat as no monthly limit; type 3
        // allows 8 entries a month.
        type(1, "Fitness", 0);
        type(2, "Sabah", 0);
        type(3, "Aylık 8", 8);
    }

    static QDateTime at(int hour, int minute = 0) { return {kEntryDay, QTime(hour, minute)}; }

    // status goes to AKTIF; "A" is the default, and the passive-card test passes "P".
    void member(int id, const char* first, const char* last, const char* card, const char* status = "A") {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF) VALUES (?, ?, ?, ?, ?)",
                          {id, QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(card),
                           QString::fromUtf8(status)}))
            << dm().DB().lastError().toStdString();
    }
    void type(int id, const char* name, int quota) {
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, ACIKLAMA, GIRISSAYISI) VALUES (?, ?, ?, ?)",
            {id, QString::fromUtf8(name), QString::fromUtf8(name) + " üyeliği", quota}))
            << dm().DB().lastError().toStdString();
    }
    // actualEnd fills FIILI_BTARIH, which, when set, replaces the planned end STARIH: contract 14
    // below ends yesterday by it although its STARIH is next month. second fills DOUBLE_UYEID, the
    // other member who shares the contract.
    void contract(int id, int holder, int typeId, const QDate& start, const QDate& end,
                  const QVariant& actualEnd = {}, int active = 1, const QVariant& second = {}) {
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, BTARIH, STARIH, FIILI_BTARIH, "
            "AKTIF, DOUBLE_UYEID, GIRISCIKISACK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Havlu verilir')",
            {id, holder, typeId, start, end, actualEnd, active, second}))
            << dm().DB().lastError().toStdString();
    }
    // A running year's contract.
    void runningContract(int id, int holder, int typeId) {
        // Three months back to nine ahead, so the contract runs on kEntryDay and on every other
        // date these tests use, 1 April included.
        contract(id, holder, typeId, kEntryDay.addMonths(-3), kEntryDay.addMonths(9));
    }
    // days is a ';'-separated list of weekday numbers with Monday as 0, so "2;4" covers Wednesday,
    // the entry day; from is the first date the window applies.
    void window(int id, int typeId, const char* days, const char* start, const char* end,
                const QDate& from = QDate(2026, 1, 1)) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEGIRIS_IZIN (ID, TARIH, UTIPIID, GUNLER, BSAAT, SSAAT) "
                                  "VALUES (?, ?, ?, ?, ?, ?)",
                                  {id, from, typeId, QString::fromLatin1(days), QString::fromLatin1(start),
                                   QString::fromLatin1(end)}));
    }
    // TARIH takes only the date of entered and SAAT the full time; a null left makes the visit
    // open. kind is GIRIS or CIKIS, and key goes to ANAHTARNO.
    void visit(int memberId, const QVariant& contractId, const QDateTime& entered, const QVariant& left,
               const char* kind = "GIRIS", const char* key = "") {
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, UUYELIKID, TARIH, SAAT, CIKISSAAT, TIP, "
                                  "ANAHTARNO) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                  {memberId, contractId, entered.date(), entered, left,
                                   QString::fromLatin1(kind), QString::fromLatin1(key)}))
            << dm().DB().lastError().toStdString();
    }
    // Visit i runs from 07:i to 08:i on the given day, so every row counts for that day's month;
    // visits must stay below 60 for the minutes to be valid.
    void closedVisits(int memberId, int contractId, const QDate& day, int visits) {
        for (int i = 0; i < visits; ++i)
            visit(memberId, contractId, QDateTime(day, QTime(7, i)), QDateTime(day, QTime(8, i)));
    }

    // A fresh VisitRecorder on the test's own connection for each call, so nothing but the stored
    // rows carries from one request to the next.
    VisitOutcome record(int memberId, int contractId, VisitRequest::Action action, const QDateTime& now,
                        const QString& key = {}) {
        VisitRequest request;
        request.memberId = memberId;
        request.contractId = contractId;
        request.action = action;
        request.now = now;
        request.keyNumber = key;
        return VisitRecorder(dm().DB()).record(request);
    }
    // A turnstile's read of the member's card on the contract.
    VisitOutcome cardRead(int memberId, int contractId, const QDateTime& now, int repeatSeconds) {
        VisitRequest request;
        request.memberId = memberId;
        request.contractId = contractId;
        request.action = VisitRequest::CardRead;
        request.now = now;
        // A read within repeatSeconds of the member's last passage does nothing.
        request.repeatSeconds = repeatSeconds;
        return VisitRecorder(dm().DB()).record(request);
    }
    // The exit on the tile of an open visit without a contract.
    VisitOutcome leaveVisit(int memberId, int visitId, const QDateTime& now) {
        VisitRequest request;
        request.memberId = memberId;
        // visitId, not contractId, names the row to close.
        request.visitId = visitId;
        request.action = VisitRequest::Leave;
        request.now = now;
        return VisitRecorder(dm().DB()).record(request);
    }
    // Called right after visit() to capture the id the database gave the row just inserted.
    int lastVisit() { return count("SELECT MAX(UYEGELISID) FROM UYEGELIS"); }
    EntryTile tileOf(int memberId, int contractId, const QDateTime& now) {
        EntryDesk desk(dm().DB());
        const auto tile = desk.tile(memberId, contractId, now);
        // A missing tile fails the check but returns a default EntryTile, so the caller's
        // remaining checks still run.
        EXPECT_TRUE(tile) << "no tile for contract " << contractId << ' ' << desk.lastError().toStdString();
        return tile.value_or(EntryTile());
    }
    // The ids keep the desk's order, so comparing them with a list also checks how tiles are
    // sorted.
    QList<int> contractsOf(int memberId, const QDateTime& now) {
        EntryDesk desk(dm().DB());
        const auto tiles = desk.tiles(memberId, now);
        EXPECT_TRUE(tiles) << desk.lastError().toStdString();
        QList<int> ids;
        for (const EntryTile& tile : tiles.value_or(QVector<EntryTile>()))
            ids.append(tile.contractId);
        return ids;
    }
    // Desks on their own connections, released together on one request.
    std::vector<VisitOutcome> desksAtOnce(int desks, const VisitRequest& request) {
        std::vector<VisitOutcome> outcomes(desks);
        // The latch holds each thread until every desk has opened its connection, so the record
        // calls race as closely as possible.
        std::latch ready(desks);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int d = 0; d < desks; ++d) {
            // Each thread writes only its own slot of outcomes; request, outcomes and ready are
            // captured by reference and stay valid because every thread is waited for before
            // returning.
            threads.emplace_back(QThread::create([this, &outcomes, &ready, &request, d] {
                ScriptedMessageService quiet;
                // A separate workstation per thread gives each desk its own database connection;
                // the scripted message service keeps it from prompting.
                auto desk = openWorkstation(QStringLiteral("DESK%1").arg(d), &quiet);
                ready.arrive_and_wait();
                outcomes[d] = VisitRecorder(desk->DB()).record(request);
            }));
        }
        for (auto& thread : threads)
            thread->start();
        for (auto& thread : threads)
            thread->wait();
        return outcomes;
    }

    int visits() { return count("SELECT COUNT(*) FROM UYEGELIS"); }
    int openVisits() { return count("SELECT COUNT(*) FROM UYEGELIS WHERE CIKISSAAT IS NULL"); }
};

TEST_P(EntryDeskTest, ContractsRunningTodayHaveTilesWithBothEndDaysIncluded) {
    const QDate today = kEntryDay;
    contract(10, 1, 1, today.addYears(-1), today.addDays(-20), today);              // actual end today
    contract(11, 1, 1, today.addDays(1), today.addYears(1));                        // starts tomorrow
    contract(12, 1, 1, today, today.addYears(1));                                   // starts today
    contract(13, 1, 1, today.addMonths(-6), today);                                 // planned end today
    contract(14, 1, 1, today.addMonths(-6), today.addMonths(1), today.addDays(-1)); // ended yesterday
    contract(15, 1, 1, today.addYears(-2), today.addYears(-1));                     // long over
    contract(16, 2, 1, today.addMonths(-1), today.addMonths(1));                    // another member's
    // Still inside on a contract that ended yesterday: the tile stays for the exit.
    contract(17, 1, 1, today.addMonths(-6), today.addDays(-1));
    visit(1, 17, QDateTime(today.addDays(-1), QTime(22, 0)), QVariant());

    // At 23:59, contract 11 starts tomorrow, 14 ended yesterday by its actual end, 15 is long over
    // and 16 is member 2's, while 17 stays only for the visit still open since last night.
    EXPECT_EQ(contractsOf(1, at(23, 59)), (QList<int>{10, 12, 13, 17}));
    EXPECT_TRUE(tileOf(1, 10, at(10)).enabled(QTime(10, 0)));
    EXPECT_EQ(record(1, 10, VisitRequest::Enter, at(10)).kind, VisitOutcome::Entered);
    // A contract with no tile today cannot be entered either; the refusal is the no-contract text.
    EXPECT_EQ(record(1, 11, VisitRequest::Enter, at(10)).reason, VisitRecorder::noContractText());
    const EntryTile over = tileOf(1, 17, at(10));
    EXPECT_TRUE(over.inside());
    // inside() and runsToday are separate: the tile is shown for the exit although the contract no
    // longer runs.
    EXPECT_FALSE(over.runsToday);
    EXPECT_EQ(record(1, 17, VisitRequest::Leave, at(10, 5)).kind, VisitOutcome::Left);
    // Once that visit is closed, nothing keeps contract 17 on the list.
    EXPECT_EQ(contractsOf(1, at(11)), (QList<int>{10, 12, 13}));
}

TEST_P(EntryDeskTest, TheSecondMemberOfADoubleContractComesInUnderHisOwnNumber) {
    contract(20, 1, 1, kEntryDay.addMonths(-1), kEntryDay.addMonths(11), QVariant(), 1, 2);
    // Member 2 owes an instalment due yesterday and an extra sale; a later instalment is not due.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEISLEM (UYEID, ISLEMTIPI, ISLEM, GERCEK, GELIR, TAHSILAT, TARIH) "
        "VALUES (2, 1, ?, 0, NULL, 100, ?), (2, 1, ?, 0, NULL, 500, ?), (2, 0, 'SAUNA', 1, 30, 5, ?)",
        {QStringLiteral("Ödeme"), kEntryDay.addDays(-1), QStringLiteral("Ödeme"), kEntryDay.addDays(10),
         kEntryDay}));
    // Contract 20 has a tile for both its holder and its second member.
    EXPECT_EQ(contractsOf(2, at(9)), QList<int>{20});
    EXPECT_EQ(contractsOf(1, at(9)), QList<int>{20});

    // The key " 42 " is stored trimmed as "42".
    const VisitOutcome entered = record(2, 20, VisitRequest::Enter, at(9, 15), QStringLiteral(" 42 "));
    ASSERT_EQ(entered.kind, VisitOutcome::Entered) << entered.reason.toStdString();
    QueryResult rows;
    ASSERT_TRUE(
        dm().DB().run("SELECT UYEID, UUYELIKID, TIP, ADISOYADI, KARTNO, TARIH, SAAT, MESAJ, ANAHTARNO, "
                      "TOPLAMBORCU, EXTRABORCU, CIKISSAAT FROM UYEGELIS WHERE UYEGELISID = ?",
                      {entered.visitId}, &rows));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "UYEID").toInt(), 2);
    EXPECT_EQ(rows.value(0, "UUYELIKID").toInt(), 20);
    EXPECT_EQ(rows.value(0, "TIP").toString(), QStringLiteral("GIRIS"));
    // Name and card come from member 2, who entered, not from the holder, member 1.
    EXPECT_EQ(rows.value(0, "ADISOYADI").toString(), QStringLiteral("Kayahan Demir"));
    EXPECT_EQ(rows.value(0, "KARTNO").toString(), QStringLiteral("10002"));
    EXPECT_EQ(QueryResult::toDateTime(rows.value(0, "TARIH")), kEntryDay.startOfDay());
    EXPECT_EQ(QueryResult::toDateTime(rows.value(0, "SAAT")), at(9, 15));
    EXPECT_EQ(rows.value(0, "MESAJ").toString(), QString());
    EXPECT_EQ(rows.value(0, "ANAHTARNO").toString(), QStringLiteral("42"));
    // The 100 instalment due yesterday is owed and the 500 due in ten days is not, giving 100; the
    // extra sale owes GELIR 30 less TAHSILAT 5, giving 25.
    EXPECT_DOUBLE_EQ(rows.value(0, "TOPLAMBORCU").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(rows.value(0, "EXTRABORCU").toDouble(), 25.0);
    EXPECT_TRUE(rows.value(0, "CIKISSAAT").isNull());

    // Inside is a person's state: the holder is still outside on the shared contract.
    EXPECT_TRUE(tileOf(2, 20, at(9, 20)).inside());
    EXPECT_FALSE(tileOf(1, 20, at(9, 20)).inside());
    // A cash row of 25 on the entry day settles the extra sale: 30 - 5 - 25 leaves 0 when the exit
    // recomputes the figure.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO UYEISLEM (UYEID, ISLEMTIPI, ISLEM, GERCEK, GELIR, TAHSILAT, TARIH) "
                      "VALUES (2, 0, 'NAKIT', 1, 0, 25, ?)",
                      {kEntryDay}));
    // The exit closes the row the entry wrote instead of adding one.
    const VisitOutcome left = record(2, 20, VisitRequest::Leave, at(11, 40));
    ASSERT_EQ(left.kind, VisitOutcome::Left) << left.reason.toStdString();
    EXPECT_EQ(left.visitId, entered.visitId);
    ASSERT_TRUE(dm().DB().run("SELECT CIKISSAAT, EXTRABORCU FROM UYEGELIS WHERE UYEGELISID = ?",
                              {entered.visitId}, &rows));
    EXPECT_EQ(QueryResult::toDateTime(rows.value(0, "CIKISSAAT")), at(11, 40));
    EXPECT_DOUBLE_EQ(rows.value(0, "EXTRABORCU").toDouble(), 0.0) << "balances at the exit";
    EXPECT_EQ(visits(), 1) << "an exit writes no row";
}

TEST_P(EntryDeskTest, WindowsAdmitByTheProgramsWeekdayAndHourBothEndsIncluded) {
    runningContract(30, 1, 2);
    // Window 1 lists weekday 2, the Wednesday kEntryDay falls on, from 09:00 to 12:00.
    window(1, 2, "2;4", "09:00", "12:00");
    window(2, 2, "0", "06:00", "23:00"); // Mondays only
    // From next week on a longer window applies; not yet.
    window(3, 2, "2", "07:00", "22:00", kEntryDay.addDays(1));
    runningContract(31, 1, 1);

    // Both ends of a window admit, and one minute outside either does not; the text names the
    // window that applies that day and is empty when none does.
    const struct {
        QDateTime now;
        bool enabled;
        const char* text;
    } cases[] = {
        {at(9, 0), true, "Giriş/Çıkış Saati : 09:00/12:00"},
        {at(12, 0), true, "Giriş/Çıkış Saati : 09:00/12:00"},
        {at(12, 1), false, "Giriş/Çıkış Saati : 09:00/12:00"},
        {at(8, 59), false, "Giriş/Çıkış Saati : 09:00/12:00"},
        {QDateTime(kEntryDay.addDays(-2), QTime(21, 0)), true, "Giriş/Çıkış Saati : 06:00/23:00"}, // Monday
        {QDateTime(kEntryDay.addDays(-1), QTime(10, 0)), false, ""}, // Tuesday: no window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        const EntryTile tile = tileOf(1, 30, c.now);
        EXPECT_TRUE(tile.restricted);
        EXPECT_EQ(tile.enabled(c.now.time()), c.enabled);
        EXPECT_EQ(tile.windowText(), QString::fromUtf8(c.text));
        // A type without windows admits at any hour.
        const EntryTile free = tileOf(1, 31, c.now);
        EXPECT_FALSE(free.restricted);
        EXPECT_TRUE(free.enabled(c.now.time()));
    }

    // An entry outside the window is refused before any row is written.
    const VisitOutcome late = record(1, 30, VisitRequest::Enter, at(12, 1));
    EXPECT_EQ(late.kind, VisitOutcome::Refused);
    EXPECT_EQ(late.reason, QStringLiteral("Giriş saati dışında."));
    EXPECT_EQ(visits(), 0);
    ASSERT_EQ(record(1, 30, VisitRequest::Enter, at(11, 59)).kind, VisitOutcome::Entered);
    // Inside, the member leaves whenever he wants.
    EXPECT_TRUE(tileOf(1, 30, at(23, 30)).enabled(QTime(23, 30)));
    EXPECT_EQ(record(1, 30, VisitRequest::Leave, at(23, 30)).kind, VisitOutcome::Left);
}

TEST_P(EntryDeskTest, TheMonthlyQuotaCountsThisMonthsEntriesAndNeverKeepsAMemberIn) {
    runningContract(40, 1, 3);
    closedVisits(1, 40, QDate(2026, 2, 27), 5); // last month: not counted
    closedVisits(1, 40, QDate(2026, 3, 1), 7);
    runningContract(41, 3, 3);
    closedVisits(3, 41, QDate(2026, 3, 2), 7);
    // Entries of another member on the same contract count for him, not for member 1.
    ASSERT_TRUE(dm().DB().run("UPDATE KRUYEUYELIK SET DOUBLE_UYEID = 2 WHERE UUYELIKID = 40"));
    closedVisits(2, 40, QDate(2026, 3, 3), 4);

    // Only member 1's seven March visits count: February's five and member 2's four on the same
    // contract are left out.
    const EntryTile seventh = tileOf(1, 40, at(10));
    EXPECT_EQ(seventh.entriesThisMonth, 7);
    // The text shows the quota of 8 before the 7 entries used.
    EXPECT_EQ(seventh.countText(), QStringLiteral("Giriş : 8/7"));
    // The eighth entry reaches the quota and is still allowed.
    const VisitOutcome eighth = record(1, 40, VisitRequest::Enter, at(10));
    ASSERT_EQ(eighth.kind, VisitOutcome::Entered) << eighth.reason.toStdString();
    ASSERT_EQ(record(1, 40, VisitRequest::Leave, at(11)).kind, VisitOutcome::Left);

    const int before = visits();
    // A ninth would exceed 8, so it is refused.
    const VisitOutcome ninth = record(1, 40, VisitRequest::Enter, at(18));
    EXPECT_EQ(ninth.kind, VisitOutcome::Refused);
    EXPECT_EQ(ninth.reason, QStringLiteral("Toplam giriş sayınız dolmuş."));
    EXPECT_EQ(visits(), before) << "a refused entry writes nothing";
    EXPECT_TRUE(tileOf(1, 40, at(18)).enabled(QTime(18, 0))) << "the click tells why";
    // Next month the quota starts again.
    EXPECT_EQ(tileOf(1, 40, QDateTime(QDate(2026, 4, 1), QTime(10, 0))).entriesThisMonth, 0);

    // Member 3 uses his eighth entry and leaves with the quota used up.
    ASSERT_EQ(record(3, 41, VisitRequest::Enter, at(10)).kind, VisitOutcome::Entered);
    // The quota is used up while member 3 is still inside, yet the exit below is recorded.
    EXPECT_TRUE(tileOf(3, 41, at(12)).quotaUsedUp());
    EXPECT_EQ(record(3, 41, VisitRequest::Leave, at(12)).kind, VisitOutcome::Left);
    EXPECT_EQ(openVisits(), 0);
}

TEST_P(EntryDeskTest, APassiveCardOrInactiveContractKeepsMembersOutButLetsThemLeave) {
    member(4, "Can", "Öz", "10004", "P");
    runningContract(50, 4, 1);
    runningContract(51, 4, 1);
    contract(52, 1, 1, kEntryDay.addMonths(-1), kEntryDay.addMonths(1), QVariant(), 0);
    // Member 4 has been inside on contract 51 since 08:00.
    visit(4, 51, at(8), QVariant());

    // A passive card blocks entry on the member's contracts, and an inactive contract (AKTIF 0)
    // blocks entry on itself; each refusal gives its own reason.
    EXPECT_FALSE(tileOf(4, 50, at(10)).enabled(QTime(10, 0)));
    EXPECT_EQ(record(4, 50, VisitRequest::Enter, at(10)).reason, QStringLiteral("Üye kartı pasif."));
    EXPECT_FALSE(tileOf(1, 52, at(10)).enabled(QTime(10, 0)));
    EXPECT_EQ(record(1, 52, VisitRequest::Enter, at(10)).reason, QStringLiteral("Üyelik aktif değil."));
    // Only the seeded open visit exists, so neither refusal wrote a row.
    EXPECT_EQ(visits(), 1);

    // The open visit keeps the tile enabled, so the member can leave despite the passive card.
    EXPECT_TRUE(tileOf(4, 51, at(10)).enabled(QTime(10, 0)));
    EXPECT_EQ(record(4, 51, VisitRequest::Leave, at(10)).kind, VisitOutcome::Left);
    EXPECT_EQ(openVisits(), 0);
}

TEST_P(EntryDeskTest, ADeskSeeingAnOldStateIsRefusedAndWritesNothing) {
    runningContract(60, 1, 1);
    ASSERT_EQ(record(1, 60, VisitRequest::Enter, at(9)).kind, VisitOutcome::Entered);
    // Each request below asks for a change the stored rows no longer allow, as a desk showing an
    // older state would, and each gets its own refusal text.
    const VisitOutcome twice = record(1, 60, VisitRequest::Enter, at(9, 1));
    EXPECT_EQ(twice.kind, VisitOutcome::Refused);
    EXPECT_EQ(twice.reason, VisitRecorder::alreadyInsideText());
    ASSERT_EQ(record(1, 60, VisitRequest::Leave, at(10)).kind, VisitOutcome::Left);
    EXPECT_EQ(record(1, 60, VisitRequest::Leave, at(10, 1)).reason, VisitRecorder::alreadyLeftText());
    // A key of sixteen characters is over the allowed length.
    EXPECT_EQ(record(1, 60, VisitRequest::Enter, at(11), QString(16, u'9')).reason,
              VisitRecorder::keyTooLongText());
    // Member 2 has no claim on member 1's contract and contract 999 does not exist; both read as
    // no contract.
    EXPECT_EQ(record(2, 60, VisitRequest::Enter, at(11)).reason, VisitRecorder::noContractText());
    EXPECT_EQ(record(1, 999, VisitRequest::Enter, at(11)).reason, VisitRecorder::noContractText());
    // Only the first entry's row exists, closed by the single accepted exit.
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(openVisits(), 0);
}

TEST_P(EntryDeskTest, SearchFindsNamesAnywhereAndCardNumbersExactly) {
    member(5, "Şule", "Işık", "20005");
    member(6, "Yüzde", "%Yüz", "20006");
    // Names match as substrings regardless of case and Turkish letters, so "sule isik" finds Şule
    // Işık; card numbers match only whole after trimming, so "0001" finds nothing; "%" is matched
    // literally; a blank text finds no one.
    const struct {
        const char* text;
        QList<int> members;
    } cases[] = {
        {"kaya", {1, 2}}, // Ayşe Kaya, Kayahan Demir: the choice dialog's list
        {"AYŞE KAYA", {1}}, {"sule isik", {5}}, {"1000", {3}}, // the card 1000 only, not 10001 or 10002
        {" 10002 ", {2}},   {"0001", {}},       {"%", {6}},    // a literal percent sign
        {"  ", {}},
    };
    EntryDesk desk(dm().DB());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = desk.find(QString::fromUtf8(c.text));
        ASSERT_TRUE(found) << desk.lastError().toStdString();
        QList<int> ids;
        for (const EntryMember& m : *found)
            ids.append(m.id);
        EXPECT_EQ(ids, c.members);
    }
    // findByCard looks at card numbers only, so a surname finds no one.
    const auto byCard = desk.findByCard(QStringLiteral("10001"));
    ASSERT_TRUE(byCard);
    ASSERT_EQ(byCard->size(), 1);
    EXPECT_EQ(byCard->first().fullName(), QStringLiteral("Ayşe Kaya"));
    EXPECT_TRUE(desk.findByCard(QStringLiteral("Kaya"))->isEmpty());
}

TEST_P(EntryDeskTest, TheKeyOfTheNewestVisitIsOfferedWhileItIsAnEntry) {
    ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET GIRISMESAJ = 'Doğum günü' WHERE UYEID = 1"));
    // The closed visit holds key 12; of the two open visits from yesterday, the 09:00 one is newer
    // by time although inserted before the 07:00 one, so its key 34 is offered.
    visit(1, QVariant(), QDateTime(kEntryDay.addDays(-3), QTime(18, 0)), at(19), "GIRIS", "12");
    visit(1, QVariant(), QDateTime(kEntryDay.addDays(-1), QTime(9, 0)), QVariant(), "GIRIS", "34");
    visit(1, QVariant(), QDateTime(kEntryDay.addDays(-1), QTime(7, 0)), QVariant(), "GIRIS", "56");
    EntryDesk desk(dm().DB());
    auto read = desk.member(1, kEntryDay);
    ASSERT_TRUE(read) << desk.lastError().toStdString();
    EXPECT_EQ(read->keyNumber, QStringLiteral("34"));
    EXPECT_EQ(read->entryMessage, QStringLiteral("Doğum günü"));
    EXPECT_EQ(read->cardNumber, QStringLiteral("10001"));
    // There are no UYEISLEM rows, so the balance is 0.
    EXPECT_DOUBLE_EQ(read->balance(), 0.0);
    // A manual exit from the member card is the newest visit now: no key to offer.
    visit(1, QVariant(), QDateTime(kEntryDay.addDays(-1), QTime(20, 0)), QVariant(), "CIKIS", "34");
    read = desk.member(1, kEntryDay);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->keyNumber.isEmpty());
    // An unknown member gives no value and leaves lastError empty.
    EXPECT_FALSE(desk.member(99, kEntryDay));
    EXPECT_TRUE(desk.lastError().isEmpty());
}

TEST_P(EntryDeskTest, TheKeyQuestionIsAskedForABlankKeyUnlessSwitchedOff) {
    ParamStore& params = dm().params();
    // A key of only spaces counts as blank.
    EXPECT_TRUE(EntryDesk::asksForKey(params, QStringLiteral("  ")));
    EXPECT_FALSE(EntryDesk::asksForKey(params, QStringLiteral("12")));
    // The switch in the Genel section turns the question off even for an empty key.
    ASSERT_TRUE(params.WriteParam(QStringLiteral("Genel"), QStringLiteral("Anahtar Uyarısı Gelmesin"), "1"));
    EXPECT_FALSE(EntryDesk::asksForKey(params, QString()));
}

TEST_P(EntryDeskTest, DesksEnteringAndLeavingTogetherRecordOnce) {
    constexpr int kDesks = 8;
    runningContract(70, 1, 3);
    // Seven March visits on a quota-8 type make the racing entry the eighth, so a losing desk may
    // see the quota used up rather than the member inside.
    closedVisits(1, 70, QDate(2026, 3, 2), 7);
    VisitRequest request;
    request.memberId = 1;
    request.contractId = 70;
    request.now = at(10);
    // The same request first enters and then, an hour later, leaves; each round must be recorded
    // by exactly one desk.
    for (const VisitRequest::Action action : {VisitRequest::Enter, VisitRequest::Leave}) {
        request.action = action;
        const std::vector<VisitOutcome> outcomes = desksAtOnce(kDesks, request);
        int recorded = 0;
        for (const VisitOutcome& outcome : outcomes) {
            // No desk may fail; every desk that records nothing must be refused with one of the
            // three expected reasons.
            ASSERT_NE(outcome.kind, VisitOutcome::Failed) << outcome.reason.toStdString();
            recorded += outcome.recorded() ? 1 : 0;
            if (!outcome.recorded()) {
                EXPECT_TRUE(
                    QSet<QString>({VisitRecorder::alreadyInsideText(), VisitRecorder::alreadyLeftText(),
                                   QStringLiteral("Toplam giriş sayınız dolmuş.")})
                        .contains(outcome.reason))
                    << outcome.reason.toStdString();
            }
        }
        EXPECT_EQ(recorded, 1);
        request.now = at(11);
    }
    // Seven seeded rows plus the single entry; the exit closed that row rather than adding one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE UUYELIKID = 70"), 8);
    EXPECT_EQ(openVisits(), 0);
}

TEST_P(EntryDeskTest, EveryOpenVisitWithoutAContractTileHasATileThatOnlyLetsTheMemberLeave) {
    runningContract(90, 1, 1);
    runningContract(91, 2, 1);
    visit(1, QVariant(), at(8), QVariant()); // "Giriş Ekle" on the member card
    const int cardEntry = lastVisit();
    visit(1, QVariant(), at(8, 5), QVariant(), "CIKIS"); // "Çıkış Ekle" on the member card
    const int cardExit = lastVisit();
    visit(1, 99, at(8, 10), QVariant()); // on a contract deleted since
    const int deletedContract = lastVisit();
    visit(1, 91, at(8, 15), QVariant()); // on another member's contract
    const int othersContract = lastVisit();
    visit(1, QVariant(), at(7), at(7, 30)); // closed: no tile
    visit(1, 90, at(8, 20), QVariant());    // carried by the contract's own tile
    const int onContract = lastVisit();

    EntryDesk desk(dm().DB());
    const auto tiles = desk.tiles(1, at(10));
    ASSERT_TRUE(tiles) << desk.lastError().toStdString();
    QList<int> openVisitIds;
    // Contract 90's tile carries its own open visit; each other open visit of member 1 gets a tile
    // of its own that only allows leaving.
    for (const EntryTile& tile : *tiles) {
        if (!tile.openVisitOnly) {
            EXPECT_EQ(tile.contractId, 90);
            EXPECT_EQ(tile.openVisitId, onContract);
            continue;
        }
        SCOPED_TRACE(tile.openVisitId);
        openVisitIds.append(tile.openVisitId);
        EXPECT_EQ(tile.contractId, 0);
        EXPECT_TRUE(tile.enabled(QTime(10, 0)));
        EXPECT_EQ(tile.actionText(), QStringLiteral("Çıkış"));
        EXPECT_EQ(tile.typeName, QStringLiteral("Üyeliksiz Giriş"));
        EXPECT_TRUE(tile.countText().isEmpty());
    }
    // The open-visit tiles follow their entry times, and the CIKIS row counts as open because its
    // CIKISSAAT is null.
    EXPECT_EQ(openVisitIds, (QList<int>{cardEntry, cardExit, deletedContract, othersContract}));
    // Index 1 is the first open-visit tile, right after contract 90's tile, and its note shows the
    // 08:00 entry.
    EXPECT_EQ(tiles->at(1).typeNote, QStringLiteral("Açık kayıt : 18.03.2026 08:00"));

    // Such a visit only closes; nobody comes in on it.
    VisitRequest entry;
    entry.memberId = 1;
    entry.visitId = cardEntry;
    entry.now = at(10);
    EXPECT_EQ(VisitRecorder(dm().DB()).record(entry).kind, VisitOutcome::Refused);
    EXPECT_EQ(leaveVisit(2, cardEntry, at(10)).kind, VisitOutcome::Refused) << "another member's visit";
    for (const int visitId : openVisitIds) {
        const VisitOutcome left = leaveVisit(1, visitId, at(10, 30));
        ASSERT_EQ(left.kind, VisitOutcome::Left) << left.reason.toStdString();
        EXPECT_EQ(left.visitId, visitId);
    }
    EXPECT_EQ(leaveVisit(1, cardEntry, at(10, 31)).reason, VisitRecorder::alreadyLeftText());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE CIKISSAAT IS NULL"), 1) << "the contract's visit";
    // Closing fills CIKISSAAT on the manual exit row and keeps its TIP as CIKIS.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE UYEGELISID = " + QString::number(cardExit) +
                    " AND CIKISSAAT IS NOT NULL AND TIP = 'CIKIS'"),
              1);
    // With those visits closed, only the running contract 90 has a tile.
    EXPECT_EQ(contractsOf(1, at(11)), QList<int>{90});
}

TEST_P(EntryDeskTest, CardsReadAtOnceEnterOnceAndARepeatedReadDoesNothing) {
    constexpr int kDesks = 8;
    constexpr int kRepeatSeconds = 5;
    runningContract(100, 1, 1);
    VisitRequest request;
    request.memberId = 1;
    request.contractId = 100;
    request.action = VisitRequest::CardRead;
    request.now = at(10);
    request.repeatSeconds = kRepeatSeconds;
    int entered = 0;
    // Of eight simultaneous reads, one enters and the rest fall within the guard of that passage.
    for (const VisitOutcome& outcome : desksAtOnce(kDesks, request)) {
        EXPECT_TRUE(outcome.kind == VisitOutcome::Entered || outcome.kind == VisitOutcome::Repeated)
            << outcome.kind << ' ' << outcome.reason.toStdString();
        entered += outcome.kind == VisitOutcome::Entered ? 1 : 0;
    }
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(visits(), 1);
    EXPECT_EQ(openVisits(), 1);

    // Within the seconds of the last passage, before or after it by another desk's clock, nothing.
    for (const QDateTime& again : {at(10).addSecs(kRepeatSeconds - 1), at(10).addSecs(1 - kRepeatSeconds)})
        EXPECT_EQ(cardRead(1, 100, again, kRepeatSeconds).kind, VisitOutcome::Repeated);
    // Exactly 5 seconds after the entry is outside the guard, so the read flips the state and
    // records the exit.
    const QDateTime later = at(10).addSecs(kRepeatSeconds);
    EXPECT_EQ(cardRead(1, 100, later, kRepeatSeconds).kind, VisitOutcome::Left);
    EXPECT_EQ(cardRead(1, 100, later.addSecs(1), kRepeatSeconds).kind, VisitOutcome::Repeated)
        << "the exit is the last passage now";
    // A guard of 0 lets the read enter again at once, and type 1 has no quota to stop it.
    EXPECT_EQ(cardRead(1, 100, later.addSecs(1), 0).kind, VisitOutcome::Entered) << "the guard off";
    EXPECT_EQ(visits(), 2);
}

TEST_P(EntryDeskTest, TheRepeatedReadGuardIsAWorkingParameterInSeconds) {
    ParamStore& params = dm().params();
    // With nothing stored, the guard is 5 seconds.
    EXPECT_EQ(EntryDesk::repeatedReadSeconds(params), 5);
    const struct {
        const char* value;
        int seconds;
    } cases[] = {{"0", 0}, {" 30 ", 30}, {"-4", 0}, {"beş", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(params.WriteParam(QStringLiteral("Giris"), EntryDesk::repeatedReadKey(),
                                      QString::fromUtf8(c.value)));
        EXPECT_EQ(EntryDesk::repeatedReadSeconds(params), c.seconds);
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(EntryDeskTest);
