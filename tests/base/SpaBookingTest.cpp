/*
 * Tests the spa booking rules on a fixture seeded with two services, two staff, rooms of capacity
 * 1 and 2, and one piece of equipment. Each test adds agenda rows with addEntry and then places or
 * checks them through the spa classes. Most of these classes are built from the test database and
 * from SpaSettings read from the current parameters, so a test that changes a parameter builds a
 * new object after it. Two tests release sixteen desks on their own connections at once and count
 * what got placed.
 */
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "spa/AgendaMoves.h"
#include "spa/AgendaRanges.h"
#include "spa/BookingDetailRules.h"
#include "spa/BookingPlacer.h"
#include "spa/FreeResourcePicker.h"
#include "spa/PackageContent.h"
#include "spa/RoomCapacity.h"
#include "spa/SpaLinkEditor.h"
#include "spa/SuitableColumns.h"
#include "support/SpaFixture.h"

#include <QThread>
#include <latch>
#include <vector>

using namespace mirava;
using namespace mirava::test;

namespace {

// A Wednesday well ahead of the desk's clock, so the time locks never stand in the way.
const QDate kBookingDay(2031, 6, 11);
// The desk's clock, set to the day before the booking day, is passed as now to every placement.
const QDateTime kDeskNow(QDate(2031, 6, 10), QTime(9, 0));

QDateTime bookingAt(int hour, int minute = 0) {
    return {kBookingDay, QTime(hour, minute)};
}

class SpaBookingTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addService(1, "Masaj", 100, "TL", 50);
        addService(2, "Kese", 50, "TL", 0);
        addStaff(1, "Zeynep");
        addStaff(2, "Ali");
        addRoom(1, "Oda 1", 1);
        addRoom(2, "Salon", 2);
        addEquipment(1, "Taş");
    }

    // Zero ids mean no resource of that kind. Setting accepted answers a capacity question with
    // yes in advance.
    PlacementOutcome placeOn(TFSDM& desk, int entry, const QDateTime& start, const QDateTime& finish,
                             int staff = 0, int room = 0, int equipment = 0, int staff2 = 0,
                             bool accepted = false, const QDateTime& now = kDeskNow) {
        BookingPlacement placement;
        placement.entryId = entry;
        placement.start = start;
        placement.finish = finish;
        placement.staffId = staff;
        placement.secondStaffId = staff2;
        placement.roomId = room;
        placement.equipmentId = equipment;
        placement.overCapacityAccepted = accepted;
        placement.now = now;
        return BookingPlacer(desk.DB(), SpaSettings::read(desk)).place(placement);
    }
    PlacementOutcome place(int entry, const QDateTime& start, const QDateTime& finish, int staff = 0,
                           int room = 0, int equipment = 0, int staff2 = 0, bool accepted = false,
                           const QDateTime& now = kDeskNow) {
        return placeOn(dm(), entry, start, finish, staff, room, equipment, staff2, accepted, now);
    }
    // Desks on their own connections, each placing its own pending row, released together.
    std::vector<PlacementOutcome> desksAtOnce(int desks, int staff, int room) {
        // Outcomes are written by index, so no two threads touch the same slot.
        std::vector<PlacementOutcome> outcomes(desks);
        // The latch holds every thread until all have opened their workstation, so the placements
        // begin as close together as possible.
        std::latch ready(desks);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int d = 0; d < desks; ++d) {
            threads.emplace_back(QThread::create([this, &outcomes, &ready, d, staff, room] {
                // Each thread has its own message service and workstation connection, so the
                // placements run in separate transactions.
                ScriptedMessageService quiet;
                auto desk = openWorkstation(QStringLiteral("SPADESK%1").arg(d), &quiet);
                ready.arrive_and_wait();
                // Overlapping, never equal ranges: each desk starts a minute after the one before.
                outcomes[d] = placeOn(*desk, 100 + d, bookingAt(10, d), bookingAt(11, d), staff, room);
            }));
        }
        for (auto& thread : threads)
            thread->start();
        for (auto& thread : threads)
            thread->wait();
        return outcomes;
    }
    // Counts live placed rows: a start is set and DURUM is below 9, and a missing DURUM counts as
    // 0.
    int placed() {
        return count("SELECT COUNT(*) FROM AJANDA WHERE " + dm().DB().dialect().quoteIdentifier("START") +
                     " IS NOT NULL AND COALESCE(DURUM, 0) < 9");
    }
};

