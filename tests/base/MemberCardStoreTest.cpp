/*
 * Checks MemberCardStore and the helpers around the member card against a real database. SetUp
 * creates the tables, recreates computed columns and installs the member objects. It then writes
 * five UYEKART rows that differ in UTIPID, MID, ODANO and TCKIMLIKNO, sets the UYEKART counter to
 * 10 and opens the fixture's member TDDSet over UYEKART in UYEID order. Most tests move that set
 * to a row or append one, run a store call on it, then compare the set's state and values or count
 * rows in the database. Each test therefore depends on SetUp's rows and counter.
 */
#include "members/MemberCardStore.h"
#include "data/DbObjectInstaller.h"
#include "data/TDDSet.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/ParamStore.h"
#include "foundation/MiravaError.h"
#include "members/MemberDbObjects.h"
#include "members/MemberKinds.h"
#include "members/MemberLookup.h"
#include "members/MemberSubRows.h"
#include "members/MemberVisits.h"
#include "members/VisitFrequency.h"
#include "support/DbTest.h"
#include "support/RefusedRows.h"

#include <QDateTime>

using namespace mirava;
using namespace mirava::test;

namespace {

class MemberCardStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            applyTables({"UYEKART", "UYELIKTIP", "UYEGELIS", "UYENOTLAR", "SAYACLAR", "KRUYEINDIRIM"}));
        DatabaseMaintenance(dm()).recreateComputedColumns();
        DbObjectInstaller installer(dm());
        MemberDbObjects::install(installer);
        // Member 2 has UTIPID 0, members 3 to 5 have a MID of 7, 5 and 0, member 3 has a room and
        // only member 1 a TCKIMLIKNO. The kind tabs and the look-up test read these differences.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, UTIPID, MID, ODANO, TCKIMLIKNO) VALUES "
            "(1, 'Ali', 'Kaya', 'ş1:', NULL, NULL, NULL, '111'), (2, 'Banu', 'Er', '5001', 0, NULL, NULL, "
            "NULL), "
            "(3, 'Cem', 'Ak', NULL, NULL, 7, '204', NULL), (4, 'Dilek', 'Su', NULL, NULL, 5, NULL, NULL), "
            "(5, 'Ela', 'Gök', NULL, NULL, 0, NULL, NULL)"));
        // The old counter row is deleted first so only one row for UYEKART remains; starting it at
        // 10 is what gives the new member below the number 10.
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR WHERE TABLENAME = 'UYEKART'"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('UYEKART', 10)"));
        member = std::make_unique<TDDSet>(dm().DB());
        member->eTableName = "UYEKART";
        member->eOrder = "UYEID";
        ASSERT_TRUE(member->open()) << member->lastError().toStdString();
    }

    // Opens its own TDDSet with only the tab's fixed filter and returns the UYEID values in order.
    // It uses EXPECT_TRUE rather than ASSERT_TRUE, since gtest's fatal assertions return from the
    // function and this one must return a value.
    QList<int> listed(MemberKinds::Tab tab) {
        TDDSet list(dm().DB());
        list.eTableName = "UYEKART";
        list.eFilter = MemberKinds::fixedFilter({}, tab);
        list.eOrder = "UYEID";
        EXPECT_TRUE(list.open()) << list.lastError().toStdString();
        QList<int> ids;
        for (int r = 0; r < list.recordCount(); ++r)
            ids.append(list.value(r, list.fieldIndex("UYEID")).toInt());
        return ids;
    }

    // The member card set every test works on, opened by SetUp.
    std::unique_ptr<TDDSet> member;
};

