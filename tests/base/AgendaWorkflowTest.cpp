/*
 * Exercises the spa agenda workflow on a fixture seeded with one service, three staff, one room
 * and member 7. Each test builds AJANDA rows with addEntry or pendingOfMember and calls one of
 * AgendaStatus, AgendaUnscheduling, ClosedTime or AgendaScheduling. It then reads single columns
 * back through field to check two things: a refused call leaves every row as it was, and an
 * accepted call writes all its columns. Rights come from USERD rows written by grant for the group
 * and user set in SetUp, and the rights cache is cleared after each change so the next check sees
 * them.
 */
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "spa/AgendaDeletion.h"
#include "spa/AgendaScheduling.h"
#include "spa/AgendaStatus.h"
#include "spa/AgendaUnscheduling.h"
#include "spa/ClosedTime.h"
#include "support/SpaFixture.h"
#include "users/Rights.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// Every booking lies on this day, and kWorkflowNow is the day before, so a time written as "now"
// never equals a booking time.
const QDate kWorkflowDay(2031, 6, 11);
const QDateTime kWorkflowNow(QDate(2031, 6, 10), QTime(9, 0));
const QString kWorkflowReason = QStringLiteral("Misafir gelmedi");

// Builds a time on kWorkflowDay; for example, workflowAt(10, 50) is 10:50 on that day.
QDateTime workflowAt(int hour, int minute = 0) {
    return {kWorkflowDay, QTime(hour, minute)};
}

class AgendaWorkflowTest : public SpaFixture {
protected:
    // Returns early when the base set-up skipped or failed, so nothing is written into an
    // unfinished fixture. UserG "SPA" matches the KODU that grant writes, and userId 5 is the
    // USERID the unscheduling log is checked for.
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"USERD"}));
        addService(1, "Masaj", 100, "TL", 50);
        addStaff(1, "Zeynep");
        addStaff(2, "Ali");
        addStaff(3, "Cem");
        addRoom(1, "Oda 1");
        addMember(7, "Ayşe", "Kaya", "100042");
        ASSERT_TRUE(dm().DB().run(
            "UPDATE UYEKART SET ACIKLAMA = 'Sırt ağrısı', CEP = '05321234567' WHERE UYEID = 7"));
        dm().ctx().UserG = "SPA";
        dm().ctx().userId = 5;
        ClearRightsCache();
    }
    // Replaces any USERD row for this right with one for group SPA whose SIL column carries the
    // grant. It then clears the rights cache so the next check reads the new row.
    void grant(const QString& right, bool granted = true) {
        ASSERT_TRUE(dm().DB().run("DELETE FROM USERD WHERE FORM = ?", {right}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, SIL) VALUES ('SPA', ?, 1, ?)",
                                  {right, granted ? 1 : 0}));
        ClearRightsCache();
    }
    // Returns a null QVariant when no row has the id, which lets a test detect a deleted row with
    // isNull.
    QVariant field(int id, const QString& column) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT " + column + " FROM AJANDA WHERE ID = ?", {id}, &rows));
        return rows.isEmpty() ? QVariant() : rows.value(0, 0);
    }
    // Adds a row without start or finish and ties it to member 7, whose UYEKART note and phone the
    // scheduling test expects to be copied.
    void pendingOfMember(int id) {
        addEntry(id, {}, {}, 0, 0, 0, 0, 0, 0, 1);
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 7 WHERE ID = ?", {id}));
    }
};

