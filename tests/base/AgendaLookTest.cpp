/*
 * Tests the agenda's display and rule helpers without a database. It covers member colours by
 * first-drawn position, entry colours and badge text contrast, entry, hint and pointer texts, and
 * the state menu. It also covers small rules of unscheduling, the member panel, the leave
 * planner's week arithmetic and quick member entry.
 */
#include "spa/AgendaStatus.h"
#include "spa/AgendaUnscheduling.h"
#include "spa/EntryLook.h"
#include "spa/LeavePlanner.h"
#include "spa/MemberPanel.h"
#include "spa/QuickMember.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(AgendaLookTest, MemberColoursFollowTheFirstDrawnOrder) {
    const struct {
        int position;
        int color;
    } cases[] = {
        {0, 0xCD7F32},  {1, 0xF5DEB3},  {49, 0x800000}, {50, 0xCD7F32},
        {51, 0xACB78E}, {98, 0x800000}, {99, 0xCD7F32}, {-1, 0xCD7F32},
    };
    // Position -1 gets the colour of position 0, and the cycle starts over after position 49 and
    // again after 98.
    for (const auto& c : cases)
        EXPECT_EQ(EntryLook::memberColor(c.position), c.color) << c.position;

    // memberPosition appends an unseen member to order and returns its index, while a member seen
    // before keeps its first index.
    QVector<int> order;
    EXPECT_EQ(EntryLook::memberPosition(order, 70), 0);
    EXPECT_EQ(EntryLook::memberPosition(order, 12), 1);
    EXPECT_EQ(EntryLook::memberPosition(order, 70), 0);
    EXPECT_EQ(order, (QVector<int>{70, 12}));
}

TEST(AgendaLookTest, ColoursOfStatesClosedTimeAndBadges) {
    AgendaEntry entry;
    const struct {
        int options, durum, color;
    } cases[] = {{0, 0, 255},     {0, 1, 16711680}, {0, 2, 32768}, {0, 3, 8421504},
                 {0, 4, 8388736}, {2, 1, 11384465}, {0, 9, 255}};
    // Closed time (options 2) has one colour whatever its state, and the unknown state 9 falls
    // back to the colour of state 0.
    for (const auto& c : cases) {
        entry.options = c.options;
        entry.durum = c.durum;
        EXPECT_EQ(EntryLook::color(entry), c.color) << c.options << "/" << c.durum;
    }
    // Red, green and blue summed: 384 is still dark, 385 light.
    EXPECT_EQ(EntryLook::badgeTextColor(0x800000), 0xFFFFFF);
    EXPECT_EQ(EntryLook::badgeTextColor(0x808080), 0xFFFFFF);
    // 0x818080 sums to 129 + 128 + 128 = 385, one above 0x808080, so it gets black text.
    EXPECT_EQ(EntryLook::badgeTextColor(0x818080), 0);
    EXPECT_EQ(EntryLook::badgeTextColor(0xF5DEB3), 0);
}