TEST_P(MemberCardStoreTest, KindTabsSeparateClubMembersFromSpaCustomersAndStayingGuests) {
    // Member 5 has MID 0 yet lists as a member. Member 4 (MID 5, no room) and member 2 (UTIPID 0)
    // are guests, and only member 3, with a room, is staying.
    EXPECT_EQ(listed(MemberKinds::All), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(listed(MemberKinds::Member), (QList<int>{1, 5})) << "a hotel link of 0 is no link";
    EXPECT_EQ(listed(MemberKinds::Guest), (QList<int>{2, 4}));
    EXPECT_EQ(listed(MemberKinds::Staying), QList<int>{3});
}

TEST_P(MemberCardStoreTest, ANewMemberTakesTheSettingsDefaultsAndItsFramedCardNumber) {
    // A lower-case e in the settings is expected back as E in SMSCEK.
    ASSERT_TRUE(WriteParam("Uye Kart", "Standart Başlama Saati", "07:30"));
    ASSERT_TRUE(WriteParam("Uye Kart", "Otomatik SMSlere Dahil Et (E/H)", "e"));
    MemberCardStore store(dm());
    ASSERT_TRUE(member->append());
    // Defaults are applied to the appended row before anything is posted: the id 10 comes from the
    // counter set in SetUp, and the card number frames it.
    store.applyNewMemberDefaults(*member);
    const int id = member->value("UYEID").toInt();
    EXPECT_EQ(id, 10);
    EXPECT_EQ(member->value("KARTNO").toString(), "ş10:");
    EXPECT_EQ(member->value("AKTIF").toString(), "A");
    // The membership ends 30 days after the real current date, so this check follows the clock.
    EXPECT_EQ(member->value("UYEBITIS").toDateTime().date(), QDate::currentDate().addDays(30));
    EXPECT_EQ(member->value("BASSAAT").toDateTime().time(), QTime(7, 30));
    EXPECT_EQ(member->value("BITISSAAT").toDateTime().time(), QTime(22, 0));
    EXPECT_EQ(member->value("SMSCEK").toString(), "E");
    EXPECT_EQ(member->value("EMAILAT").toString(), "H");
    // Cleared before saving, the number becomes the member number plus 100000.
    member->setValue("ADI", "Eda");
    member->setValue("KARTNO", QVariant());
    // Run before post, the check fills the cleared KARTNO: 100000 + 10 = 100010.
    store.checkBeforePost(*member);
    ASSERT_TRUE(member->post()) << member->lastError().toStdString()
                                << member->lastSqlError().text().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 10 AND KARTNO = '100010'"), 1);
}

TEST_P(MemberCardStoreTest, AnotherMembersCardNumberIsRefusedTheMembersOwnAccepted) {
    MemberCardStore store(dm());
    ASSERT_TRUE(member->locate("UYEID", 1));
    member->setValue("KARTNO", "5001");
    // 5001 belongs to member 2, so the check throws MiravaError instead of returning.
    try {
        store.checkBeforePost(*member);
        ADD_FAILURE() << "another member's number was accepted";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Bu Kartno Kullanılmaktadır");
    }
    // A refused check leaves the row in Edit with the typed number, so another value can be tried
    // without starting over.
    EXPECT_EQ(member->state(), TDDSet::State::Edit) << "the card stays in edit";
    member->setValue("KARTNO", "ş1:");
    EXPECT_NO_THROW(store.checkBeforePost(*member));
    ASSERT_TRUE(member->post());
}

TEST_P(MemberCardStoreTest, AnEmptyCardNumbersSubstituteHeldByAnotherMemberIsRefusedAndNothingWritten) {
    // Member 4 now holds 100007, the number an empty card of member 7 would receive.
    ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET KARTNO = '100007' WHERE UYEID = 4"));
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO) VALUES (7, 'Gül', 'Ay', 'ş7:')"));
    // Reopened so the newly inserted member 7 is in the set before locate.
    ASSERT_TRUE(member->CloseOpen());
    // Wired as BeforePost, the check runs inside post(), and its exception passes out of post() to
    // the test.
    member->BeforePost = [this](TDDSet& row) { MemberCardStore(dm()).checkBeforePost(row); };
    ASSERT_TRUE(member->locate("UYEID", 7));
    member->setValue("KARTNO", QVariant());
    try {
        member->post();
        ADD_FAILURE() << "the member was saved with another member's card number";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Bu Kartno Kullanılmaktadır");
    }
    EXPECT_EQ(member->state(), TDDSet::State::Edit) << "the card stays in edit";
    // Nothing was written: member 4 keeps 100007 and member 7 keeps his old number, while the set
    // keeps the empty value typed.
    EXPECT_TRUE(member->value("KARTNO").toString().isEmpty()) << "the row keeps what was typed";
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE KARTNO = '100007'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 7 AND KARTNO = 'ş7:'"), 1);

    // Once the number is free again the substitute is taken.
    ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET KARTNO = '4004' WHERE UYEID = 4"));
    // The same pending edit is posted again; the substitute 100007 is now free and is stored.
    ASSERT_TRUE(member->post()) << member->lastError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 7 AND KARTNO = '100007'"), 1);
}

