/*
 * Drives the member account screens against a database prepared by DbTest: the desk entry that
 * books a sale and its payment, the invoice tracking screen, the member card's account page and
 * the entry page's list of members inside. The fixture builds the tables, one priced service, two
 * payment types and member 7 with card 0007, then registers the three screens that
 * ScreenOpener::ShowForm opens by name. TearDown deletes the instances the opener kept and clears
 * the desk's remembered member. Each test queues its answer to a confirmation before the click
 * that asks it, then checks the messages shown, the UYEISLEM row count and what the screen still
 * holds.
 */
#include "account/DeskMemberText.h"
#include "account/MemberAccountPage.h"
#include "account/TFISLEMGIR.h"
#include "account/TFUYEFATURA.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/DatabaseMaintenance.h"
#include "main/EntryPage.h"
#include "main/InsideMemberCards.h"
#include "members/MemberDbObjects.h"
#include "members/TFUyeKart.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"
#include "support/RecordingReportOutput.h"
#include "support/RefusedAccountRows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

class AccountScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base fixture skipped or failed there is no usable database, so nothing below
        // may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            applyTables({"UYEISLEM", "ISLEMTIP", "UYEKART", "SAYACLAR", "KRUYEUYELIK", "UYELIKTIP",
                         "DOVIZISL", "USERD", "USER", "CONFIG", "LOG", "FORMLAR", "FORMDETAY", "UYEGELIS",
                         "UYENOTLAR", "UYESAGLIK", "UYEFOTO", "UYEKREDIKARTI", "KRUYEISLEM"}));
        // Runs only once the tables exist, and before the member database objects are installed on
        // top of them.
        DatabaseMaintenance(dm()).recreateComputedColumns();
        DbObjectInstaller installer(dm());
        MemberDbObjects::install(installer);
        // MASAJ is the only priced type: its 250 becomes the sale's GELIR. NAKIT and KK carry an
        // empty QVariant, so their price is bound as NULL.
        for (const auto& [name, type, price] :
             {std::tuple{"MASAJ", "GELIR", QVariant(250.0)}, std::tuple{"NAKIT", "TAHSILAT", QVariant()},
              std::tuple{"KK", "TAHSILAT", QVariant()}})
            ASSERT_TRUE(dm().DB().run("INSERT INTO ISLEMTIP (ISLEMADI, TIPI, FIYAT) VALUES (?, ?, ?)",
                                      {QString::fromUtf8(name), QString::fromUtf8(type), price}));
        // Member 7 is the one the card reader digits typed by enterSale find.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, ANAHTARNO, UYEDOVIZ) VALUES "
                          "(7, 'Ayşe', 'Kaya', '0007', '44', 'TL')"));
        // Registration is what lets ShowForm in the tests below open these screens by name.
        TFISLEMGIR::registerScreen();
        TFUYEFATURA::registerScreen();
        TFUyeKart::registerScreen();
    }
    void TearDown() override {
        // Deleting a null pointer is a no-op, so a screen that no test opened costs nothing here.
        // Deleting them before DbTest::TearDown means no screen outlives the database it reads.
        for (const char* screen : {"TFISLEMGIR", "TFUYEFATURA", "TFUyeKart"})
            delete ScreenOpener::instance(screen);
        // ChecksStopTheSaveAndPrintingKeepsTheEntryOpen sets member 7 here, and it must not carry
        // over into the next test's desk.
        DeskMemberText::clear();
        DbTest::TearDown();
    }
    void shoot(QWidget* screen, const QString& name) {
        // Pending layout and paint events are handled first, so the grab shows the screen as the
        // test left it.
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // A sale as the clerk enters it: the card read, the transaction and the payment chosen.
    void enterSale(TFISLEMGIR& desk, const char* payment) {
        auto* card = desk.findChild<QLineEdit*>("edKartNo");
        // A card reader types digit by digit.
        for (const QString typed : {"0", "00", "000", "0007"}) {
            // setText alone does not emit textEdited in Qt, so each prefix is emitted by hand as a
            // keystroke would be.
            card->setText(typed);
            Q_EMIT card->textEdited(typed);
        }
        auto* transaction = desk.findChild<QComboBox*>("edISLEM");
        transaction->setCurrentIndex(transaction->findText("MASAJ"));
        // setCurrentIndex does not emit textActivated, which Qt sends only on a user's choice, so
        // it is emitted here to fill in the price.
        Q_EMIT transaction->textActivated("MASAJ");
        // Set by text, so a payment name that is not in the list still ends up as the combo's
        // current text.
        desk.findChild<QComboBox*>("edODEME")->setCurrentText(QString::fromUtf8(payment));
    }
};