struct SpaOverlapCase {
    const char* name;
    // The entry already there, 09:00 to `until`.
    QTime until;
    int staff;
    int staff2;
    int equipment;
    // The cases use DURUM 9 for a deleted entry, 2 for a cancelled one, and options 2 for closed
    // time.
    int durum;
    int options;
    // The new booking from 10:00 to 11:00.
    int newStaff;
    int newStaff2;
    int newEquipment;
    bool placed;
};

TEST_P(SpaBookingTest, NoResourceIsBookedTwiceAtOnce) {
    // The first case shows that ranges are half-open: an entry ending at 10:00 does not clash with
    // one starting at 10:00. A second staff member blocks in both directions.
    const SpaOverlapCase cases[] = {
        {"ends as the other starts", QTime(10, 0), 1, 0, 0, 0, 0, 1, 0, 0, true},
        {"overlaps the same staff", QTime(10, 1), 1, 0, 0, 0, 0, 1, 0, 0, false},
        {"the staff is the other's second", QTime(10, 30), 2, 1, 0, 0, 0, 1, 0, 0, false},
        {"the staff is the new one's second", QTime(10, 30), 1, 0, 0, 0, 0, 2, 1, 0, false},
        {"another staff member", QTime(10, 30), 2, 0, 0, 0, 0, 1, 0, 0, true},
        {"a deleted entry", QTime(10, 30), 1, 0, 0, 9, 0, 1, 0, 0, true},
        {"a cancelled entry still holds", QTime(10, 30), 1, 0, 0, 2, 0, 1, 0, 0, false},
        {"closed time of the staff", QTime(12, 0), 1, 0, 0, 0, 2, 1, 0, 0, false},
        {"the same equipment", QTime(10, 30), 0, 0, 1, 0, 0, 2, 0, 1, false},
        {"equipment ends as the other starts", QTime(10, 0), 0, 0, 1, 0, 0, 2, 0, 1, true},
    };
    for (const SpaOverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dm().DB().run("DELETE FROM AJANDA"));
        // Entry 1 is the existing booking from 09:00. Entry 2 is an unplaced row for service 1
        // that the placement fills.
        addEntry(1, bookingAt(9), QDateTime(kBookingDay, c.until), c.staff, 0, c.equipment, c.durum, c.staff2,
                 c.options, 1);
        addEntry(2, {}, {}, 0, 0, 0, 0, 0, 0, 1);
        const PlacementOutcome outcome =
            place(2, bookingAt(10), bookingAt(11), c.newStaff, 0, c.newEquipment, c.newStaff2);
        EXPECT_EQ(outcome.placed(), c.placed) << outcome.reason.toStdString();
        if (!c.placed) {
            EXPECT_EQ(outcome.kind, PlacementOutcome::Refused);
            // A refused placement leaves entry 2 without a finish, so nothing was half-written.
            EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE ID = 2 AND FINISH IS NULL"), 1);
        }
        // AgendaRanges must agree with the placer. It checks the equipment when the new booking
        // uses one, otherwise the second staff if set, else the staff.
        const auto free = AgendaRanges(dm().DB()).IsRangeFree(
            2,
            c.newEquipment != 0
                ? AgendaResource{AgendaResource::Equipment, 1}
                : AgendaResource{AgendaResource::Staff, c.newStaff2 != 0 ? c.newStaff2 : c.newStaff},
            bookingAt(10), bookingAt(11));
        ASSERT_TRUE(free);
        EXPECT_EQ(*free, c.placed);
    }
    ASSERT_TRUE(dm().DB().run("DELETE FROM AJANDA"));
    addEntry(1, bookingAt(9), bookingAt(10, 30), 1, 0, 0, 0, 0, 0, 1);
    addEntry(2, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    // The refusal names the busy staff member.
    EXPECT_EQ(place(2, bookingAt(10), bookingAt(11), 1).reason, BookingPlacer::staffBusyText("Zeynep"));
}