TEST_P(MemberCardStoreTest, TheSpaTypeIsMadeOnceAndADependantCardStartsFromItsMainMember) {
    MemberCardStore store(dm());
    // Called twice, yet only one row with UTIPID 0 remains, so the second call adds nothing.
    store.ensureSpaType();
    store.ensureSpaType();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYELIKTIP WHERE UTIPID = 0 AND UYELIKTIPI = 'SPA'"), 1);

    ASSERT_TRUE(member->locate("UYEID", 1));
    // A blank name is refused with false. A real one starts the dependant from the current member,
    // taking its UYEID as ASILUYEID and its surname.
    EXPECT_FALSE(MemberCardStore::startDependant(*member, "  "));
    ASSERT_TRUE(MemberCardStore::startDependant(*member, "Ayla"));
    EXPECT_EQ(member->value("ASILUYEID").toInt(), 1);
    EXPECT_EQ(member->value("SOYADI").toString(), "Kaya");
    ASSERT_TRUE(member->post());
    // Looked up by the dependant's ASILUYEID, the main member's name is first name and surname; a
    // null id gives an empty text.
    EXPECT_EQ(store.mainMemberName(member->value("ASILUYEID")), "Ali Kaya");
    EXPECT_EQ(store.mainMemberName(QVariant()), "");
}

TEST_P(MemberCardStoreTest, ADiscountReasonBringsItsRate) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEINDIRIM (ACIKLAMA, INDORAN) VALUES ('Kurumsal', 15)"));
    ASSERT_TRUE(member->locate("UYEID", 1));
    MemberCardStore store(dm());
    // A null reason leaves INDORAN null.
    store.applyDiscountReason(*member, QVariant());
    EXPECT_TRUE(member->value("INDORAN").isNull()) << "no reason, no rate";
    // The reason's ID is generated by the database, so it is read back with MAX(ID) and passed as
    // text.
    store.applyDiscountReason(*member, QStringLiteral("%1").arg(count("SELECT MAX(ID) FROM KRUYEINDIRIM")));
    EXPECT_DOUBLE_EQ(member->value("INDORAN").toDouble(), 15);
}

TEST_P(MemberCardStoreTest, SubPageRowsNeedASavedMemberAndTakeItsNumber) {
    TDDSet notes(dm().DB());
    notes.eTableName = "UYENOTLAR";
    notes.eFilter = "UYEID = 1";
    ASSERT_TRUE(notes.open());
    // Once attached, note rows take the member's UYEID and are refused while the member is
    // unsaved.
    MemberSubRows::attach(notes, *member);
    ASSERT_TRUE(member->append());
    try {
        // The member set is in Insert after append, so adding a note throws instead of making a
        // row without a member number.
        notes.append();
        ADD_FAILURE() << "a note was added to an unsaved member";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(), "Üye Kartını Kaydetmeden İşlem Yapamazsınız");
    }
    // Cancelling drops the unsaved member so the set can move to member 1.
    member->cancel();
    ASSERT_TRUE(member->locate("UYEID", 1));
    ASSERT_TRUE(notes.append());
    EXPECT_EQ(notes.value("UYEID").toInt(), 1);
    // TARIH of the new note is filled with the current date.
    EXPECT_EQ(QueryResult::toDateTime(notes.value("TARIH")).date(), QDate::currentDate());
}

TEST_P(MemberCardStoreTest, ANoteTheDatabaseRefusesIsShownAndStaysAsTypedUntilItIsSaved) {
    TDDSet notes(dm().DB());
    notes.eTableName = "UYENOTLAR";
    notes.eFilter = "UYEID = 1";
    ASSERT_TRUE(notes.open());
    MemberSubRows::attach(notes, *member);
    ASSERT_TRUE(member->locate("UYEID", 1));
    ASSERT_TRUE(notes.append());
    const QString typed = QStringLiteral("Sol dizinde menisküs; çömelme yok");
    notes.setValue("NOTLAR", typed);
    // From here on, the database refuses inserts into UYENOTLAR with the given message.
    ASSERT_TRUE(refuseRows(dm().DB(), "UYENOTLAR", "not defteri kilitli"));

    // save reports failure with false rather than throwing and shows the database's message once
    // as an error. It leaves the note in Insert with its text, so nothing typed is lost.
    EXPECT_FALSE(MemberSubRows::save(notes));
    ASSERT_EQ(messages().texts(ScriptedMessageService::Error).size(), 1);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).at(0).contains("not defteri kilitli"));
    EXPECT_EQ(notes.state(), TDDSet::State::Insert);
    EXPECT_EQ(notes.value("NOTLAR").toString(), typed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYENOTLAR"), 0);

    // With the refusal lifted, the same pending row saves and no further error is shown.
    ASSERT_TRUE(stopRefusingRows(dm().DB(), "UYENOTLAR"));
    EXPECT_TRUE(MemberSubRows::save(notes));
    EXPECT_EQ(notes.state(), TDDSet::State::Browse);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYENOTLAR WHERE UYEID = 1 AND NOTLAR = 'Sol dizinde menisküs; "
                    "çömelme yok'"),
              1);
}

