/*
 * Tests the spa agenda's loading on both database engines: entries of the shown days with joined
 * names and converted amounts, reloading one entry, the active resources of a place, agenda
 * settings read from parameters, and the leave planner built on them. The fixture adds one service
 * priced in EUR, two staff, a room, a piece of equipment and two members, the first one VIP with a
 * stay. It also records an EUR rate on the day before the agenda day.
 */
#include "spa/AgendaEntries.h"
#include "data/Counters.h"
#include "datamodule/TFSDM.h"
#include "spa/AgendaResources.h"
#include "spa/AgendaSettings.h"
#include "spa/LeavePlanner.h"
#include "support/SpaFixture.h"

using namespace mirava;
using namespace mirava::test;

namespace {

const QDate kAgendaDay(2031, 6, 11);

// Times are relative to the agenda day, and days shifts the date, so agendaAt(23, 59, -1) is the
// last minute of the day before.
QDateTime agendaAt(int hour, int minute = 0, int days = 0) {
    return {kAgendaDay.addDays(days), QTime(hour, minute)};
}

class AgendaEntriesTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        // Returns when the base setup skipped or failed, so no rows are written to an unusable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        addService(1, "Masaj", 100, "EUR", 50);
        addStaff(1, "Zeynep");
        addStaff(2, "Ali");
        addRoom(1, "Oda 1");
        addEquipment(1, "Taş");
        addMember(7, "Ayşe", "Kaya", "100042");
        addMember(8, "Şule", "Işık", "100043");
        ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET VIP = 1, CIN = ?, COUT = ? WHERE UYEID = 7",
                                  {QDate(2031, 6, 9).startOfDay(), QDate(2031, 6, 14).startOfDay()}));
        addRate("EUR", QDate(2031, 6, 10), 30);
    }
    // Ties an entry to a member with 10 EUR and a sale date on the day before, where the rate of
    // 30 applies. ops fills OPS, and the test below passes 1 for its optional booking.
    void setBooking(int id, int member, const QVariant& ops = {}) {
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = ?, OPS = ?, DOVIZTUTAR = 10, DOVIZKODU = 'EUR', "
                                  "ISLEMTARIH = ?, MESSAGE = 'Not', ADSOYAD2 = '0532' WHERE ID = ?",
                                  {member, ops, QDate(2031, 6, 10).startOfDay(), id}));
    }
};