TEST_P(AgendaWorkflowTest, AStateIsGivenToTheWholeSelectionOrToNone) {
    addEntry(1, workflowAt(10), workflowAt(11), 1);
    addEntry(2, workflowAt(12), workflowAt(13), 1);
    addEntry(3, workflowAt(14), workflowAt(15), 1, 0, 0, 0, 0, 2); // closed time
    addEntry(4, workflowAt(16), workflowAt(17), 1, 0, 0, 4);
    AgendaStatus status(dm().DB());

    // Each refused selection mixes the valid row 1 with a closed-time row, an unknown id or row 4.
    // The whole call must fail with that refusal, and rows 1 to 3 must keep DURUM 0. Row 4 is left
    // out of the count because it already starts with DURUM 4.
    const struct {
        QVector<int> ids;
        int state;
        QString refusal;
    } refused[] = {
        {{1, 3}, 1, AgendaStatus::closedTimeText()},
        {{1, 99}, 1, AgendaStatus::missingText()},
        {{1, 4}, 2, AgendaStatus::finishedText()},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(status.apply(c.ids, c.state, kWorkflowNow), c.refusal);
        EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE DURUM <> 0 AND ID < 4"), 0)
            << c.refusal.toStdString();
    }

    EXPECT_EQ(status.apply({1, 2}, 1, kWorkflowNow), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE DURUM = 1"), 2);
    // State 1 leaves ISLEMSAAT empty, while state 3 below writes kWorkflowNow into it, even on row
    // 4, whose state 2 was refused above.
    EXPECT_TRUE(field(1, "ISLEMSAAT").isNull());
    EXPECT_EQ(status.apply({1, 4}, 3, kWorkflowNow), "");
    EXPECT_EQ(QueryResult::toDateTime(field(4, "ISLEMSAAT")), kWorkflowNow);
    EXPECT_EQ(QueryResult::toDate(field(1, "ISLEMTARIH")), kWorkflowNow.date());
    EXPECT_EQ(field(4, "DURUM").toInt(), 3);
}

TEST_P(AgendaWorkflowTest, UnschedulingKeepsConfirmedAndCancelledStatesAndLogs) {
    grant("Spa Rezervasyon Silme Yetkisi");
    // States 0 to 2 are unscheduled and keep their DURUM, while states 3 and 4 are refused as
    // started. FINISH is cleared exactly when the call returns no refusal.
    const struct {
        int durum;
        QString refusal;
        int after;
    } cases[] = {
        {0, "", 0},
        {1, "", 1},
        {2, "", 2},
        {3, AgendaUnscheduling::startedText(), 3},
        {4, AgendaUnscheduling::startedText(), 4},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        addEntry(id, workflowAt(8 + id), workflowAt(9 + id), 1, 0, 0, c.durum);
        EXPECT_EQ(AgendaUnscheduling(dm()).unschedule(id, kWorkflowReason), c.refusal) << c.durum;
        EXPECT_EQ(field(id, "DURUM").toInt(), c.after);
        EXPECT_EQ(field(id, "FINISH").isNull(), c.refusal.isEmpty());
    }
    // Only the three accepted rows are logged, each with the user from SetUp, TUR 0, the given
    // reason and a timestamp.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM AJANDA_LOG WHERE USERID = 5 AND TUR = 0 AND NEDEN = 'Misafir gelmedi' "
              "AND AJANDAID IN (1, 2, 3) AND TARIHSAAT IS NOT NULL"),
        3);

    addEntry(10, workflowAt(18), workflowAt(19), 2, 0, 0, 0, 0, 2); // closed time
    addEntry(11, workflowAt(18), workflowAt(19), 3);
    // Closed time, a row already pending and an unknown id all give the missing text. A reason
    // padded with spaces is refused with AgendaDeletion's reason text. No refused call clears
    // FINISH or adds a log row.
    const struct {
        int id;
        QString reason;
        QString refusal;
    } refused[] = {
        {10, kWorkflowReason, AgendaUnscheduling::missingText()},
        {1, kWorkflowReason, AgendaUnscheduling::missingText()}, // already pending
        {99, kWorkflowReason, AgendaUnscheduling::missingText()},
        {11, "  yok ", AgendaDeletion::reasonText()},
    };
    for (const auto& c : refused)
        EXPECT_EQ(AgendaUnscheduling(dm()).unschedule(c.id, c.reason), c.refusal) << c.id;
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE ID IN (10, 11) AND FINISH IS NOT NULL"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA_LOG"), 3);
}

