/*
 * Drives the account list screens and the membership passivation dialog through their widgets
 * against a seeded database on each engine. SetUp creates the tables and installs the member
 * database objects. It seeds three active member cards and three services, one of them inactive,
 * and registers the screens so ScreenOpener can open them by name. Each test opens a screen, reads
 * grid cells as displayed and acts through buttons, actions and editors. It then checks both what
 * is shown and the stored rows. Confirmations are answered in advance through the scripted message
 * service, and screenshots go to MIRAVA_SCREENSHOT_DIR.
 */
#include "account/AccountScreens.h"
#include "account/TFISLEMTANIM.h"
#include "account/TFTIslem.h"
#include "account/TFUYEBONUS.h"
#include "account/TFUYEMISAFIR.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "members/MemberDbObjects.h"
#include "members/TFUyelikOtoPasif.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

// TearDown deletes the open instance for each of these names. If the lookup gives null, delete
// does nothing, so screens a test never opened need no check.
const char* const kAccountListScreens[] = {"TFISLEMTANIM", "TFUYEMISAFIR", "TFTIslem", "TFUYEBONUS"};

class AccountListScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            applyTables({"UYEKART", "KRUYEUYELIK", "UYEISLEM", "UYEMISAFIR", "UYEBONUS", "ISLEMTIP", "AJANDA",
                         "KRHIZMET", "SAYACLAR", "CONFIG", "LOG", "FORMLAR", "FORMDETAY", "USER", "USERD"}));
        DbObjectInstaller installer(dm());
        MemberDbObjects::install(installer);
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF) VALUES "
                                  "(1, 'Ayşe', 'Kaya', '1001', 'A'), (2, 'Banu', 'Er', '1002', 'A'), "
                                  "(3, 'Cem', 'Ak', '1003', 'A')"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRHIZMET (HIZMETID, HIZMETADI, AKTIF) VALUES (7, 'Masaj', 1), "
                                  "(8, 'Sauna', 1), (9, 'Eski Hizmet', 0)"));
        AccountScreens::registerScreens();
        TFUyelikOtoPasif::registerScreen();
        // Clearing drops anything shown during setup, so each test sees only its own messages.
        messages().clear();
    }
    void TearDown() override {
        for (const char* screen : kAccountListScreens)
            delete ScreenOpener::instance(screen);
        DbTest::TearDown();
    }
    template <typename Screen>
    Screen* openAccountScreen(const QString& name, const QString& filter = {},
                              const ScreenOpener::Prepare& prepare = {}) {
        // The cast gives null when the opened widget is not of the requested type, which the tests
        // catch with ASSERT_TRUE.
        auto* screen =
            qobject_cast<Screen*>(ScreenOpener::ShowForm(dm(), name, 0, 0, false, filter, prepare));
        if (screen) {
            // A fixed size and a pass of the event loop let layout finish before cells are read or
            // the screen is grabbed.
            screen->resize(1200, 640);
            QApplication::processEvents();
        }
        return screen;
    }
    void shootAccount(QWidget* screen, const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // Reads the grid model's display text, so numbers come out formatted, as in "250,00".
    QString shownCell(TFStdDev& screen, int row, const char* field) {
        return screen.DBG()
            ->model()
            ->cellData(row, screen.tDBG().fieldIndex(field), Qt::DisplayRole)
            .toString();
    }
};

