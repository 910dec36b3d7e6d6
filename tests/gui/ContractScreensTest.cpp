/*
 * Checks the membership contract screens, the member card and the freeze list against seeded
 * members, two membership types, a yearly price and numbering counters. Contracts are mostly
 * written straight into KRUYEUYELIK by contract(), as another desk would leave them, and the
 * screens are then opened through ScreenOpener by name. The tests cover the end-date colours in
 * the list, freezes moving the actual end and overlaps refused by the database, numbering and
 * fields locked once paid, the exchange rate editor, and the member card's contract box and
 * new-contract dialog. TearDown deletes the screen instances ScreenOpener keeps under each name.
 */
#include "currency/CurrencyDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/DatabaseMaintenance.h"
#include "foundation/MiravaError.h"
#include "members/ContractDbObjects.h"
#include "members/ContractRules.h"
#include "members/MemberContractHistoryPage.h"
#include "members/MemberContractsBox.h"
#include "members/MemberDbObjects.h"
#include "members/MemberGeneralPage.h"
#include "members/TFSpaUyeUyelik.h"
#include "members/TFSpaUyelikDondurma.h"
#include "members/TFUyeKart.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

class ContractScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"KRUYEUYELIK", "UYELIKTIP",    "KRUTIP_FIYAT", "KRUYELIK_DONDURMA",
                                 "UYEISLEM",    "UYEKART",      "KRUYEINDIRIM", "UYETAKSIT",
                                 "SAYACLAR",    "DOVIZ",        "DOVIZISL",     "USERD",
                                 "USER",        "CONFIG",       "LOG",          "FORMLAR",
                                 "FORMDETAY",   "UYEGELIS",     "UYENOTLAR",    "UYESAGLIK",
                                 "UYEFOTO",     "UYEKREDIKARTI"}));
        // Computed columns are rebuilt once the tables exist and before the database objects are
        // installed on them.
        DatabaseMaintenance(dm()).recreateComputedColumns();
        DbObjectInstaller installer(dm());
        MemberDbObjects::install(installer);
        CurrencyDbObjects::install(installer);
        ContractDbObjects::install(installer);
        // Four members with ids 1 to 4; only Ayşe has a national id number.
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, TCKIMLIKNO) VALUES "
                                  "(1, 'Ayşe', 'Kaya', '11111111110'), (2, 'Banu', 'Er', NULL), "
                                  "(3, 'Cem', 'Ak', NULL), (4, 'Deniz', 'Su', NULL)"));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYELIKTIP (UYELIKTIPI, SURESI, SURETURU, GIRISSAYISI, DOVIZ) VALUES "
                          "('Yıllık', 12, 30, 20, 'TL'), ('Aylık Gün', 30, 1, 8, 'TL')"));
        // Only the yearly type gets a price, 12000 TL, valid from 2020 to 2035, so contracts dated
        // 2026 or today find it.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO KRUTIP_FIYAT (FIYATID, UTIPID, BASLAMA_TARIHI, BITIS_TARIHI, TUTAR, "
                          "DOVIZ) SELECT 1, UTIPID, ?, ?, 12000, 'TL' FROM UYELIKTIP WHERE UYELIKTIPI = "
                          "'Yıllık'",
                          {QDate(2020, 1, 1), QDate(2035, 12, 31)}));
        // Any existing counters for these tables are removed first, so the inserts below do not
        // duplicate them.
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR WHERE TABLENAME IN ('UYEKART', 'KRUYEUYELIK')"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('UYEKART', 10)"));
        // The contracts written below as another desk would have them are numbered under 100.
        ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('KRUYEUYELIK', 100)"));
        // User id 1 is what a freeze saved from a screen is expected to carry in KAYDEDEN.
        dm().ctx().userId = 1;
        // USER is a reserved word in SQL, so the table name goes through the dialect's quoting.
        ASSERT_TRUE(dm().DB().run("INSERT INTO " + dm().DB().dialect().quoteIdentifier("USER") +
                                  " (KODU, ADI) VALUES ('ADMIN', 'Yönetici')"));
        TFSpaUyeUyelik::registerScreen();
        TFSpaUyelikDondurma::registerScreen();
        TFUyeKart::registerScreen();
    }
    // Deletes the kept screens before the base fixture tears down its database, so none of them
    // outlives it.
    void TearDown() override {
        for (const char* screen : {"TFSpaUyeUyelik", "TFSpaUyelikDondurma", "TFUyeKart"})
            delete ScreenOpener::instance(screen);
        DbTest::TearDown();
    }

    int yearly() {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT UTIPID FROM UYELIKTIP WHERE UYELIKTIPI = 'Yıllık'", {}, &rows));
        return rows.value(0, 0).toInt();
    }
    // A contract written as another desk would have, ending (actually) on `end`.
    void contract(int id, int holder, const QDate& start, const QDate& end, const QVariant& second = {}) {
        // The contract number is 10000 + id, so contract 1 becomes 10001 as the freeze list shows.
        // Start and contract date are both `start`, and both end columns are `end`. The holder is
        // also the billed member, and a missing second member is bound as NULL.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, SOZLESMENO, SOZLESMETARIHI, BTARIH, STARIH, "
            "FIILI_BTARIH, IND, TAKSIT, TUTAR, DOVIZ, KUR, DOUBLE_UYEID, FATURA_UYEID, AKTIF) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, 0, 12, 12000, 'TL', 1, ?, ?, 1)",
            {id, holder, yearly(), QString::number(10000 + id), start, start, end, end, second, holder}));
    }
    // Mode 0 opens the list; -1 opens the screen on a new record, as the numbering test shows.
    // Resizing and processing events lets the screen lay out and load before it is checked.
    template <typename Screen> Screen* open(const QString& name, int mode = 0) {
        auto* screen = qobject_cast<Screen*>(ScreenOpener::ShowForm(dm(), name, mode));
        if (screen) {
            screen->resize(1300, 860);
            QApplication::processEvents();
        }
        return screen;
    }
    void shoot(QWidget* screen, const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // Reads the stored actual end straight from the table, so it reflects what the database
    // computed after a save.
    QDate actualEnd(int id) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT FIILI_BTARIH FROM KRUYEUYELIK WHERE UUYELIKID = ?", {id}, &rows));
        return QueryResult::toDateTime(rows.value(0, 0)).date();
    }
    // Adds a freeze on the card's lines as the desk does, and saves the card.
    bool freeze(TFSpaUyeUyelik& screen, const QDate& first, const QDate& last) {
        if (!screen.Add())
            return false;
        screen.freezes().setValue("BASLAMA", first.startOfDay());
        screen.freezes().setValue("BITIS", last.startOfDay());
        return screen.Save();
    }
};