TEST_P(AgendaWorkflowTest, RightsAreCheckedWhereTheRowsChange) {
    addEntry(1, workflowAt(10), workflowAt(11), 1);
    pendingOfMember(2);
    pendingOfMember(3);
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET EVRAKNO = 'A-17' WHERE ID = 3"));
    grant("Spa Rezervasyon Silme Yetkisi", false);
    grant("Spa Hizmet Silme Yetkisi", false);
    AgendaUnscheduling unscheduling(dm());
    // With both rights denied, refusal(0) reports the missing right, but refusal(3) still reports
    // a started booking, so the started check is expected to win.
    EXPECT_EQ(unscheduling.refusal(0), AgendaUnscheduling::rightText());
    EXPECT_EQ(unscheduling.refusal(3), AgendaUnscheduling::startedText());
    EXPECT_EQ(unscheduling.unschedule(1, kWorkflowReason), AgendaUnscheduling::rightText());
    EXPECT_EQ(unscheduling.pendingRefusal(false), AgendaUnscheduling::serviceRightText());
    EXPECT_EQ(unscheduling.deletePending(2, kWorkflowReason), AgendaUnscheduling::serviceRightText());
    // Row 1 still has its FINISH and row 2 is still pending with DURUM 0, so neither refused call
    // changed a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE DURUM = 0 AND (ID = 2 OR FINISH IS NOT NULL)"), 2);

    grant("Spa Rezervasyon Silme Yetkisi");
    grant("Spa Hizmet Silme Yetkisi");
    EXPECT_EQ(unscheduling.unschedule(1, kWorkflowReason), "");
    EXPECT_EQ(unscheduling.deletePending(2, kWorkflowReason), "");
    // Deleting a pending row marks it with DURUM 9 rather than removing it.
    EXPECT_EQ(field(2, "DURUM").toInt(), 9);
    // Row 3 carries a document number, so it is refused as billed even with both rights granted,
    // and its DURUM stays 0.
    EXPECT_EQ(unscheduling.deletePending(3, kWorkflowReason), AgendaUnscheduling::billedText());
    EXPECT_EQ(field(3, "DURUM").toInt(), 0);
}

TEST_P(AgendaWorkflowTest, ClosedTimeIsAddedNamedAndRemovedOnItsOwnResource) {
    ClosedTime closed(dm().DB());
    const int staff = closed.add({AgendaResource::Staff, 2}, workflowAt(12), workflowAt(13));
    const int room = closed.add({AgendaResource::Room, 1}, workflowAt(12), workflowAt(13));
    EXPECT_NE(staff, room);
    // A staff closed time is TYPE 0 and OPTIONS 2, with the staff id in GOREVLIID and as the
    // RESOURCESID text and no room. A room closed time has the room in MEKANID and no staff.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE TYPE = 0 AND OPTIONS = 2 AND GOREVLIID = 2 AND "
                    "RESOURCESID = '2' AND MEKANID IS NULL AND ID = " +
                    QString::number(staff)),
              1);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM AJANDA WHERE OPTIONS = 2 AND MEKANID = 1 AND GOREVLIID IS NULL AND ID = " +
            QString::number(room)),
        1);
    // setKind writes the name into LOCATION, and remove deletes the row, which field then reads as
    // null.
    closed.setKind(staff, "Yemek");
    EXPECT_EQ(field(staff, "LOCATION").toString(), "Yemek");
    closed.remove(room);
    EXPECT_TRUE(field(room, "ID").isNull());

    addEntry(50, workflowAt(10), workflowAt(11), 1);
    // Returns the text of a thrown MiravaError, or an empty string when the action throws nothing.
    const auto refusalOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const MiravaError& error) {
            return error.text();
        }
        return QString();
    };
    // Row 50 is an ordinary booking, so ClosedTime refuses to remove or rename it. A staff id of 0
    // and an end before the start are refused too, and row 50 survives all four calls.
    EXPECT_EQ(refusalOf([&] { closed.remove(50); }), ClosedTime::missingText());
    EXPECT_EQ(refusalOf([&] { closed.setKind(50, "Off"); }), ClosedTime::missingText());
    EXPECT_EQ(refusalOf([&] {
                  closed.add({AgendaResource::Staff, 0}, workflowAt(9), workflowAt(10));
              }),
              ClosedTime::resourceText());
    EXPECT_EQ(refusalOf([&] {
                  closed.add({AgendaResource::Staff, 1}, workflowAt(10), workflowAt(9));
              }),
              ClosedTime::rangeText());
    EXPECT_FALSE(field(50, "ID").isNull());
}