TEST_P(AccountListScreensTest, TransactionTypesKeepTheirNameWithinTheStoredWidthAndOfferTheFourKinds) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO ISLEMTIP (ISLEMADI, TIPI, FIYAT) VALUES ('NAKIT', 'TAHSILAT', 0), "
                              "('MASAJ', 'GELIR', 250)"));
    auto* screen = openAccountScreen<TFISLEMTANIM>("TFISLEMTANIM");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->tDBG().recordCount(), 2);
    // MASAJ was inserted second yet is row 0, so the list does not follow insertion order.
    EXPECT_EQ(shownCell(*screen, 0, "ISLEMADI"), "MASAJ");
    EXPECT_EQ(shownCell(*screen, 0, "FIYAT"), "250,00");
    shootAccount(screen, "TFISLEMTANIM_list.png");

    ASSERT_TRUE(screen->Add());
    auto* name = screen->findChild<QLineEdit*>("edISLEMADI");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->maxLength(), 15) << "the stored width, so nothing typed is lost on saving";
    name->insert("AROMATERAPI MASAJI 60 DK");
    // Of the 24 characters typed, only the first 15 reach the field, matching the editor's limit.
    EXPECT_EQ(screen->tDBG().value("ISLEMADI").toString(), "AROMATERAPI MAS");
    auto* kind = screen->findChild<QComboBox*>("edTIPI");
    ASSERT_TRUE(kind);
    QStringList kinds;
    // Item 0 is left out of the comparison; the four kinds follow it.
    for (int i = 1; i < kind->count(); ++i)
        kinds.append(kind->itemText(i));
    EXPECT_EQ(kinds, (QStringList{"GELIR", "TAHSILAT", "GIDER", "PARA IADE"}));
    kind->setCurrentText("GIDER");
    shootAccount(screen, "TFISLEMTANIM_card.png");
    ASSERT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEMTIP WHERE ISLEMADI = 'AROMATERAPI MAS' AND TIPI = 'GIDER'"),
              1);
}

TEST_P(AccountListScreensTest, TransactionTypesAreChosenFromTheirListAsTheDeskDoes) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO ISLEMTIP (ISLEMADI, TIPI, FIYAT) VALUES ('NAKIT', 'TAHSILAT', 0), "
                              "('MASAJ', 'GELIR', 250)"));
    QObject guard;
    whenModalAppears(guard, [](QDialog& host) {
        auto* types = host.findChild<TFISLEMTANIM*>();
        ASSERT_TRUE(types);
        // The hook runs when the selection dialog opens modally. It finds the embedded screen,
        // moves to NAKIT and triggers the choose action, whose row key ShowSelectForm returns.
        ASSERT_TRUE(types->tDBG().locate("ISLEMADI", "NAKIT"));
        types->ASec->trigger();
    });
    const SelectResult chosen = ScreenOpener::ShowSelectForm(dm(), "TFISLEMTANIM");
    ASSERT_TRUE(chosen.chosen());
    // count returns the first cell as a number, here NAKIT's ID.
    EXPECT_EQ(chosen.key.toInt(), count("SELECT ID FROM ISLEMTIP WHERE ISLEMADI = 'NAKIT'"));
}

TEST_P(AccountListScreensTest, GuestsOpenedForAMemberListAndWriteThatMembersGuests) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEMISAFIR (UYEID, ADISOYADI, TARIH) VALUES (1, 'Zeynep Ak', ?), "
                              "(2, 'Orhan Çelik', ?)",
                              {QDate(2026, 5, 1).startOfDay(), QDate(2026, 5, 2).startOfDay()}));
    // The filter limits the list to member 2, and the prepare callback sets member 2 as the host
    // member on the opened widget.
    auto* screen = openAccountScreen<TFUYEMISAFIR>("TFUYEMISAFIR", "UYEID=2", [](QWidget& opened) {
        qobject_cast<TFUYEMISAFIR*>(&opened)->setHostMember(2);
    });
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_EQ(shownCell(*screen, 0, "ADISOYADI"), "Orhan Çelik");
    // UYEADI comes from member 2's card, with first name and surname joined by a space.
    EXPECT_EQ(shownCell(*screen, 0, "UYEADI"), "Banu Er");
    ASSERT_TRUE(screen->Add());
    // A new row takes the host member and today's date.
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 2);
    EXPECT_EQ(QueryResult::toDate(screen->tDBG().value("TARIH")), QDate::currentDate());
    screen->tDBG().setValue("ADISOYADI", QStringLiteral("Şule Gür"));
    shootAccount(screen, "TFUYEMISAFIR_card.png");
    ASSERT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEMISAFIR WHERE UYEID = 2"), 2);
    delete screen;

    // Opened with neither filter nor host member, the screen lists all three guests.
    screen = openAccountScreen<TFUYEMISAFIR>("TFUYEMISAFIR");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tDBG().recordCount(), 3) << "the menu lists every member's guests";
    shootAccount(screen, "TFUYEMISAFIR_list.png");
}