TEST_P(ContractScreensTest, TheListMarksContractsByHowTheirActualEndStands) {
    const QDate today = QDate::currentDate();
    contract(1, 1, today.addYears(-2), today.addYears(-1));   // long over
    contract(2, 2, today.addYears(-1), today.addDays(-5));    // just ended
    contract(3, 3, today.addMonths(-2), today.addMonths(10)); // running
    auto* screen = open<TFSpaUyeUyelik>("TFSpaUyeUyelik");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->tDBG().recordCount(), 3);
    // Expected marks by row, matching contracts 1, 2 and 3: over a year ago, five days ago, and
    // ten months ahead.
    const ContractRules::EndMark expected[] = {ContractRules::EndMark::Green, ContractRules::EndMark::Yellow,
                                               ContractRules::EndMark::Red};
    for (int row = 0; row < 3; ++row) {
        // The colour is read from the model's background role in column 0, not from painted
        // pixels.
        const QVariant look = screen->DBG()->model()->cellData(row, 0, Qt::BackgroundRole);
        EXPECT_EQ(look.value<QBrush>().color(), TFSpaUyeUyelik::markColour(expected[row])) << row;
    }
    // The member name comes from the member card, so contract 3's holder 3 shows as Cem Ak.
    const int name = screen->tDBG().fieldIndex("UYEADI");
    EXPECT_EQ(screen->DBG()->model()->cellData(2, name, Qt::DisplayRole).toString(), "Cem Ak");
    // The desk sees every row's colour when none is highlighted.
    screen->DBG()->view()->clearSelection();
    shoot(screen, "TFSpaUyeUyelik_list.png");
}