TEST_P(AgendaWorkflowTest, ADropWritesPlaceNoteTelephoneAndCaptionTogetherOrNothing) {
    pendingOfMember(1);
    pendingOfMember(2);
    addEntry(3, workflowAt(10), workflowAt(11), 2, 0, 0, 0, 0, 2); // Ali's leave
    AgendaScheduling scheduling(dm().DB(), SpaSettings::read(dm()));

    // Ali's closed time covers 10:00 to 11:00, so a placement at 10:30 is refused. Row 2 then
    // keeps no finish, staff, note, phone or caption.
    const PlacementOutcome refused =
        scheduling.schedule(2, {AgendaResource::Staff, 2}, workflowAt(10, 30), kWorkflowNow);
    EXPECT_EQ(refused.kind, PlacementOutcome::Refused);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM AJANDA WHERE ID = 2 AND FINISH IS NULL AND GOREVLIID IS NULL AND MESSAGE "
              "IS NULL AND ADSOYAD2 IS NULL AND CAPTION IS NULL"),
        1);

    const PlacementOutcome placed =
        scheduling.schedule(1, {AgendaResource::Staff, 1}, workflowAt(10), kWorkflowNow);
    ASSERT_TRUE(placed.placed()) << placed.reason.toStdString();
    // The finish is the 10:00 start plus 50 minutes, the last value given to addService for
    // service 1. The note and phone come from member 7's UYEKART row, and the caption joins note,
    // service and staff with " / ".
    EXPECT_EQ(QueryResult::toDateTime(field(1, "FINISH")), workflowAt(10, 50));
    EXPECT_EQ(field(1, "GOREVLIID").toInt(), 1);
    EXPECT_EQ(field(1, "RESOURCESID").toString(), "1");
    EXPECT_EQ(field(1, "MESSAGE").toString(), "Sırt ağrısı");
    EXPECT_EQ(field(1, "ADSOYAD2").toString(), "05321234567");
    EXPECT_EQ(field(1, "CAPTION").toString(), "Sırt ağrısı / Masaj / Zeynep");

    // A member without a note leaves the row's own note.
    ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET ACIKLAMA = NULL WHERE UYEID = 7"));
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET MESSAGE = 'Sıcak taş' WHERE ID = 2"));
    // A room column takes the room and keeps no staff the row did not have.
    const PlacementOutcome inRoom =
        scheduling.schedule(2, {AgendaResource::Room, 1}, workflowAt(12), kWorkflowNow);
    ASSERT_TRUE(inRoom.placed()) << inRoom.reason.toStdString();
    EXPECT_EQ(field(2, "MEKANID").toInt(), 1);
    EXPECT_EQ(field(2, "CAPTION").toString(), "Sıcak taş / Masaj / Oda 1");
    // The room is full at the same time: the question goes back to the caller.
    pendingOfMember(4);
    const PlacementOutcome full =
        scheduling.schedule(4, {AgendaResource::Room, 1}, workflowAt(12), kWorkflowNow);
    // Row 2 already fills room 1 at 12:00, so the call returns a capacity question and writes
    // nothing. Repeating it with the last argument true places the row.
    EXPECT_EQ(full.kind, PlacementOutcome::CapacityQuestion);
    EXPECT_TRUE(field(4, "MESSAGE").isNull());
    EXPECT_TRUE(
        scheduling.schedule(4, {AgendaResource::Room, 1}, workflowAt(12), kWorkflowNow, true).placed());
}