TEST_P(AccountScreensTest, DeskSaleWithCashIsSavedAndTheEntryCloses) {
    TFISLEMGIR desk(dm());
    desk.show();
    enterSale(desk, "NAKIT");
    EXPECT_EQ(desk.memberId(), 7) << "the card reader's digits found the member";
    EXPECT_DOUBLE_EQ(desk.row().value("GELIR").toDouble(), 250) << "the transaction's price";
    // 2.5 is the expected bonus on the 250 sale.
    EXPECT_DOUBLE_EQ(desk.row().value("BONUS").toDouble(), 2.5);
    EXPECT_EQ(desk.findChild<QLabel*>("lblBakiye")->text(), "Bakiye Borç : 0,00");
    shoot(&desk, "TFISLEMGIR.png");

    // The Yes is queued before the click because the save asks its question while the click is
    // being handled.
    messages().answerConfirm(ConfirmResult::Yes);
    desk.findChild<QPushButton*>("BtnKaydet")->click();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question).value(0),
              "Ayşe Kaya İçin 250 Tutarındaki MASAJ İşlemi Hesabına Yazılacaktır. \n"
              "Ödeme NAKIT Olarak Alınacaktır\nLütfen Onaylayınız");
    // Two rows: the sale itself and its cash payment.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE UYEID = 7"), 2);
    EXPECT_EQ(desk.result(), QDialog::Accepted);
}

TEST_P(AccountScreensTest, RefusedPaymentKeepsTheEntryOnScreenWithTheError) {
    // Every NAKIT row is refused with "kasa kapalı", so the sale's payment fails after the sale
    // row has been tried.
    ASSERT_TRUE(refuseAccountRows(dm().DB(), "NAKIT", "kasa kapalı"));
    TFISLEMGIR desk(dm());
    desk.show();
    enterSale(desk, "NAKIT");
    messages().answerConfirm(ConfirmResult::Yes);
    desk.findChild<QPushButton*>("BtnKaydet")->click();
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).join('\n').contains("kasa kapalı"));
    // Zero rows shows the sale and its payment are written together or not at all.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 0) << "neither the sale nor its payment";
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(desk.memberId(), 7) << "the entry is still there to be corrected";
    EXPECT_DOUBLE_EQ(desk.row().value("GELIR").toDouble(), 250);
}

TEST_P(AccountScreensTest, ChecksStopTheSaveAndPrintingKeepsTheEntryOpen) {
    RecordingReportOutput reports;
    // The desk takes its member from this shared value when it is built, not from a card read.
    DeskMemberText::set(7);
    TFISLEMGIR desk(dm());
    desk.show();
    EXPECT_EQ(desk.memberId(), 7) << "the main window's member";
    desk.findChild<QPushButton*>("BtnKaydet")->click();
    // Saving with no amount is stopped at its first check, before any question is asked.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"Lütfen Tutarı Yazınız"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 0);

    // With YAPILMADI as the payment, saving writes the sale alone, hence one row instead of two.
    enterSale(desk, "YAPILMADI");
    messages().answerConfirm(ConfirmResult::Yes);
    desk.findChild<QPushButton*>("BtnFaturaYaz")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 1);
    // RecordingReportOutput catches the invoice preview, so printing succeeds and the desk is
    // cleared for a new entry.
    ASSERT_EQ(reports.previews.size(), 1) << "the invoice";
    EXPECT_TRUE(reports.previews.first().contains("Ayşe Kaya")) << reports.previews.first().toStdString();
    EXPECT_TRUE(reports.previews.first().contains("MASAJ")) << reports.previews.first().toStdString();
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(desk.memberId(), 0) << "a new entry";
    desk.reject();
    EXPECT_EQ(DeskMemberText::member(), 0) << "closing forgets the main window's member";
}

