/*
 * Checks the member side of the spa screen. It covers MemberPanel's member list, waiting list,
 * service levels, product list and member removal, and QuickMember's matching, saving and card
 * proposals. SetUp adds three members through SpaFixture, then makes member 1 a club member with a
 * TCKIMLIKNO, member 2 a walk-in with UTIPID 0 and a mobile number, and member 3 a guest staying
 * in a room. Member lists are compared as sorted ids, so the tests do not depend on how each
 * engine orders Turkish letters.
 */
#include "spa/MemberPanel.h"
#include "data/Counters.h"
#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "spa/QuickMember.h"
#include "support/SpaFixture.h"
#include "users/Rights.h"

#include <algorithm>

using namespace mirava;
using namespace mirava::test;

namespace {

// Sorted: the order of names with Turkish letters is the engine's collation's business.
QVector<int> memberPanelIds(const QVector<MemberPanel::Member>& members) {
    QVector<int> ids;
    for (const auto& m : members)
        ids.append(m.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

QuickMember::Input quickInput(const QString& card, const QString& first, const QString& last,
                              const QString& phone = {}, const QString& note = {}) {
    // Fills only the fields the QuickMember cases vary; the other fields keep their defaults.
    QuickMember::Input input;
    input.cardNumber = card;
    input.firstName = first;
    input.surname = last;
    input.phone = phone;
    input.note = note;
    return input;
}

class MemberPanelTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A club member, a walk-in spa customer and a hotel guest.
        addMember(1, "İsmail", "Şahin", "100001");
        addMember(2, "Işıl", "Çelik", "100002");
        addMember(3, "Ayşe", "Kaya", "A-7");
        ASSERT_TRUE(
            dm().DB().run("UPDATE UYEKART SET UTIPID = 4, TCKIMLIKNO = '12345678901' WHERE UYEID = 1"));
        ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET UTIPID = 0, CEP = '0532' WHERE UYEID = 2"));
        ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET UTIPID = 0, ODANO = '214', MID = 9 WHERE UYEID = 3"));
    }
    // Runs action and returns the text of any MiravaError it throws, or an empty string when it
    // completes, so a refusal and its absence both compare as strings.
    QString refusalOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const MiravaError& error) {
            return error.text();
        }
        return QString();
    }
};

TEST_P(MemberPanelTest, MemberListTabsAndSearchFoldTurkishLetters) {
    MemberPanel panel(dm().DB());
    const struct {
        MemberKinds::Tab tab;
        QString search;
        QVector<int> ids;
    } cases[] = {
        {MemberKinds::All, "", {1, 2, 3}}, {MemberKinds::Member, "", {1}},
        {MemberKinds::Guest, "", {2}},     {MemberKinds::Staying, "", {3}},
        {MemberKinds::All, "ismail", {1}}, {MemberKinds::All, "SAHİN", {1}},
        {MemberKinds::All, "ışı", {2}},    {MemberKinds::All, "ISIL", {2}},
        {MemberKinds::All, "şa", {1}},     {MemberKinds::All, "5678", {1}},
        {MemberKinds::All, "a-7", {3}},    {MemberKinds::All, "%", {}},
        {MemberKinds::Member, "kaya", {}},
    };
    // Search folds Turkish letters both ways: ismail finds İsmail and ISIL finds Işıl. It also
    // reaches the TCKIMLIKNO and the card number, while % is a literal and finds nothing. The tab
    // and the search combine, so kaya on the Member tab finds no one, member 3 being a staying
    // guest.
    for (const auto& c : cases)
        EXPECT_EQ(memberPanelIds(panel.members(c.tab, c.search)), c.ids)
            << c.tab << " " << c.search.toStdString();
}