TEST_P(AgendaEntriesTest, LoadsTheShownDaysInOneStatementWithNamesAmountsAndCounts) {
    addEntry(1, agendaAt(10), agendaAt(10, 50), 1, 1, 1, 1, 2, 0, 1);
    setBooking(1, 7);
    addEntry(2, {}, {}, 0, 0, 0, 0, 0, 0, 1); // pending: not drawn, but one of the member's rows
    setBooking(2, 7);
    addEntry(3, agendaAt(12), agendaAt(13), 2, 0, 0, 0, 0, 0, 1);
    setBooking(3, 7);
    addEntry(4, agendaAt(0, 0, 1), agendaAt(1, 0, 1), 1); // the next day
    addEntry(5, agendaAt(0), agendaAt(1), 2);             // the first minute of the day
    addEntry(6, agendaAt(15), agendaAt(16), 1, 0, 0, 9);  // deleted
    addEntry(7, agendaAt(17), agendaAt(18), 1);
    setBooking(7, 8, 1);                                     // optional
    addEntry(8, agendaAt(8), agendaAt(9), 2, 0, 0, 0, 0, 2); // closed time
    addEntry(9, agendaAt(23, 59, -1), agendaAt(23, 59), 1);  // starts the day before

    int statements = 0;
    // Counting statements proves that names, amounts and counts come from one joined query rather
    // than one lookup per entry.
    dm().DB().onStatement = [&statements](const QString&) { ++statements; };
    const QVector<AgendaEntry> all = AgendaEntries(dm().DB(), 3).load(kAgendaDay, kAgendaDay, false);
    dm().DB().onStatement = nullptr;
    EXPECT_EQ(statements, 1);
    QVector<int> ids;
    for (const AgendaEntry& e : all)
        ids.append(e.id);
    // Entry 2 has no times, 4 lies on the next day, 6 is deleted and 9 begins the day before, so
    // all four drop out. The midnight entry 5 stays, and closed time 8 is listed too.
    EXPECT_EQ(ids, (QVector<int>{1, 3, 5, 7, 8}));

    const AgendaEntry& first = all.first();
    EXPECT_EQ(first.start, agendaAt(10));
    EXPECT_EQ(first.finish, agendaAt(10, 50));
    EXPECT_EQ(first.durum, 1);
    // 10 EUR at the rate of 30 gives 300.
    EXPECT_DOUBLE_EQ(first.localAmount, 300);
    EXPECT_EQ(first.processCount, 1);
    EXPECT_EQ(all[1].processCount, 3);
    EXPECT_EQ(first.firstName, "Ayşe");
    EXPECT_EQ(first.cardNumber, "100042");
    EXPECT_TRUE(first.vip);
    EXPECT_EQ(first.checkIn, QDate(2031, 6, 9));
    EXPECT_EQ(first.checkOut, QDate(2031, 6, 14));
    EXPECT_EQ(first.serviceName, "Masaj");
    EXPECT_EQ(first.staffName, "Zeynep");
    EXPECT_EQ(first.secondStaffName, "Ali");
    EXPECT_EQ(first.roomName, "Oda 1");
    EXPECT_EQ(first.equipmentName, "Taş");
    EXPECT_EQ(first.phone, "0532");
    EXPECT_EQ(first.staffColumns(), (QVector<int>{1, 2}));
    EXPECT_TRUE(all.last().closed());
    EXPECT_FALSE(all[3].vip);
    // Without an amount the local amount is 0, not a missing value.
    EXPECT_DOUBLE_EQ(all[2].localAmount, 0);
    EXPECT_EQ(all[2].processCount, 0);

    // sameMember returns the loaded entries that share the given entry's member. Entries 1 and 3
    // belong to member 7, entry 5 has no member and returns only itself, and entry 6 was not
    // loaded, so it gives none.
    EXPECT_EQ(AgendaEntries::sameMember(all, 3), (QVector<int>{1, 3}));
    EXPECT_EQ(AgendaEntries::sameMember(all, 5), (QVector<int>{5}));
    EXPECT_TRUE(AgendaEntries::sameMember(all, 6).isEmpty());

    QVector<int> withoutOptional;
    for (const AgendaEntry& e : AgendaEntries(dm().DB(), 3).load(kAgendaDay, kAgendaDay.addDays(1), true))
        withoutOptional.append(e.id);
    // With the flag set, optional entry 7 is left out, while the two-day range takes in entry 4.
    EXPECT_EQ(withoutOptional, (QVector<int>{1, 3, 4, 5, 8}));
}

TEST_P(AgendaEntriesTest, ReloadsOneEntryUntilItLeavesThePlanner) {
    addEntry(1, agendaAt(10), agendaAt(11), 1);
    // Without a sale date the amount is converted at today's rate.
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET DOVIZTUTAR = 10, DOVIZKODU = 'EUR' WHERE ID = 1"));
    addRate("EUR", QDate::currentDate(), 40);
    AgendaEntries entries(dm().DB(), 3);
    const auto entry = entries.reload(1);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->staffName, "Zeynep");
    // 10 EUR at today's rate of 40 gives 400.
    EXPECT_DOUBLE_EQ(entry->localAmount, 400);
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET " + dm().DB().dialect().quoteIdentifier("START") +
                              " = NULL, FINISH = NULL WHERE ID = 1"));
    // An entry without a start and finish no longer belongs to the planner, and a missing ID gives
    // no value either.
    EXPECT_FALSE(entries.reload(1).has_value());
    EXPECT_FALSE(entries.reload(99).has_value());
}