TEST_P(ContractScreensTest, FreezesOnTheCardMoveTheActualEndAndAnOverlapIsRefusedByTheDatabase) {
    // Contract 1 runs through 2026 with member 2 as its second holder.
    contract(1, 1, QDate(2026, 1, 1), QDate(2026, 12, 31), 2);
    auto* screen = open<TFSpaUyeUyelik>("TFSpaUyeUyelik");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->Edit());
    ASSERT_TRUE(freeze(*screen, QDate(2026, 3, 1), QDate(2026, 3, 10)));
    // March 1 to 10 counted inclusively is 10 days, so the actual end moves from 2026-12-31 to
    // 2027-01-10.
    EXPECT_EQ(actualEnd(1), QDate(2027, 1, 10));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA WHERE KAYDEDEN = 1 AND UYELIKID = 1"), 1);

    ASSERT_TRUE(screen->Edit());
    ASSERT_EQ(screen->freezes().recordCount(), 1);
    // The freeze line shows its length as text and its creator by user code, both derived for
    // display.
    EXPECT_EQ(screen->freezes().value("GELMEDIGI").toString(), "10 gün gelmeyecek");
    EXPECT_EQ(screen->freezes().value("OLUSTURAN").toString(), "ADMIN");
    ASSERT_TRUE(freeze(*screen, QDate(2026, 6, 1), QDate(2026, 6, 5)));
    // June 1 to 5 is 5 more days: 2027-01-10 + 5 = 2027-01-15.
    EXPECT_EQ(actualEnd(1), QDate(2027, 1, 15));

    ASSERT_TRUE(screen->Edit());
    messages().clear();
    // March 10 to 20 shares March 10 with the first freeze; the database refuses it, so Save
    // returns false with the overlap text.
    EXPECT_FALSE(freeze(*screen, QDate(2026, 3, 10), QDate(2026, 3, 20)));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{QString::fromUtf8(ContractDbObjects::kOverlapText)});
    // After the refusal the line stays in Insert, still 2 freezes are stored and the end is
    // unchanged, so nothing was half written.
    EXPECT_EQ(screen->freezes().state(), TDDSet::State::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA"), 2);
    EXPECT_EQ(actualEnd(1), QDate(2027, 1, 15));
    screen->freezes().cancel();
    // Nothing has been paid: 12000 total in 12 instalments gives 1.000,00 each, and 12.000,00
    // remains to be collected.
    EXPECT_EQ(screen->shownFigure("TL_TUTAR"), "12.000,00");
    EXPECT_EQ(screen->shownFigure("TAKSIT_TUTAR"), "1.000,00");
    EXPECT_EQ(screen->shownFigure("KALANTAHSILAT"), "12.000,00");
    shoot(screen, "TFSpaUyeUyelik_card.png");
}

TEST_P(ContractScreensTest, ANewContractOnTheScreenIsNumberedAndLockedFieldsRefuseOnTheCard) {
    auto* screen = open<TFSpaUyeUyelik>("TFSpaUyeUyelik", -1);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    // The new record is numbered as soon as the screen opens in insert mode.
    EXPECT_EQ(screen->tDBG().value("SOZLESMENO").toString(), "10001");
    auto* holder = screen->findChild<QComboBox*>("edUYEID");
    ASSERT_TRUE(holder);
    // The holder combo box keeps member ids as string data, so it is searched with "3".
    holder->setCurrentIndex(holder->findData("3"));
    auto* type = screen->findChild<QComboBox*>("edUTIPID");
    type->setCurrentIndex(type->findData(QString::number(yearly())));
    screen->tDBG().setValue("BTARIH", QDate(2026, 2, 1).startOfDay());
    // Picking the holder also sets the billed member, and picking the type fills the amount from
    // the yearly price.
    EXPECT_EQ(screen->tDBG().value("FATURA_UYEID").toInt(), 3);
    EXPECT_DOUBLE_EQ(screen->tDBG().value("TUTAR").toDouble(), 12000);
    EXPECT_EQ(screen->findChild<QLabel*>("lblTIPBILGI")->text(),
              "12 Ay, Giriş Sınırı: 20, Fiyat: 12.000,00 TL");
    ASSERT_TRUE(screen->Save());
    ASSERT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE UYEID = 3 AND SOZLESMENO = '10001'"), 1);

    // Once the contract has a transaction, its type is kept and its start and amount are read-only.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO UYEISLEM (UYEID, TARIH, ISLEM, TAHSILAT, GERCEK, UYELIKID) SELECT 3, "
                      "BTARIH, 'Ödeme', 1000, 1, UUYELIKID FROM KRUYEUYELIK"));
    // The screen is reopened so it loads the contract again with its payment present.
    delete screen;
    screen = open<TFSpaUyeUyelik>("TFSpaUyeUyelik");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->Edit());
    type = screen->findChild<QComboBox*>("edUTIPID");
    EXPECT_TRUE(screen->findChild<QAbstractSpinBox*>("edTUTAR")->isReadOnly());
    EXPECT_TRUE(screen->findChild<QAbstractSpinBox*>("edBTARIH")->isReadOnly());
    EXPECT_EQ(screen->shownFigure("KALANTAHSILAT"), "11.000,00");
    messages().clear();
    // Changing the type is refused with the locked-field message, and the stored type stays
    // yearly.
    type->setCurrentIndex(0);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{ContractRules::lockedFieldText("Üyelik Tipi")});
    EXPECT_EQ(screen->tDBG().value("UTIPID").toInt(), yearly());
}