TEST_P(AccountListScreensTest, TheExtraTransactionsListShowsTodaysExtrasWithTheMemberAndWhatIsLeft) {
    const QDate today = QDate::currentDate();
    // Only member 1's two rows from today with ISLEMTIPI 0 qualify. Member 2's row has ISLEMTIPI
    // 1, one member 3 row is two months old, and the other has a NULL ISLEMTIPI.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEISLEM (UYEID, TARIH, EVRAKNO, ISLEM, GELIR, TAHSILAT, ISLEMTIPI) VALUES "
        "(1, ?, '11', 'MASAJ', 250, NULL, 0), (1, ?, '11', 'NAKIT', 0, 250, 0), (2, ?, '12', 'Gelir', 900, "
        "0, 1), "
        "(3, ?, '13', 'SAUNA', 80, 30, 0), (3, ?, '14', 'SAUNA', 80, 0, NULL)",
        {QDateTime(today, QTime(10, 0)), QDateTime(today, QTime(10, 1)), today.startOfDay(),
         today.addMonths(-2).startOfDay(), today.startOfDay()}));
    auto* screen = openAccountScreen<TFTIslem>("TFTIslem");
    ASSERT_TRUE(screen);
    // Membership rows, rows of the monthly runs and extras outside the period are not listed.
    ASSERT_EQ(screen->tDBG().recordCount(), 2);
    EXPECT_EQ(shownCell(*screen, 0, "UYEADI"), "Ayşe Kaya");
    EXPECT_EQ(shownCell(*screen, 0, "KALAN"), "250,00") << "an empty payment is nothing paid";
    // KALAN is GELIR minus TAHSILAT, so the NAKIT row, 0 − 250, shows −250; the 10:00 row comes
    // first.
    EXPECT_EQ(shownCell(*screen, 1, "KALAN"), "-250,00");
    shootAccount(screen, "TFTIslem_list.png");
}

TEST_P(AccountListScreensTest, TheBasketPaysTheCurrentBookingOnlyWithUsesLeftAndClosesAfterwards) {
    // Bonus 1 has all 3 uses spent and bonus 2 has 2 left, both for service 7. Booking 50 belongs
    // to member 3, is for service 7 and is paid in cash.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEBONUS (UYEBONUSID, UYEID, TARIH, ISLEMID, BONUS, KULLANILAN, "
                              "ACIKLAMA) VALUES (1, 1, ?, 7, 3, 3, 'Paket'), (2, 1, ?, 7, 2, 0, 'Hediye')",
                              {QDate(2026, 1, 5).startOfDay(), QDate(2026, 1, 6).startOfDay()}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO AJANDA (ID, UYEID, HIZMETID, ODEMES) VALUES (50, 3, 7, 'Nakit')"));
    // QPointer becomes null if the screen deletes itself on closing, which the final check allows
    // for.
    QPointer<TFUYEBONUS> screen = openAccountScreen<TFUYEBONUS>("TFUYEBONUS");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->tDBG().locate("UYEBONUSID", 1));
    EXPECT_EQ(shownCell(*screen, screen->tDBG().recNo(), "HIZMETADI"), "Masaj");
    screen->ASec->trigger();
    EXPECT_TRUE(messages().shown().isEmpty()) << "without a reservation screen there is no booking to pay";

    std::optional<int> current = 50;
    // The lambda captures current by reference, so the screen reads the booking ID each time it
    // asks.
    screen->setCurrentReservation([&current] { return current; });
    screen->ASec->trigger();
    // With no uses left, bonus 1 is refused with a notice, and the booking keeps a NULL BONUSID.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"Bonus Hakkı Kalmamış"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE BONUSID IS NULL"), 1);
    shootAccount(screen, "TFUYEBONUS_list.png");

    ASSERT_TRUE(screen->Add());
    // A new bonus row takes member 3 and service 7 from the current booking.
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 3) << "the booking's member";
    EXPECT_EQ(screen->tDBG().value("ISLEMID").toInt(), 7);
    EXPECT_EQ(screen->findChild<QComboBox*>("edISLEMID")->currentText(), "Masaj");
    // The service combo lists only active services, so the inactive Eski Hizmet is absent.
    EXPECT_EQ(screen->findChild<QComboBox*>("edISLEMID")->findText("Eski Hizmet"), -1);
    shootAccount(screen, "TFUYEBONUS_card.png");
    // Cancel asks for confirmation, answered Yes in advance.
    messages().answerConfirm(ConfirmResult::Yes);
    screen->Cancel();

    ASSERT_TRUE(screen->tDBG().locate("UYEBONUSID", 2));
    messages().clear();
    messages().answerConfirm(ConfirmResult::Yes);
    // Once the question is confirmed, booking 50 is marked paid by bonus 2, and that bonus's used
    // count goes from 0 to 1.
    screen->ASec->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Bu İşlem bonustan dusulecektir"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE BONUSID = 2 AND ODEMES = 'Bonus'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEBONUS WHERE UYEBONUSID = 2 AND KULLANILAN = 1"), 1);
    // Processing events lets the close take effect before the visibility check.
    QApplication::processEvents();
    EXPECT_TRUE(!screen || !screen->isVisible()) << "the basket closes after the use";
}