TEST_P(MemberPanelTest, WaitingListAndTheLevelsOfAMembersServices) {
    addService(1, "Masaj", 100, "TL", 50);
    const QDateTime at(QDate(2031, 6, 11), QTime(10, 0));
    addEntry(1, {}, {}, 0, 0, 0, 0, 0, 0, 1);               // pending
    addEntry(2, at, at.addSecs(3000), 0, 0, 0, 1, 0, 0, 1); // booked
    addEntry(3, {}, {}, 0, 0, 0, 2, 0, 0, 1);               // cancelled
    addEntry(4, {}, {}, 0, 0, 0, 9, 0, 0, 1);               // deleted
    addEntry(5, at, at.addSecs(3000), 0, 0, 0, 4, 0, 0, 1); // finished and billed
    addEntry(6, {}, {}, 0, 0, 0, 0, 0, 0, 1);               // another member's
    // Entries 1 to 5 go to member 2 at 200 with a 10 percent discount, and entry 6 goes to member
    // 1.
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 2, DOVIZTUTAR = 200, INDORAN = 10 WHERE ID < 6"));
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 1 WHERE ID = 6"));
    // Entry 5 gets a document number and date, which the billed() check below expects to mark it
    // billed.
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET ADSTARIH = ?, EVRAKNO = 'A-1' WHERE ID = 5",
                              {QDate(2031, 6, 11).startOfDay()}));

    MemberPanel panel(dm().DB());
    const auto waiting = panel.waitingList("");
    // The waiting counts match the Pending level: entries 1 and 3 for member 2, entry 6 for member
    // 1.
    ASSERT_EQ(memberPanelIds(waiting), (QVector<int>{1, 2}));
    for (const auto& m : waiting)
        EXPECT_EQ(m.waiting, m.id == 2 ? 2 : 1);
    EXPECT_EQ(memberPanelIds(panel.waitingList("çeli")), (QVector<int>{2}));

    const struct {
        MemberPanel::Level level;
        QVector<int> ids;
    } levels[] = {{MemberPanel::Pending, {1, 3}},
                  {MemberPanel::Reserved, {2, 5}},
                  {MemberPanel::Archive, {1, 2, 3, 5}}};
    // Pending holds the pending and the cancelled entry, Reserved the booked and the finished one,
    // and Archive every entry but the deleted entry 4.
    for (const auto& l : levels) {
        QVector<int> ids;
        for (const auto& p : panel.processes(2, l.level))
            ids.append(p.id);
        EXPECT_EQ(ids, l.ids) << MemberPanel::levelCaptions().at(l.level).toStdString();
    }
    const auto reserved = panel.processes(2, MemberPanel::Reserved);
    EXPECT_EQ(reserved[0].serviceName, "Masaj");
    EXPECT_EQ(reserved[0].serviceId, 1);
    EXPECT_EQ(reserved[0].minutes, 50); // what a drag onto the planner previews
    // The discount amount is 200 × 10% = 20.
    EXPECT_DOUBLE_EQ(reserved[0].discountAmount, 20);
    EXPECT_FALSE(reserved[0].billed());
    // Entry 5, with its document number, is billed; entry 2 is not.
    EXPECT_TRUE(reserved[1].billed());
    EXPECT_EQ(reserved[1].start, at);
}

TEST_P(MemberPanelTest, ProductsByCategoryAndSearch) {
    addService(1, "Aroma Masajı", 100);
    addService(2, "Kese Köpük", 60);
    addService(3, "Çikolata Bakımı", 80);
    addService(4, "Eski Hizmet", 10);
    // Service 1 is a favourite in Masaj; services 2 and 4 are in Hamam, and service 4 is made
    // inactive.
    ASSERT_TRUE(dm().DB().run("UPDATE KRHIZMET SET HGRUBU = 'Masaj', FAVORI = 1 WHERE HIZMETID = 1"));
    ASSERT_TRUE(dm().DB().run("UPDATE KRHIZMET SET HGRUBU = 'Hamam' WHERE HIZMETID IN (2, 4)"));
    ASSERT_TRUE(dm().DB().run("UPDATE KRHIZMET SET AKTIF = 0 WHERE HIZMETID = 4"));
    MemberPanel panel(dm().DB());
    // Hepsi and Favori come first, then the group names in order; Hamam stays because the active
    // service 2 is in it.
    EXPECT_EQ(panel.productCategories(), (QStringList{"Hepsi", "Favori", "Hamam", "Masaj"}));
    const struct {
        QString category, search;
        QVector<int> ids;
    } cases[] = {{"Hepsi", "", {1, 2, 3}}, {"Favori", "", {1}},     {"Hamam", "", {2}},
                 {"Hepsi", "KOPUK", {2}},  {"Hepsi", "hamam", {2}}, {"Hepsi", "çİk", {3}},
                 {"Masaj", "kese", {}}};
    // Service 4 never appears, being inactive. The search matches folded names (KOPUK finds Köpük)
    // and group names (hamam finds service 2). The category and the search combine, so kese under
    // Masaj finds nothing.
    for (const auto& c : cases) {
        QVector<int> ids;
        for (const auto& p : panel.products(c.category, c.search))
            ids.append(p.id);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids) << c.category.toStdString() << "/" << c.search.toStdString();
    }
}