// No window to show the invoice in: the sale is saved all the same, the clerk is told that only the
// print failed, and the desk holds a fresh entry, so saving again cannot write the sale twice.
TEST_P(AccountScreensTest, InvoiceThatCannotPrintLeavesTheSaleSavedOnceAndAFreshEntry) {
    // No report output is installed here, unlike the test above, so the invoice preview has
    // nowhere to go.
    TFISLEMGIR desk(dm());
    desk.show();
    enterSale(desk, "NAKIT");
    // Kept to show that the fresh entry gets a different document number.
    const QString document = desk.row().value("EVRAKNO").toString();
    messages().answerConfirm(ConfirmResult::Yes);
    desk.findChild<QPushButton*>("BtnFaturaYaz")->click();

    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 2) << "the sale and its payment";
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"İşlem kaydedildi, fatura yazdırılamadı: Raporu gösterecek bir pencere yok."});
    EXPECT_TRUE(desk.isVisible());
    EXPECT_EQ(desk.memberId(), 0) << "a new entry";
    EXPECT_NE(desk.row().value("EVRAKNO").toString(), document);
    EXPECT_DOUBLE_EQ(desk.row().value("GELIR").toDouble(), 0);
    EXPECT_TRUE(desk.findChild<QLineEdit*>("edKartNo")->text().isEmpty());
    EXPECT_EQ(desk.findChild<QComboBox*>("edODEME")->currentText(), "YAPILMADI");
    shoot(&desk, "TFISLEMGIR-after-failed-print.png");

    // Only the messages of the second save are checked from here on.
    messages().clear();
    messages().answerConfirm(ConfirmResult::Yes);
    desk.findChild<QPushButton*>("BtnKaydet")->click();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"Lütfen Üyeyi Seçiniz"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 2) << "nothing written a second time";
    // The queued Yes is dropped: the member check stopped the save before it asked anything.
    messages().forgetAnswers();
}

TEST_P(AccountScreensTest, InvoiceScreenOpensOnPaymentsAndRealisesSelectedRows) {
    const QDate today = QDate::currentDate();
    // Contract 10 ties member 7 to agreement S-10, the EVRAKNO of the three rows below.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, SOZLESMENO, AKTIF) VALUES (10, 7, 'S-10', 1)"));
    // Two payments, the first not yet realised (GERCEK 0) and the second already realised, plus an
    // accrual row with no payment. All three are dated today.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO UYEISLEM (UYEID, UYELIKID, ISLEM, TAHSILAT, GERCEK, TARIH, DOVIZ, "
                      "EVRAKNO, ACIKLAMA) VALUES (7, 10, 'Ödeme', 500, 0, ?, 'TL', 'S-10', '1. taksit'), "
                      "(7, 10, 'Ödeme', 500, 1, ?, 'TL', 'S-10', '2. taksit'), "
                      "(7, 10, 'Gelir', 0, 1, ?, 'TL', 'S-10', 'Tahakkuk')",
                      {today.startOfDay(), today.startOfDay(), today.startOfDay()}));
    auto* screen = qobject_cast<TFUYEFATURA*>(ScreenOpener::ShowForm(dm(), "TFUYEFATURA"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    // The screen opens on the payment tab, so the accrual is left out and 2 rows show.
    EXPECT_EQ(screen->currentTab(), InvoiceTracking::Tab::Payment);
    EXPECT_EQ(screen->tDBG().recordCount(), 2) << "the payments only";
    screen->resize(1200, 600);
    shoot(screen, "TFUYEFATURA_Odeme.png");

    screen->showTab(InvoiceTracking::Tab::All);
    EXPECT_EQ(screen->tDBG().recordCount(), 3);
    // Everything is selected, but only the first installment is still unrealised, hence "1 Adet".
    screen->DBG()->view()->selectAll();
    messages().answerConfirm(ConfirmResult::Yes);
    screen->realise();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info).value(0), "1 Adet İşlem Gerçekleştiye Alındı");
    messages().clear();
    // The same selection a second time finds nothing left to realise.
    screen->DBG()->view()->selectAll();
    messages().answerConfirm(ConfirmResult::Yes);
    screen->realise();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info).value(0), "Kayıt Bulunamadı.");
}