TEST_P(AgendaWorkflowTest, AMoveAcrossStaffKeepsTheSecondAndRewritesTheList) {
    addEntry(1, workflowAt(10), workflowAt(11), 1, 1, 0, 0, 2, 0, 1);
    AgendaScheduling scheduling(dm().DB(), SpaSettings::read(dm()));
    const struct {
        int target;
        int first, second;
        QString list;
    } moves[] = {{3, 3, 2, "3,2"}, {2, 2, 3, "2,3"}, {2, 2, 3, "2,3"}};
    for (const auto& m : moves) {
        const PlacementOutcome moved = scheduling.move(1, {AgendaResource::Staff, m.target}, workflowAt(14),
                                                       workflowAt(15), kWorkflowNow);
        ASSERT_TRUE(moved.placed()) << moved.reason.toStdString();
        EXPECT_EQ(field(1, "GOREVLIID").toInt(), m.first);
        EXPECT_EQ(field(1, "GOREVLIID2").toInt(), m.second);
        EXPECT_EQ(field(1, "RESOURCESID").toString(), m.list);
        EXPECT_EQ(field(1, "MEKANID").toInt(), 1);
    }
    // Ali is staff 2, the first staff after the last move.
    EXPECT_TRUE(field(1, "CAPTION").toString().endsWith("Ali"));

    // The second staff member is busy elsewhere: the move is refused and the row stays.
    addEntry(2, workflowAt(16), workflowAt(17), 3);
    const PlacementOutcome clash =
        scheduling.move(1, {AgendaResource::Staff, 1}, workflowAt(16), workflowAt(17), kWorkflowNow);
    // Row 2 holds staff 3, the second staff of row 1, at 16:00, so the move clashes, and
    // RESOURCESID and START stay as they were.
    EXPECT_EQ(clash.kind, PlacementOutcome::Refused);
    EXPECT_EQ(field(1, "RESOURCESID").toString(), "2,3");
    EXPECT_EQ(QueryResult::toDateTime(field(1, "START")), workflowAt(14));

    // Resizing the end to 15:30 keeps the second staff member.
    const PlacementOutcome resized = scheduling.resize(1, workflowAt(14), workflowAt(15, 30), kWorkflowNow);
    ASSERT_TRUE(resized.placed()) << resized.reason.toStdString();
    EXPECT_EQ(QueryResult::toDateTime(field(1, "FINISH")), workflowAt(15, 30));
    EXPECT_EQ(field(1, "GOREVLIID2").toInt(), 3);
}

TEST_P(AgendaWorkflowTest, OldBookingsGetTheirStaffListOnce) {
    // Row 1 has no list and is expected to get "1,2". Row 2 already has "3" and keeps it although
    // its GOREVLIID becomes 2. Row 3 has only a room and gets no list.
    addEntry(1, workflowAt(10), workflowAt(11), 1, 0, 0, 0, 2);
    addEntry(2, workflowAt(10), workflowAt(11), 3);
    addEntry(3, workflowAt(12), workflowAt(13), 0, 1);
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET RESOURCESID = '3' WHERE ID = 2"));
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET GOREVLIID = 2 WHERE ID = 2"));
    QString error;
    ASSERT_TRUE(AgendaScheduling::migrateStaffLists(dm().DB(), dm(), &error)) << error.toStdString();
    EXPECT_EQ(field(1, "RESOURCESID").toString(), "1,2");
    EXPECT_EQ(field(2, "RESOURCESID").toString(), "3"); // already written: left as it is
    EXPECT_TRUE(field(3, "RESOURCESID").isNull());
    // The migration records that it ran by setting this SPA parameter to "1".
    EXPECT_EQ(dm().readParam("SPA", "Cift gorevli versiyonuna gecildi", "0"), "1");
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(AgendaWorkflowTest);