TEST(AgendaLookTest, TextsOfEntriesHintAndPointer) {
    AgendaEntry e;
    e.firstName = "Ayşe";
    e.surname = "Kaya";
    e.cardNumber = "100042";
    e.message = "Sırt ağrısı";
    e.caption = "Masaj / Zeynep";
    e.start = QDateTime(QDate(2031, 6, 11), QTime(10, 0));
    e.finish = QDateTime(QDate(2031, 6, 11), QTime(10, 50));
    e.serviceName = "Masaj";
    e.staffName = "Zeynep";
    e.secondStaffName = "Ali";
    e.phone = "05321234567";
    e.amount = 1234.5;
    e.localAmount = 40000;
    e.currency = "EUR";
    e.vip = true;
    e.checkIn = QDate(2031, 6, 9);
    // The entry text is the name with the card, then the note, then the caption, one per line.
    EXPECT_EQ(EntryLook::entryText(e), "Ayşe Kaya - 100042\nSırt ağrısı\nMasaj / Zeynep");

    const EntryLook::Hint hint = EntryLook::hint(e);
    EXPECT_EQ(hint.heading, "10:00 - 10:50 - Ayşe Kaya-100042  (VİP)");
    const QString text = hint.text();
    // The amount line shows the local TL amount before the foreign one, and an empty check-out
    // leaves a blank after the slash.
    for (const char* line :
         {"Hizmet : Masaj", "Personel : Zeynep, Ali", "Açıklama : Sırt ağrısı", "Telefon : 05321234567",
          "Tutar : 40.000,00 TL - 1.234,50 EUR", "C.In / C.Out : 09.06.2031 /  "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    e.amount = 0;
    // A zero foreign amount gives empty text even when a local amount is set.
    EXPECT_EQ(EntryLook::amountText(e), "");

    // Closed time shows a fixed caption, or its location once one is set.
    e.options = 2;
    EXPECT_EQ(EntryLook::entryText(e), "Kapalı Zaman");
    e.location = "Off";
    EXPECT_EQ(EntryLook::entryText(e), "Off");
    EXPECT_EQ(EntryLook::vertical("Off"), "O\nf\nf");
    EXPECT_EQ(EntryLook::pointerCaption(QTime(9, 5), QTime(9, 0), QTime(9, 30)),
              "Planlama (09:05) Seçim : 09:00-09:30");
    EXPECT_EQ(EntryLook::dragText(QTime(14, 0), QTime(14, 15)), "14:00-14:15");
}

TEST(AgendaLookTest, StatusMenuMarksEnablesAndNamesTheLastItem) {
    const struct {
        int state;
        QString last;
        bool firstThreeEnabled;
    } cases[] = {{0, "Başladı/Bitti", true},
                 {2, "Başladı/Bitti", true},
                 {3, "Bitti", true},
                 {4, "Başladı/Bitti", false}};
    for (const auto& c : cases) {
        const QVector<AgendaStatus::Item> menu = AgendaStatus::menu(c.state);
        // Every state gets five items, and the item of the current state is checked. The fifth
        // item reads Bitti in state 3. In state 4 the first three items are disabled, while items
        // of state 3 and above stay enabled.
        ASSERT_EQ(menu.size(), 5);
        EXPECT_EQ(menu[4].caption, c.last) << c.state;
        for (const AgendaStatus::Item& item : menu) {
            EXPECT_EQ(item.checked, item.state == c.state);
            EXPECT_EQ(item.enabled, item.state >= 3 || c.firstThreeEnabled) << c.state << "/" << item.state;
        }
    }
    EXPECT_EQ(AgendaStatus::menu(0)[2].caption, "İptal");
    EXPECT_EQ(AgendaStatus::question("Kesin"),
              "Rezervasyon durumunu Kesin durumuna almak istediniz emin misiniz?");
}

QuickMember::Input agendaLookInput(const QString& card, const QString& first, const QString& last) {
    QuickMember::Input input;
    input.cardNumber = card;
    input.firstName = first;
    input.surname = last;
    return input;
}

TEST(AgendaLookTest, SmallRulesOfThePanelAndTheLeavePlanner) {
    for (const auto& [durum, after] :
         std::initializer_list<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 0}})
        EXPECT_EQ(AgendaUnscheduling::stateAfter(durum), after) << durum;

    // 10 percent of 250 is 25, and a zero or negative percentage gives no discount.
    EXPECT_DOUBLE_EQ(MemberPanel::discountAmount(10, 250), 25);
    EXPECT_DOUBLE_EQ(MemberPanel::discountAmount(0, 250), 0);
    EXPECT_DOUBLE_EQ(MemberPanel::discountAmount(-5, 250), 0);
    EXPECT_EQ(MemberPanel::waitingCaption(3), "Bekleyen : 3");

    // A Sunday belongs to the week that began the Monday before; 1 January 2031 is a Wednesday.
    EXPECT_EQ(LeavePlanner::monday(QDate(2031, 6, 15)), QDate(2031, 6, 9));
    EXPECT_EQ(LeavePlanner::sunday(QDate(2031, 6, 9)), QDate(2031, 6, 15));
    EXPECT_EQ(LeavePlanner::weekNumber(QDate(2031, 1, 1)), 1);
    EXPECT_EQ(LeavePlanner::weekNumber(QDate(2031, 6, 11)), 24);

    // Both arguments false hides the room fields, and either one true closes instead.
    EXPECT_EQ(QuickMember::withoutHotel(false, false), QuickMember::HotelAbsence::HideRoomFields);
    EXPECT_EQ(QuickMember::withoutHotel(true, false), QuickMember::HotelAbsence::Close);
    EXPECT_EQ(QuickMember::withoutHotel(false, true), QuickMember::HotelAbsence::Close);
    const struct {
        QuickMember::Input input;
        QString refusal;
    } required[] = {{agendaLookInput("", "Ali", "Kaya"), "Lütfen Kart Numarasını Girin!"},
                    {agendaLookInput("100001", " ", "Kaya"), "Lütfen Adını Girin!"},
                    {agendaLookInput("100001", "Ali", ""), "Lütfen Soyadını Girin!"},
                    {agendaLookInput("100001", "Ali", "Kaya"), ""}};
    // Card, first name and surname are checked in that order, and a blank first name counts as
    // missing.
    for (const auto& c : required)
        EXPECT_EQ(QuickMember::requiredRefusal(c.input), c.refusal);
    // Above 100000 the counter continues right after the highest card, below it 100000 is added.
    EXPECT_EQ(QuickMember::counterAfterClash(100041), 42);
    EXPECT_EQ(QuickMember::counterAfterClash(99999), 100000);
    EXPECT_EQ(QuickMember::counterAfterClash(5), 6);
}

} // namespace