TEST_P(AccountScreensTest, MemberCardShowsTheAccountWithoutAccruals) {
    // Three rows on the account: a realised April installment, an unrealised May installment and a
    // realised accrual.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEISLEM (UYEID, ISLEM, GELIR, TAHSILAT, GERCEK, TARIH, EVRAKNO, "
        "ACIKLAMA) VALUES (7, 'Ödeme', NULL, 400, 1, ?, '12', 'Nisan taksidi'), "
        "(7, 'Ödeme', NULL, 400, 0, ?, '12', 'Mayıs taksidi'), "
        "(7, 'Gelir', 800, NULL, 1, ?, '12', 'Tahakkuk')",
        {QDate(2025, 4, 1).startOfDay(), QDate(2025, 5, 1).startOfDay(), QDate(2025, 4, 1).startOfDay()}));
    // The "UYEID=7" filter opens the card on member 7.
    auto* card = qobject_cast<TFUyeKart*>(ScreenOpener::ShowForm(dm(), "TFUyeKart", 1, 0, false, "UYEID=7"));
    ASSERT_NE(card, nullptr);
    card->showSubPage(TFUyeKart::Account);
    QApplication::processEvents();
    // Two of the three rows: the 'Gelir' accrual is the one left out.
    EXPECT_EQ(card->account().rows().recordCount(), 2);
    card->resize(1100, 650);
    shoot(card, "TFUyeKart_Hesap.png");
}

TEST_P(AccountScreensTest, DoubleClickOnAMemberInsideOpensTheDeskEntryForThatMember) {
    // An arrival today with card 0007 puts member 7 in the list of members inside.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, KARTNO) VALUES (7, ?, ?, '0007')",
                              {QDate::currentDate().startOfDay(), QDateTime::currentDateTime()}));
    EntryPage page(dm());
    page.show();
    QApplication::processEvents();
    InsideMemberCards* cards = page.memberCards();
    ASSERT_EQ(cards->count(), 1);
    EXPECT_EQ(cards->item(0)->text(), "Ayşe Kaya");
    int openedOn = -1;
    // The desk opens modally. The handler records which member it opened on and rejects it, so the
    // double click returns and the test can go on.
    whenModalAppears(page, [&openedOn](QDialog& dialog) {
        if (auto* desk = qobject_cast<TFISLEMGIR*>(&dialog))
            openedOn = desk->memberId();
        dialog.reject();
    });
    Q_EMIT cards->itemDoubleClicked(cards->item(0));
    EXPECT_EQ(openedOn, 7);
    // Closing the desk clears the member the double click passed to it.
    EXPECT_EQ(DeskMemberText::member(), 0) << "forgotten once the entry closed";
}

} // namespace

// Each TEST_P above is instantiated through MIRAVA_ON_BOTH_ENGINES.
MIRAVA_ON_BOTH_ENGINES(AccountScreensTest);