TEST_P(ContractScreensTest, TheRateEditorShowsAndTakesRatesBelowOneAndAnUnratedCurrencyIsRefused) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZ (KODU) VALUES ('TL'), ('GBP'), ('JPY')"));
    // GBP has a rate dated 2026-01-01 and JPY has none; the contract date of 2026-02-01 comes
    // after the GBP rate.
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES "
                              "(?, 'GBP', 0.85, 0.85, 0.85, 0.85)",
                              {QDate(2026, 1, 1)}));
    auto* screen = open<TFSpaUyeUyelik>("TFSpaUyeUyelik", -1);
    ASSERT_TRUE(screen);
    screen->tDBG().setValue("SOZLESMETARIHI", QDate(2026, 2, 1).startOfDay());
    auto* currency = screen->findChild<QComboBox*>("edDOVIZ");
    auto* rate = screen->findChild<QDoubleSpinBox*>("edKUR");
    ASSERT_TRUE(currency && rate);
    currency->setCurrentText("GBP");
    EXPECT_DOUBLE_EQ(screen->tDBG().value("KUR").toDouble(), 0.85);
    // The editor shows four decimals with a comma separator, and a typed 0.5 goes through to KUR
    // unchanged.
    EXPECT_EQ(rate->text(), "0,8500");
    rate->setValue(0.5);
    EXPECT_DOUBLE_EQ(screen->tDBG().value("KUR").toDouble(), 0.5);

    messages().clear();
    currency->setCurrentText("JPY");
    // JPY has no rate for the contract date, so the change is refused and both the record and the
    // combo box go back to GBP with the 0.5 rate kept.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{ContractRules::missingRateText("JPY", QDate(2026, 2, 1))});
    EXPECT_EQ(screen->tDBG().value("DOVIZ").toString(), "GBP");
    EXPECT_EQ(currency->currentText(), "GBP");
    EXPECT_DOUBLE_EQ(screen->tDBG().value("KUR").toDouble(), 0.5);
}