TEST_P(SpaBookingTest, PlacingTakesTheServicesDurationAndWritesTheStaffList) {
    struct {
        int service;
        int minutes;
    } const cases[] = {{1, 50}, {2, 15}};
    // With no finish given, the finish is the start plus the service's duration. Service 1 gives
    // 14:00 plus 50 minutes, so 14:50. Service 2 has 0 in the fixture and gets 15 minutes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        ASSERT_TRUE(dm().DB().run("DELETE FROM AJANDA"));
        addEntry(5, {}, {}, 0, 0, 0, 0, 0, 0, c.service);
        const PlacementOutcome outcome = place(5, bookingAt(14), {}, 2, 0, 0, 1);
        ASSERT_TRUE(outcome.placed()) << outcome.reason.toStdString();
        EXPECT_EQ(outcome.finish, bookingAt(14).addSecs(60 * c.minutes));
        QueryResult row;
        ASSERT_TRUE(dm().DB().run(
            "SELECT FINISH, RESOURCESID, GOREVLIID, GOREVLIID2 FROM AJANDA WHERE ID = 5", {}, &row));
        EXPECT_EQ(QueryResult::toDateTime(row.value(0, 0)), outcome.finish);
        // RESOURCESID lists the staff and then the second staff, comma-joined: staff 2 and second
        // staff 1 give "2,1".
        EXPECT_EQ(row.value(0, 1).toString(), "2,1");
    }
    // A service no longer offered cannot be placed.
    ASSERT_TRUE(dm().DB().run("UPDATE KRHIZMET SET AKTIF = 0 WHERE HIZMETID = 1"));
    addEntry(6, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    // Once service 1 is inactive, placing it is refused with the missing-service text.
    EXPECT_EQ(place(6, bookingAt(16), {}, 1).reason, BookingPlacer::serviceMissingText());
}