TEST_P(MemberCardStoreTest, VisitsOfThePastStayAndTheFrequencyCountsEntriesOfTheRange) {
    const QDate today = QDate::currentDate();
    // Member 1 gets an entry at midnight on the first day of the range, an entry 40 days back and
    // an exit 3 days back; member 2 gets an entry today.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, TIP) VALUES (1, ?, ?, 'GIRIS'), "
                              "(1, ?, ?, 'GIRIS'), (1, ?, ?, 'CIKIS'), (2, ?, ?, 'GIRIS')",
                              {today.addDays(-29).startOfDay(), QDateTime(today.addDays(-29), QTime(23, 59)),
                               today.addDays(-40).startOfDay(), today.addDays(-40).startOfDay(),
                               today.addDays(-3).startOfDay(), today.addDays(-3).startOfDay(),
                               today.startOfDay(), today.startOfDay()}));
    // Adds member 1's entry for now with a message; it is the second entry inside the range.
    MemberVisits(dm().DB()).add(1, MemberVisits::Entry, "Hoş geldiniz");
    // Over the 30 days from today - 29 to today, 2 entries give 30 / 2 = 15,00 days per entry.
    const VisitFrequency::Figure figure = VisitFrequency(dm().DB()).compute(1, today.addDays(-29), today);
    EXPECT_EQ(figure.entries, 2) << "the first day counts whole, other kinds and members do not";
    EXPECT_EQ(figure.text, "15,00 Günde Bir");

    TDDSet visits(dm().DB());
    visits.eTableName = "UYEGELIS";
    visits.eFilter = "UYEID = 1";
    visits.eOrder = "TARIH";
    ASSERT_TRUE(visits.open());
    // Visits dated before today refuse edit and delete by throwing MiravaError. Ordered by TARIH,
    // the first row is the one 40 days back and the last is today's.
    MemberVisits::protectPast(visits);
    visits.first();
    EXPECT_THROW(visits.edit(), MiravaError);
    EXPECT_THROW(visits.deleteRecord(), MiravaError);
    visits.last();
    EXPECT_EQ(visits.value("MESAJ").toString(), "Hoş geldiniz");
    // Today's visit is edited and deleted normally.
    EXPECT_TRUE(visits.edit()) << "today's visit may be corrected";
    visits.cancel();
    EXPECT_TRUE(visits.deleteRecord());
}

TEST_P(MemberCardStoreTest, TheSharedLookUpShowsIdentityOrNumberAndIsReadAgainOnRequest) {
    // The look-up set is shared: a second call with the same database returns the same object.
    const std::shared_ptr<TDDSet> lookup = MemberLookup::shared(dm().DB());
    EXPECT_EQ(MemberLookup::shared(dm().DB()), lookup);
    ASSERT_TRUE(lookup->isOpen()) << lookup->lastError().toStdString();
    ASSERT_EQ(lookup->recordCount(), 5);
    // UYEADSOYAD shows the name with the TCKIMLIKNO in parentheses, or the member number when that
    // is empty.
    EXPECT_EQ(lookup->value("UYEADSOYAD").toString(), "Ali Kaya (111)");
    ASSERT_TRUE(lookup->locate("UYEID", 2));
    EXPECT_EQ(lookup->value("UYEADSOYAD").toString(), "Banu Er (2)");
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI) VALUES (9, 'Zafer', 'Oz')"));
    // reopen reloads the shared set in place, so the pointer held here sees the member inserted
    // after it was opened.
    MemberLookup::reopen(dm().DB());
    EXPECT_EQ(lookup->recordCount(), 6);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(MemberCardStoreTest);