TEST_P(ContractScreensTest, TheMemberCardShowsActiveContractsAndOpensANewOne) {
    const QDate today = QDate::currentDate();
    // Contract 1 is running, with member 1 holding it and member 2 as second; contract 2 ended a
    // year ago. The freeze from two days ago to three days ahead covers today.
    contract(1, 1, today.addMonths(-1), today.addMonths(11), 2);
    contract(2, 1, today.addYears(-2), today.addYears(-1));
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (1, ?, ?)",
                              {today.addDays(-2), today.addDays(3)}));
    auto* card = open<TFUyeKart>("TFUyeKart");
    ASSERT_TRUE(card);
    // The card is narrowed to member 2 by closing its dataset and filtering again with the new
    // condition.
    card->tDBG().eFilter = "UYEID = 2";
    card->tDBG().close();
    card->Filitrele();
    ASSERT_TRUE(card->Edit());
    MemberContractsBox& box = card->general().contracts();
    // The second member of a running contract sees it, frozen until the freeze ends.
    ASSERT_EQ(box.contracts().size(), 1);
    // Column 9 shows the frozen-until text for the freeze's end, and column 4 shows the holder,
    // not member 2.
    EXPECT_EQ(box.shownText(0, 9), ContractRules::frozenUntilText(today.addDays(3)));
    EXPECT_EQ(box.shownText(0, 4), "Ayşe Kaya");
    EXPECT_TRUE(box.frozenMarkShown());
    // Member 2 already has a running contract, so no new one is offered; member 4, who has none,
    // is offered one below.
    EXPECT_FALSE(box.newContractOffered());
    card->showSubPage(TFUyeKart::Contracts);
    EXPECT_EQ(card->contractHistory().contracts().recordCount(), 1);
    card->Cancel();

    card->tDBG().eFilter = "UYEID = 4";
    card->tDBG().close();
    card->Filitrele();
    ASSERT_TRUE(card->Edit());
    card->showSubPage(TFUyeKart::General);
    EXPECT_TRUE(card->general().contracts().newContractOffered());
    const int type = yearly();
    ScriptedMessageService& messages = this->messages();
    // The handler runs later, when createContract opens its modal dialog, which is why messages is
    // captured by reference and the type by value. It fills in the type and start of the contract
    // the dialog opened for member 4 and saves it.
    whenModalAppears(*card, [type, &messages](QDialog& dialog) {
        auto* contracts = dialog.findChild<TFSpaUyeUyelik*>();
        ASSERT_TRUE(contracts);
        EXPECT_EQ(contracts->tDBG().value("UYEID").toInt(), 4);
        contracts->tDBG().setValue("UTIPID", type);
        contracts->tDBG().setValue("BTARIH", QDate::currentDate().startOfDay());
        EXPECT_TRUE(contracts->Save())
            << messages.texts(ScriptedMessageService::Error).join('|').toStdString();
    });
    card->createContract();
    // The new contract is billed to its holder, and afterwards the box lists it and no longer
    // offers another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYEUYELIK WHERE UYEID = 4 AND FATURA_UYEID = 4"), 1);
    EXPECT_FALSE(card->general().contracts().newContractOffered());
    EXPECT_EQ(card->general().contracts().contracts().size(), 1);
    // Creating the contract leaves the card itself still in Edit.
    EXPECT_EQ(card->tDBG().state(), TDDSet::State::Edit);
}

TEST_P(ContractScreensTest, TheFreezeListNamesTheContractWithItsMembers) {
    contract(1, 1, QDate(2026, 1, 1), QDate(2026, 12, 31), 2);
    contract(2, 3, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO KRUYELIK_DONDURMA (UYELIKID, BASLAMA, BITIS) VALUES (1, ?, ?), (2, ?, ?)",
                      {QDate(2026, 3, 1), QDate(2026, 3, 10), QDate(2026, 4, 1), QDate(2026, 4, 3)}));
    auto* screen = open<TFSpaUyelikDondurma>("TFSpaUyelikDondurma");
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->tDBG().recordCount(), 2);
    ASSERT_TRUE(screen->tDBG().locate("UYELIKID", 1));
    // The label joins the contract number, the type and each member's name; a contract with no
    // second member shows only the holder.
    EXPECT_EQ(screen->tDBG().value("SOZLESME").toString(), "Söz:10001 - Yıllık (Ayşe Kaya)  (Banu Er) ");
    ASSERT_TRUE(screen->tDBG().locate("UYELIKID", 2));
    EXPECT_EQ(screen->tDBG().value("SOZLESME").toString(), "Söz:10002 - Yıllık (Cem Ak) ");
    // April 1 to 3 counted inclusively is 3 days.
    EXPECT_EQ(screen->tDBG().value("GELMEDIGI").toString(), "3 gün gelmeyecek");
    // A freeze added here is recorded by the user, and its end must come after its start.
    ASSERT_TRUE(screen->Add());
    EXPECT_EQ(screen->tDBG().value("KAYDEDEN").toInt(), 1);
    screen->tDBG().setValue("UYELIKID", 2);
    screen->tDBG().setValue("BASLAMA", QDate(2026, 5, 10).startOfDay());
    // An end before the start is refused at once by setValue with a MiravaError, before any save.
    EXPECT_THROW(screen->tDBG().setValue("BITIS", QDate(2026, 5, 9).startOfDay()), MiravaError);
    screen->tDBG().setValue("BITIS", QDate(2026, 5, 12).startOfDay());
    ASSERT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUYELIK_DONDURMA WHERE UYELIKID = 2 AND KAYDEDEN = 1"), 1);
}

// Instantiates the parameterised suite so each test runs on both database engines.
MIRAVA_ON_BOTH_ENGINES(ContractScreensTest);

} // namespace