TEST_P(AccountListScreensTest, ThePassivationDialogKeepsItsRowsUntilSomeAreTickedAndPassivatesThose) {
    TFUyelikOtoPasif dialog(dm());
    // UyelikSozlesmeKontrol returns true here and fills the table with all three active cards.
    ASSERT_TRUE(dialog.UyelikSozlesmeKontrol(false));
    QTableWidget* members = dialog.members();
    ASSERT_EQ(members->rowCount(), 3);
    EXPECT_EQ(dialog.selectedMembers(), (QList<int>{1, 2, 3})) << "every card starts ticked";
    EXPECT_EQ(dialog.findChild<QLabel*>("lblBaslik")->text(),
              "Aşağıdaki üyelerin durumu otomatik olarak pasife alınacak.");
    dialog.show();
    shootAccount(&dialog, "TFUyelikOtoPasif.png");

    for (int r = 0; r < members->rowCount(); ++r)
        members->item(r, 0)->setCheckState(Qt::Unchecked);
    // With no row ticked, saving only shows a notice: the dialog stays open and no card changes.
    dialog.BtnKaydet()->click();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList{"Lütfen pasife alınacak üye kartlarını seçin!"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE AKTIF = 'P'"), 0);

    members->item(0, 0)->setCheckState(Qt::Checked);
    members->item(2, 0)->setCheckState(Qt::Checked);
    // Saving with rows 0 and 2 ticked passivates members 1 and 3, closes the dialog and leaves
    // member 2 active.
    dialog.BtnKaydet()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE AKTIF = 'P' AND UYEID IN (1, 3)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE AKTIF = 'A' AND UYEID = 2"), 1);
}

TEST_P(AccountListScreensTest,
       ThePassivationDialogAppearsAtStartOnlyWithCardsToPassivateButAlwaysFromTheMenu) {
    // With every card already passive, there is nothing to offer at start.
    ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET AKTIF = 'P'"));
    bool appeared = false;
    {
        // startGuard lives only in this block, so it is gone before menuGuard's handler is
        // installed.
        QObject startGuard;
        whenModalAppears(startGuard, [&appeared](QDialog& dialog) {
            appeared = true;
            dialog.reject();
        });
        // This call and the later one differ only in the fourth argument: this one shows nothing,
        // while the later one opens the dialog even with no cards.
        ScreenOpener::ShowForm(dm(), "TFUyelikOtoPasif", 0, 0, true);
    }
    EXPECT_FALSE(appeared) << "nothing to passivate at start-up shows nothing";

    QObject menuGuard;
    whenModalAppears(menuGuard, [&appeared](QDialog& dialog) {
        // appeared is set from the dialog's object name, so a different modal dialog would not
        // pass the check.
        appeared = dialog.objectName() == QLatin1String("FUYELIKOTOPASIF");
        dialog.reject();
    });
    ScreenOpener::ShowForm(dm(), "TFUyelikOtoPasif", 0, 1, true);
    EXPECT_TRUE(appeared);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(AccountListScreensTest);