TEST_P(AgendaEntriesTest, ResourcesOfAPlaceAreTheActiveOnesInTheirOrder) {
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRGMEKAN (GMEKANID, GMEKAN, AKTIF) VALUES (1, 'Termal', 1), (2, 'Fitness', 1)"));
    addStaff(3, "Cem");
    addStaff(4, "Berk");
    addRoom(2, "Hamam");
    // Every staff member is placed in place 1 ordered by ID. Then Cem and Berk share order 1 with
    // Zeynep, and Ali is made inactive.
    ASSERT_TRUE(dm().DB().run("UPDATE KRGOREVLI SET GMEKANID = 1, SIRANO = GOREVLIID"));
    ASSERT_TRUE(dm().DB().run("UPDATE KRGOREVLI SET SIRANO = 1 WHERE GOREVLIID IN (3, 4)"));
    ASSERT_TRUE(dm().DB().run("UPDATE KRGOREVLI SET AKTIF = 0 WHERE GOREVLIID = 2"));
    // Room 1 goes to place 1, and every other room goes to place 2.
    ASSERT_TRUE(dm().DB().run("UPDATE KRMEKAN SET GMEKANID = CASE WHEN MEKANID = 1 THEN 1 ELSE 2 END"));
    AgendaResources resources(dm().DB());
    const auto places = resources.places();
    ASSERT_EQ(places.size(), 2);
    // Fitness was inserted second but is listed first.
    EXPECT_EQ(places[0].name, "Fitness");

    QStringList staff;
    for (const auto& column : resources.columns(AgendaResource::Staff, 1))
        staff.append(column.name);
    // Inactive Ali is left out, and the three members sharing order 1 come in name order.
    EXPECT_EQ(staff, (QStringList{"Berk", "Cem", "Zeynep"}));
    const auto rooms = resources.columns(AgendaResource::Room, 2);
    ASSERT_EQ(rooms.size(), 1);
    EXPECT_EQ(rooms[0].name, "Hamam");
    EXPECT_EQ(rooms[0].resource.kind, AgendaResource::Room);
    // Asking for equipment with place 0 still returns the one piece added in setup.
    EXPECT_EQ(resources.columns(AgendaResource::Equipment, 0).size(), 1);
}

TEST_P(AgendaEntriesTest, SettingsAndTheLeavePlannerFollowChangedWorkHours) {
    // With no parameters written, the defaults apply.
    const AgendaSettings defaults = AgendaSettings::read(dm());
    EXPECT_EQ(defaults.workStart, QTime(7, 0));
    EXPECT_EQ(defaults.workFinish, QTime(22, 0));
    EXPECT_EQ(defaults.staffPerPage, 5);
    EXPECT_EQ(defaults.closureKinds, (QStringList{"Yemek", "Maazeret", "Off"}));
    EXPECT_EQ(defaults.reloadSeconds, 30);
    EXPECT_FALSE(defaults.sendToFolio);

    ASSERT_TRUE(dm().writeParam("Ajanda", QStringLiteral("Başlama Saati"), "08:30:00"));
    ASSERT_TRUE(dm().writeParam("Ajanda", QStringLiteral("Bitiş Saati"), "18:15"));
    // A non-numeric staff count falls back to 5, blank parts of the semicolon list are dropped,
    // and a reload time of 0 seconds is kept.
    ASSERT_TRUE(dm().writeParam("SPA", QStringLiteral("Sayfada Gösterilecek Görevli Sayısı"), "x"));
    ASSERT_TRUE(dm().writeParam("SPA", QStringLiteral("Kapalı Zaman Türleri"), "Yemek; ;İzin"));
    ASSERT_TRUE(dm().writeParam("Ajanda", "Otomatik Yenileme Saniye", "0"));
    const AgendaSettings changed = AgendaSettings::read(dm());
    EXPECT_EQ(changed.staffPerPage, 5);
    EXPECT_EQ(changed.closureKinds, (QStringList{"Yemek", "İzin"}));
    EXPECT_EQ(changed.reloadSeconds, 0);

    LeavePlanner planner(dm().DB(), changed);
    addEntry(1, agendaAt(10), agendaAt(11), 1); // a booking is no leave
    // Lifts the AJANDA ID counter above the keys already present, so the new leave does not clash
    // with entry 1.
    ASSERT_TRUE(Counters(dm().DB()).raiseAboveKeys("AJANDA", "ID"));
    const int id = planner.addDayOff(2, kAgendaDay);
    // This leave falls a week later, outside the week read below.
    addEntry(20, agendaAt(9, 0, 7), agendaAt(10, 0, 7), 1, 0, 0, 0, 0, 2); // next week's leave
    // A Sunday date reads the week from the Monday before. That week holds only Ali's day off,
    // which spans the changed work hours.
    const auto week = planner.entries(QDate(2031, 6, 15));
    ASSERT_EQ(week.size(), 1);
    EXPECT_EQ(week[0].id, id);
    EXPECT_EQ(week[0].staffId, 2);
    EXPECT_EQ(week[0].start, agendaAt(8, 30));
    EXPECT_EQ(week[0].finish, agendaAt(18, 15));
    EXPECT_EQ(week[0].caption, "Ali");
    EXPECT_EQ(week[0].location, "Off");
    EXPECT_EQ(planner.staffWithLeave(kAgendaDay), (QSet<int>{2}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE ID = " + QString::number(id) +
                    " AND TYPE = 0 AND OPTIONS = 2 AND RESOURCESID = '2'"),
              1);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(AgendaEntriesTest);