TEST_P(SpaBookingTest, AFullRoomAsksBeforeTakingAnotherBooking) {
    addEntry(1, bookingAt(10), bookingAt(11), 0, 1, 0, 0, 0, 0, 1);
    addEntry(2, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    // Room 1 already holds 10:00 to 11:00, so 10:30 to 11:30 would make two against a capacity of
    // one.
    const auto check = RoomCapacity(dm().DB()).check(2, 1, bookingAt(10, 30), bookingAt(11, 30));
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->needsQuestion);
    EXPECT_EQ(check->question,
              QStringLiteral("Oda 1 isimli mekanın kapasitesi : 1, Şuan toplam kullanım : 1, "
                             "Kapasitenin üzerine çıkılacak. Yinede devam edilsin mi?"));
    // The placer returns the same question instead of placing, and the count stays at one.
    const PlacementOutcome asked = place(2, bookingAt(10, 30), bookingAt(11, 30), 0, 1);
    EXPECT_EQ(asked.kind, PlacementOutcome::CapacityQuestion);
    EXPECT_EQ(asked.reason, check->question);
    EXPECT_EQ(placed(), 1);
    // Accepting in advance places the booking over capacity.
    EXPECT_TRUE(place(2, bookingAt(10, 30), bookingAt(11, 30), 0, 1, 0, 0, true).placed());
    // Touching ranges leave the room free; a room of two takes a second booking without asking.
    EXPECT_FALSE(RoomCapacity(dm().DB()).check(3, 1, bookingAt(11, 30), bookingAt(12))->needsQuestion);
    addEntry(3, bookingAt(10), bookingAt(11), 0, 2, 0, 0, 0, 0, 1);
    // Room 2 has capacity two and one booking at that time, so it takes a second booking without
    // asking.
    EXPECT_FALSE(RoomCapacity(dm().DB()).check(4, 2, bookingAt(10), bookingAt(11))->needsQuestion);
    // Closed time of a room closes it whatever its capacity.
    addEntry(7, bookingAt(15), bookingAt(16), 0, 2, 0, 0, 0, 2, 0);
    addEntry(8, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    // Entry 7 carries options 2 on room 2, and it refuses even with over-capacity accepted.
    EXPECT_EQ(place(8, bookingAt(15), bookingAt(16), 0, 2, 0, 0, true).reason,
              BookingPlacer::roomBusyText("Salon"));
}

// All sixteen ranges overlap on staff 1. Exactly one wins and every other desk gets the busy text,
// so the check and the write are not interleaved between connections.
TEST_P(SpaBookingTest, SixteenDesksBookingOneTherapistGetOneBooking) {
    for (int d = 0; d < 16; ++d)
        addEntry(100 + d, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    const auto outcomes = desksAtOnce(16, 1, 0);
    int won = 0;
    for (const PlacementOutcome& outcome : outcomes) {
        if (outcome.placed()) {
            ++won;
        } else {
            EXPECT_EQ(outcome.reason, BookingPlacer::staffBusyText("Zeynep"));
        }
    }
    EXPECT_EQ(won, 1);
    EXPECT_EQ(placed(), 1);
}

// Room 2 holds two. The other desks are not refused outright; they get the capacity question.
TEST_P(SpaBookingTest, SixteenDesksFillingARoomOfTwoGetTwoBookings) {
    for (int d = 0; d < 16; ++d)
        addEntry(100 + d, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    const auto outcomes = desksAtOnce(16, 0, 2);
    int won = 0;
    for (const PlacementOutcome& outcome : outcomes) {
        if (outcome.placed()) {
            ++won;
        } else {
            EXPECT_EQ(outcome.kind, PlacementOutcome::CapacityQuestion) << outcome.reason.toStdString();
        }
    }
    EXPECT_EQ(won, 2);
    EXPECT_EQ(placed(), 2);
}

TEST_P(SpaBookingTest, TimeLocksFollowTheSettings) {
    const QDateTime now(QDate(2026, 3, 18), QTime(15, 0));
    struct {
        const char* name;
        const char* lockedHours;
        const char* pastLocked;
        QDateTime start;
        QDateTime finish;
        bool changeable;
    } const cases[] = {
        {"started 4 h 59 min ago", "4", "1", now.addSecs(-(4 * 3600 + 59 * 60)), now.addSecs(3600), true},
        {"started 5 h ago", "4", "1", now.addSecs(-5 * 3600), now.addSecs(3600), false},
        {"no locked period", "0", "1", now.addSecs(-9 * 3600), now.addSecs(3600), true},
        {"a period that is no number", "x", "1", now.addSecs(-9 * 3600), now.addSecs(3600), true},
        {"ended yesterday", "4", "1", now.addDays(-1), now.addDays(-1).addSecs(3600), false},
        {"ended yesterday, past days free", "4", "0", now.addDays(-1), now.addDays(-1).addSecs(3600), true},
        {"tomorrow", "4", "1", now.addDays(1), now.addDays(1).addSecs(3600), true},
    };
    // With a 4-hour lock, a range started 4 h 59 min ago is still changeable and one started 5 h
    // ago is not. A lock of 0, or one that is not a number, lets everything through. With the
    // past-day setting 1, yesterday's range is locked; with 0 it is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dm().writeParam("Ajanda", "Degistirilemeyecek saat periodu", c.lockedHours));
        ASSERT_TRUE(dm().writeParam("Ajanda", "Gecmis Gunlere Planlama Yapilamaz", c.pastLocked));
        // Rebuilt for each case so the settings just written are read.
        const AgendaMoves moves(dm().DB(), SpaSettings::read(dm()));
        EXPECT_EQ(moves.IsChangeable(c.start, c.finish, now), c.changeable);
        EXPECT_EQ(moves.canBeginDrag(c.start, c.finish, 1, now), c.changeable);
    }
    ASSERT_TRUE(dm().writeParam("Ajanda", "Degistirilemeyecek saat periodu", "4"));
    ASSERT_TRUE(dm().writeParam("Ajanda", "Gecmis Gunlere Planlama Yapilamaz", "1"));
    AgendaMoves moves(dm().DB(), SpaSettings::read(dm()));
    // Started and finished treatments stay where they are; no state counts as 0.
    for (const QVariant& durum : {QVariant(), QVariant(0), QVariant(2), QVariant(3), QVariant(4)}) {
        SCOPED_TRACE(durum.toString().toStdString());
        // QVariant().toInt() gives 0, so a null state is expected to behave like 0.
        const bool movable = durum.toInt() < 3;
        EXPECT_EQ(moves.canBeginDrag(bookingAt(10), bookingAt(11), durum, kDeskNow), movable);
        EXPECT_EQ(
            moves.acceptsMove(9, durum, {AgendaResource::Staff, 1}, bookingAt(12), bookingAt(13), kDeskNow),
            movable);
    }
    // Yesterday's range is refused for moves, resizes and drops alike.
    const QDateTime yesterday = kDeskNow.addDays(-1);
    EXPECT_FALSE(
        moves.acceptsMove(9, 0, {AgendaResource::Staff, 1}, yesterday, yesterday.addSecs(3600), kDeskNow));
    EXPECT_FALSE(
        moves.acceptsResize(9, {AgendaResource::Staff, 1}, yesterday, yesterday.addSecs(3600), kDeskNow));
    EXPECT_FALSE(moves.acceptsDrop(9, 50, {AgendaResource::Staff, 1}, yesterday, true, kDeskNow));
    addEntry(9, {}, {}, 0, 0, 0, 0, 0, 0, 1);
    // The placer applies the same past-day lock as moves and drops.
    const PlacementOutcome placedYesterday = place(9, yesterday, {}, 1);
    EXPECT_EQ(placedYesterday.reason, BookingPlacer::lockedText());
    // A drop tests the range it would write: 15 minutes for a service without a duration.
    addEntry(10, bookingAt(9, 10), bookingAt(9, 30), 2, 0, 0, 0, 0, 0, 1);
    // Staff 2 is busy from 09:10 to 09:30. A drop at 09:00 with the 15-minute default would end at
    // 09:15 and clash. At 08:55 it ends at 09:10 and only touches. With the flag false, that same
    // 08:55 drop is refused.
    EXPECT_FALSE(moves.acceptsDrop(11, 0, {AgendaResource::Staff, 2}, bookingAt(9), true, kDeskNow));
    EXPECT_TRUE(moves.acceptsDrop(11, 0, {AgendaResource::Staff, 2}, bookingAt(8, 55), true, kDeskNow));
    EXPECT_FALSE(moves.acceptsDrop(11, 0, {AgendaResource::Staff, 2}, bookingAt(8, 55), false, kDeskNow));
}

TEST_P(SpaBookingTest, DraggedServicesShowOnlyTheirSuitableColumns) {
    addStaff(3, "Can");
    struct {
        const char* name;
        std::vector<std::pair<int, bool>> links; // staff → UYGUN for service 1
        std::vector<bool> shown;                 // staff 1, 2, 3
    } const cases[] = {
        {"no links", {}, {true, true, true}},
        {"all unsuitable", {{1, false}, {2, false}}, {false, false, true}},
        {"one suitable", {{1, true}}, {true, false, false}},
        {"suitable and unsuitable", {{1, true}, {2, false}}, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dm().DB().run("DELETE FROM KRHIZMETGOREVLI"));
        // No links show every staff member. If any link is suitable, only suitable staff show. If
        // all links are unsuitable, only those linked staff are hidden.
        for (const auto& [staff, suitable] : c.links)
            addLink("KRHIZMETGOREVLI", 1, staff, suitable);
        const auto rule = SuitableColumns(dm().DB()).rule(AgendaResource::Staff, 1);
        ASSERT_TRUE(rule);
        for (int staff = 1; staff <= 3; ++staff)
            EXPECT_EQ(rule->shows(staff), c.shown[staff - 1]) << "staff " << staff;
    }
}

TEST_P(SpaBookingTest, FreePickersOfferWhatFitsTheRow) {
    addStaff(3, "Can", 1);
    // Staff 1 is linked as unsuitable and staff 2 and 3 as suitable; only staff 2 is linked to
    // room 1.
    addLink("KRHIZMETGOREVLI", 1, 1, false);
    addLink("KRHIZMETGOREVLI", 1, 2);
    addLink("KRHIZMETGOREVLI", 1, 3);
    addLink("KRMEKANGOREVLI", 1, 2);
    FreeResourcePicker::Row row;
    row.id = 50;
    row.serviceId = 1;
    const QDate sunday(2031, 6, 15);
    row.start = QDateTime(sunday, QTime(10, 0));
    row.finish = QDateTime(sunday, QTime(11, 0));
    auto names = [](const std::optional<QVector<FreeResourcePicker::Choice>>& choices) {
        QStringList found;
        for (const auto& choice : choices.value_or(QVector<FreeResourcePicker::Choice>()))
            found.append(choice.name);
        return found.join(u',');
    };
    FreeResourcePicker picker(dm().DB(), SpaSettings::read(dm()));
    // Linked whatever UYGUN says; Can is off on Sundays (TGUNU 1).
    EXPECT_EQ(names(picker.staff(row)), "Ali,Zeynep");
    row.start = row.start.addDays(1);
    row.finish = row.finish.addDays(1);
    EXPECT_EQ(names(picker.staff(row)), "Ali,Can,Zeynep");
    // Busy as second staff of another live row, or on leave.
    addEntry(60, row.start.addSecs(-1800), row.start.addSecs(1800), 3, 0, 0, 0, 1, 0, 1);
    addClosure("KRGRVLOFF", "GOREVLIID", 2, row.start.addDays(-2), row.start.addSecs(60));
    EXPECT_EQ(names(picker.staff(row)), "");
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET DURUM = 9 WHERE ID = 60"));
    // Setting DURUM to 9 frees the staff of entry 60, but Ali's leave still holds.
    EXPECT_EQ(names(picker.staff(row)), "Can,Zeynep");
    // A leave ending as the row starts does not count; the room narrows the staff to those who work in it.
    ASSERT_TRUE(
        dm().DB().run("UPDATE KRGRVLOFF SET SSAAT = ?", {QDateTime(QDate(1899, 12, 30), row.start.time())}));
    // The leave now ends exactly at the row's start, which frees Ali, and room 1 then narrows the
    // list to Ali alone.
    row.roomId = 1;
    EXPECT_EQ(names(picker.staff(row)), "Ali");
    // Outside working hours nobody works, unless the working filter is off.
    row.roomId = 0;
    row.start = QDateTime(row.start.date(), QTime(23, 30));
    row.finish = row.start.addSecs(1800);
    EXPECT_EQ(names(picker.staff(row)), "");
    ASSERT_TRUE(dm().writeParam("Rezervasyon", "Aktif Çalışma Günü ve Saat Aralığına Bak", "0"));
    // A new picker is built so the setting just turned off is read.
    EXPECT_EQ(names(FreeResourcePicker(dm().DB(), SpaSettings::read(dm())).staff(row)), "Ali,Can,Zeynep");
    // A service closed on Sundays (TGUNU 1) is offered on Mondays, one never closed (TGUNU 0) always.
    ASSERT_TRUE(dm().writeParam("Rezervasyon", "Aktif Çalışma Günü ve Saat Aralığına Bak", "1"));
    ASSERT_TRUE(dm().DB().run("UPDATE KRHIZMET SET TGUNU = 1 WHERE HIZMETID = 1"));
    FreeResourcePicker::Row service;
    service.start = QDateTime(sunday, QTime(10, 0));
    service.finish = service.start.addSecs(3600);
    // On Sunday only Kese is offered; on Monday both services are.
    EXPECT_EQ(names(picker.services(service)), "Kese");
    service.start = service.start.addDays(1);
    service.finish = service.finish.addDays(1);
    EXPECT_EQ(names(picker.services(service)), "Kese,Masaj");
    // dayNumber counts Sunday as 1 and Saturday as 7.
    EXPECT_EQ(FreeResourcePicker::dayNumber(sunday), 1);
    EXPECT_EQ(FreeResourcePicker::dayNumber(sunday.addDays(6)), 7);
}

TEST_P(SpaBookingTest, TheLinkEditorMakesEachLinkOnce) {
    SpaLinkEditor editor(dm().DB());
    try {
        // Choosing a first table without a second throws the choose-second text; the ALET and
        // HIZMET pair throws too.
        editor.choose("MEKAN", "");
        ADD_FAILURE() << "table 2 was not asked for";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), SpaLinkEditor::chooseSecondText());
    }
    EXPECT_THROW(editor.choose("ALET", "HIZMET"), MiravaError);
    // linkTable returns empty for text that does not name a known pair, so such text does not
    // become a table name.
    EXPECT_EQ(SpaLinkEditor::linkTable("HIZMET; DROP", "GOREVLI"), "");
    editor.choose("HIZMET", "GOREVLI");
    // The first rows are the fixture's two services.
    EXPECT_EQ(editor.firstRows().size(), 2);
    editor.create(1, {1, 2});
    // Another desk made the same link a moment ago: it is still made once.
    editor.create(1, {2});
    // Linking staff 2 a second time adds no row, so service 1 ends with exactly two suitable
    // links.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRHIZMETGOREVLI WHERE HIZMETID = 1 AND UYGUN = 1"), 2);
    EXPECT_TRUE(editor.unlinked(1).isEmpty());
    EXPECT_EQ(editor.unlinked(2).size(), 2);
    const auto links = editor.linked(1);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].name, "Zeynep");
    // setSuitable and remove take the link row's id, not the staff id.
    editor.setSuitable(links[0].recId, false);
    EXPECT_FALSE(editor.linked(1)[0].suitable);
    editor.remove({links[1].recId});
    ASSERT_EQ(editor.unlinked(1).size(), 1);
    EXPECT_EQ(editor.unlinked(1)[0].name, "Ali");
}