TEST_P(MemberPanelTest, AQuickSaleFindsTheMemberOrAddsASpaCustomer) {
    // Members written here skipped the key counter, which the program's own writes keep up.
    ASSERT_TRUE(Counters(dm().DB()).raiseAboveKeys("UYEKART", "UYEID"));
    QuickMember quick(dm().DB());
    const struct {
        QuickMember::Input input;
        int member; // 0: a new one
    } cases[] = {
        {quickInput("100002", "Başka", "Biri"), 2},
        {quickInput("777", "Işıl", "Çelik", "0532"), 2},
        {quickInput("778", "Işıl", "Çelik", "0533"), 0},
        {quickInput("779", "İsmail", "Şahin"), 0}, // no telephone on either side: not the same person
    };
    for (const auto& c : cases) {
        // A known card number returns its member whatever name is typed, and the same name with
        // the same phone returns member 2. The same name with another phone, or with no phone,
        // makes a new member, so two are added.
        const int id = quick.save(c.input);
        if (c.member != 0)
            EXPECT_EQ(id, c.member) << c.input.cardNumber.toStdString();
        else
            EXPECT_GT(id, 3) << c.input.cardNumber.toStdString();
    }
    // The three members from SetUp and the two added by the cases.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART"), 5);

    // The card number comes with spaces around it and is stored trimmed. The customer is stored
    // with SPAUYE 1, UTIPID 0 and no room.
    QuickMember::Input guest{" 900 ", "Ali", "Veli", "", "0555", "Alerjisi var", "TR", "Acenta A", "E"};
    const int added = quick.save(guest);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM UYEKART WHERE KARTNO = '900' AND SPAUYE = 1 AND UTIPID = 0 AND ODANO IS "
              "NULL AND CEP = '0555' AND ACIKLAMA = 'Alerjisi var' AND UYRUKKODU = 'TR' AND CINSIYETI = 'E' "
              "AND "
              "ACENTA = 'Acenta A' AND UYEID = " +
              QString::number(added)),
        1);
    // The member chosen from the list is used as he is; the note goes to his card.
    EXPECT_EQ(quick.save(quickInput("x", "y", "z", "", "Yeni not"), 1), 1);
    // Only the note changed: member 1 keeps his first name.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 1 AND ACIKLAMA = 'Yeni not' AND ADI = 'İsmail'"),
        1);
    // A missing surname is refused with a MiravaError before anything is written, so the count
    // stays 6.
    EXPECT_EQ(refusalOf([&] { quick.save(quickInput("901", "Ali", "")); }), "Lütfen Soyadını Girin!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART"), 6);

    // Member 4 is the Işıl Çelik of another telephone added above.
    EXPECT_EQ(memberPanelIds(quick.candidates(quickInput("", "işıl", "çel"))), (QVector<int>{2, 4}));
    EXPECT_EQ(memberPanelIds(quick.candidates(quickInput("", "", "", "0532"))), (QVector<int>{2}));
    // A card prefix finds every member whose number starts with it, here 100001 and 100002; an
    // empty input matches nobody.
    EXPECT_EQ(memberPanelIds(quick.candidates(quickInput("10000", "", ""))), (QVector<int>{1, 2}));
    EXPECT_TRUE(quick.candidates({}).isEmpty());
}

TEST_P(MemberPanelTest, TheCardProposalSkipsTakenNumbersByResettingTheCounter) {
    QuickMember quick(dm().DB());
    // The first number of the counter is taken by member 1: the counter restarts above the highest card.
    EXPECT_EQ(quick.proposeCardNumber(), "100003");
    // After the reset, the counter advances one number at a time.
    EXPECT_EQ(quick.proposeCardNumber(), "100004");
    addMember(4, "Deniz", "Ak", "100005");
    addMember(5, "Can", "Ak", "300000");
    // The counter's next value, 100005, is now taken, so it restarts above the highest card,
    // 300000.
    EXPECT_EQ(quick.proposeCardNumber(), "300001");
    EXPECT_EQ(quick.proposeCardNumber(), "300002");
}

TEST_P(MemberPanelTest, AMemberIsRemovedOnlyWithoutRecordsThatNeedHim) {
    ASSERT_TRUE(applyTables({"UYEISLEM", "KRUYEISLEM", "UYEGELIS", "KRUYEUYELIK"}));
    addEntry(1, {}, {}, 0, 0, 0, 9); // even a deleted service keeps its member for the deletion list
    ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 1"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TIP) VALUES (2, 'GIRIS')"));
    ASSERT_TRUE(applyTables({"USERD"}));
    // The session runs as user SPA1 in group SPA, whose USERD row for the form named below first
    // has SIL 0.
    dm().ctx().User = "SPA1";
    dm().ctx().UserG = "SPA";
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, SIL) VALUES ('SPA', ?, 1, 0)",
                              {QStringLiteral("Üye Kartları")}));
    // Rights are cached, so the cache is cleared after each change to USERD for the new row to be
    // read.
    ClearRightsCache();
    // Without the delete right, even member 3, who has no records, is refused.
    EXPECT_EQ(refusalOf([&] { MemberPanel::removeMember(dm(), 3); }), MemberPanel::removeRightText());
    ASSERT_TRUE(dm().DB().run("UPDATE USERD SET SIL = 1"));
    ClearRightsCache();
    // Member 1 has a planner entry and member 2 a visit, so both are refused as in use.
    for (const int held : {1, 2})
        EXPECT_EQ(refusalOf([&] { MemberPanel::removeMember(dm(), held); }), MemberPanel::inUseText())
            << held;
    // Member 3 is removed with no error, leaving members 1 and 2.
    EXPECT_EQ(refusalOf([&] { MemberPanel::removeMember(dm(), 3); }), QString());
    QueryResult left;
    ASSERT_TRUE(dm().DB().run("SELECT UYEID FROM UYEKART ORDER BY UYEID", {}, &left));
    ASSERT_EQ(left.rowCount(), 2);
    EXPECT_EQ(left.value(1, 0).toInt(), 2);
    // A member another desk removed meanwhile is simply gone.
    EXPECT_EQ(refusalOf([&] { MemberPanel::removeMember(dm(), 3); }), QString());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(MemberPanelTest);