TEST_P(SpaBookingTest, ThePackagePickerWorksOnlyForPackages) {
    // Service 3 is a package whose content string holds service 2; service 4 is a package with
    // empty content.
    addService(3, "Paket", 120, "TL", 0, 1, "2");
    addService(4, "Eski paket", 120, "TL", 0, 1, "");
    PackageContent content(dm().DB());
    // A null, 0 or -1 package flag each count as not a package and throw the same text.
    for (const QVariant& paketmi : {QVariant(), QVariant(0), QVariant(-1)}) {
        try {
            content.pickerItems(paketmi, "1");
            ADD_FAILURE() << "a service that is no package opened the picker";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), PackageContent::notPackageText());
        }
    }
    // Each item reads "id name" and is ticked when its id is in the content string. Ticking the
    // first item as well joins to "1,2".
    auto items = content.pickerItems(1, "2");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].text, "1 Masaj");
    EXPECT_FALSE(items[0].ticked);
    EXPECT_TRUE(items[1].ticked);
    items[0].ticked = true;
    EXPECT_EQ(PackageContent::join(items), "1,2");
}

TEST_P(SpaBookingTest, TheDetailScreenChecksInOrder) {
    const QDate today(2031, 6, 10);
    const BookingDetailRules::SaveContext open{today, false, true};
    const QDateTime yesterday(today.addDays(-1), QTime(10, 0));
    const QDateTime tomorrow(today.addDays(1), QTime(10, 0));
    BookingDetailRules rules(dm().DB(), SpaSettings::read(dm()));
    struct {
        const char* name;
        QVariant folio;
        int durum;
        QString note;
        QDateTime start;
        BookingDetailRules::SaveContext context;
        QString refusal;
    } const cases[] = {
        {"posted", 12, 9, "", yesterday, open, BookingDetailRules::postedText()},
        {"posted, invoice screen open",
         12,
         9,
         "",
         tomorrow,
         {today, true, true},
         BookingDetailRules::cancelNoteText()},
        {"cancelled without a note", 0, 9, " ", tomorrow, open, BookingDetailRules::cancelNoteText()},
        {"old entry", QVariant(), 9, "iptal", yesterday, open, BookingDetailRules::oldEntryText()},
        {"fine", 0, 1, "", tomorrow, open, QString()},
    };
    // The cases show the order of checks. A posted folio is refused first, unless the second
    // context flag is set, in which case the cancel note is checked. DURUM 9 with a blank note is
    // refused. An old-dated entry is refused while the old-date setting is on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules.saveRefusal(c.folio, c.durum, c.note, c.start, c.context), c.refusal);
    }
    // With old-dated changes allowed, yesterday saves, unless the context's third flag is false,
    // which gives noRightText.
    ASSERT_TRUE(dm().writeParam("Ajanda", "Eski tarihli islemler degismesin", "0"));
    BookingDetailRules free(dm().DB(), SpaSettings::read(dm()));
    EXPECT_EQ(free.saveRefusal(0, 1, "", yesterday, open), QString());
    EXPECT_EQ(free.saveRefusal(0, 1, "", yesterday, {today, false, false}),
              BookingDetailRules::noRightText());
    // Deleting: the cancel-instead setting stands before the posting and billing marks.
    EXPECT_EQ(rules.deleteRefusal(tomorrow, 12, {}, today), BookingDetailRules::cancelInsteadText());
    ASSERT_TRUE(dm().writeParam("Ajanda", "Silme Yerine İptal Yapılsın", "0"));
    BookingDetailRules deleting(dm().DB(), SpaSettings::read(dm()));
    EXPECT_EQ(deleting.deleteRefusal(yesterday, 0, {}, today), QString());
    EXPECT_EQ(deleting.deleteRefusal(tomorrow, 12, {}, today), BookingDetailRules::postedDeleteText());
    // A billing time being set refuses the delete with billedDeleteText.
    EXPECT_EQ(deleting.deleteRefusal(tomorrow, 0, QDateTime(today, QTime(9, 0)), today),
              BookingDetailRules::billedDeleteText());
    // The room's other booking is asked about.
    addEntry(1, bookingAt(10), bookingAt(11), 0, 1, 0, 0, 0, 0, 1);
    // The question appears when another booking overlaps, and an empty string comes back when the
    // ranges only touch. value_or turns a failed check into "?".
    EXPECT_EQ(rules.roomQuestion(2, 1, bookingAt(10, 30), bookingAt(11, 30)).value_or("?"),
              QStringLiteral(
                  "Girilen tarih aralığında Oda 1 isimli mekan için başka bir rezervasyon var. \n\nDevam "
                  "etmek istediğinizden emin misiniz ?"));
    EXPECT_EQ(rules.roomQuestion(2, 1, bookingAt(11), bookingAt(12)).value_or("?"), QString());
    // Asks only when the first value is nonzero and the second is zero.
    EXPECT_TRUE(rules.asksUnposted(1205, 0));
    EXPECT_FALSE(rules.asksUnposted(1205, 7));
    EXPECT_FALSE(rules.asksUnposted(0, 0));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SpaBookingTest);
