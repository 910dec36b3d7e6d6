/*
 * Checks the account-list screen built on TFStdAdo, with a CARI table of three accounts and a
 * CARIHAR table of their movements, on both database engines. SetUp creates the tables, registers
 * a TFTestCari factory with ScreenOpener and sets the currency string to "TL" so balance texts can
 * be compared word for word. TearDown frees the screen instance and puts the currency string back.
 * Each test opens the screen through ShowForm, then drives its search box, detail page, save
 * buttons, logging, failed writes and prints. It checks the rows in the database and the messages
 * the scripted message service recorded.
 */
#include "screens/TFStdAdo.h"
#include "data/SchemaRepair.h"
#include "data/TDDSetModel.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/PasswordPrompt.h"
#include "foundation/RegionalFormats.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "support/RecordingTextWindows.h"
#include "textreports/TextOutputKind.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace mirava;
using namespace mirava::test;

namespace {

// An account list with a card and the account's movements on the detail page, as the older screens
// are built.
class TFTestCari : public TFStdAdo {
public:
    // Points the list at CARI ordered by CARIID and binds one line edit on the card to ADI; the
    // object name edADI is how the helpers and tests find it again.
    explicit TFTestCari(TFSDM& dm) : TFStdAdo(dm, "FTestCari", "Test Carileri") {
        tDBG().eTableName = "CARI";
        tDBG().eOrder = "CARIID";
        auto* form = new QFormLayout(cardArea());
        auto* name = new QLineEdit(cardArea());
        name->setObjectName("edADI");
        form->addRow("Adı", name);
        binder().bind(name, "ADI", "Adı");
        resize(900, 600);
    }
};

class TFStdAdoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR", "USERD", "LOG"}));
        SchemaRepair repair(dm().DB());
        ASSERT_TRUE(repair.createTableIfMissing({"CARI", {Int("CARIID"), Txt("ADI", 30), Dt("ACILIS")}}));
        ASSERT_TRUE(repair.createTableIfMissing(
            {"CARIHAR", {Int("HAREKETID"), Int("CARIID"), Flt("BORC"), Flt("ALACAK")}}));
        // ŞULE and SUAT share 15.03.2024, so a search for that full date must land on the first of
        // them, row 1.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO CARI VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)",
            {1, "AHMET", QDate(2024, 1, 5), 2, "ŞULE", QDate(2024, 3, 15), 3, "SUAT", QDate(2024, 3, 15)}));
        // Account 1 has BORC 100 + 50 = 150 and ALACAK NULL + 40 = 40, account 2 has 10 and 25,
        // and account 3 has no movements; the balance test expects exactly these totals, with NULL
        // counted as zero.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO CARIHAR VALUES (1, 1, 100, NULL), (2, 1, 50, 40), (3, 2, 10, 25)"));
        ScreenOpener::registerScreen("TFTestCari", [](TFSDM& d) { return new TFTestCari(d); });
        // The current value is kept here and restored in TearDown, so later tests see the value
        // they started with.
        m_currency = RegionalFormats::currencyString();
        RegionalFormats::setCurrencyString("TL");
    }
    void TearDown() override {
        delete ScreenOpener::instance("TFTestCari");
        RegionalFormats::setCurrencyString(m_currency);
        DbTest::TearDown();
    }
    TFStdAdo* open(int mode) {
        return qobject_cast<TFStdAdo*>(ScreenOpener::ShowForm(dm(), "TFTestCari", mode));
    }
    // The detail page lists the movements of the current account.
    TFStdAdo* openWithMovements() {
        // The screen is opened and freed once so that its FORMLAR row is there for the UPDATE; the
        // second opening then reads the detail table and the master and detail keys.
        delete open(0);
        EXPECT_TRUE(dm().DB().run("UPDATE FORMLAR SET DETAYTABLO = 'CARIHAR', DETAYKEY = 'CARIID', "
                                  "MASTERKEY = 'CARIID' WHERE FORMADI = 'FTESTCARI'"));
        return open(0);
    }
    void type(TFStdAdo* screen, const QString& text) {
        auto* edit = screen->findChild<QLineEdit*>("edADI");
        edit->setText(text);
        // setText alone does not emit textEdited, which Qt sends only for user edits, so the
        // signal is raised by hand to make the screen treat the text as typed.
        Q_EMIT edit->textEdited(text);
    }
    void logIn() {
        dm().ctx().User = "AYSE";
        dm().ctx().UserG = "RESEPSIYON";
        dm().ctx().authorityLevel = 5;
        dm().ctx().ipAddress = "10.0.0.7";
        // With a user code the dataset would write its own change-log row as well.
        dm().DB().eUserCode = "AYSE (ayse)";
    }
    QueryResult logRows() {
        const SqlDialect& d = dm().DB().dialect();
        QueryResult rows;
        // USER and TABLE are reserved words in SQL, so they and LOG are quoted through the
        // engine's dialect; ordering by LOGID fixes the row order the tests index by.
        EXPECT_TRUE(dm().DB().run("SELECT ISLEM, " + d.quoteIdentifier("USER") + ", " +
                                      d.quoteIdentifier("TABLE") + ", KAYITNO, DEGISIKLIK, ICERIK1 FROM " +
                                      d.quoteIdentifier("LOG") + " ORDER BY LOGID",
                                  {}, &rows));
        return rows;
    }
    // What the user was told or warned about.
    QStringList notices() {
        return messages().texts(ScriptedMessageService::Info) +
               messages().texts(ScriptedMessageService::Warning) +
               messages().texts(ScriptedMessageService::Error);
    }
    void save(QWidget* screen, const QString& name) {
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }

private:
    QString m_currency;
};

TEST_P(TFStdAdoTest, TheSearchBoxSelectsTheFirstRowStartingWithTheText) {
    TFStdAdo* screen = open(0);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->DBG()->filterRowVisible()) << "the older screens have plain grids";
    TDBGrid* grid = screen->DBG();
    grid->view()->setCurrentIndex(grid->model()->index(0, screen->tDBG().fieldIndex("ADI")));
    EXPECT_EQ(screen->searchColumn(), "ADI") << "the search follows the grid's column";
    struct Case {
        QString typed;
        int row;
    };
    // The search goes to the first row whose text starts with the typed text, regardless of case:
    // "şu" finds ŞULE at row 1 and "SUA" finds SUAT at row 2. "x" matches nothing, so the row
    // stays at 2, and "ah" goes back to AHMET at row 0.
    for (const Case& c : {Case{"şu", 1}, Case{"SUA", 2}, Case{"x", 2}, Case{"ah", 0}}) {
        SCOPED_TRACE(c.typed.toStdString());
        screen->searchBox()->setText(c.typed);
        EXPECT_EQ(screen->tDBG().recNo(), c.row);
        EXPECT_EQ(grid->selectedRows(), QList<int>{c.row});
    }
    screen->setSearchColumn("ACILIS");
    // A partial date such as "15.03.202" leaves the row where it was (0, after "ah"). The full
    // date shared by the two March accounts picks the first of them, row 1, and 05.01.2024 returns
    // to AHMET.
    for (const Case& c : {Case{"15.03.202", 0}, Case{"15.03.2024", 1}, Case{"05.01.2024", 0}}) {
        SCOPED_TRACE(c.typed.toStdString());
        screen->searchBox()->setText(c.typed);
        EXPECT_EQ(screen->tDBG().recNo(), c.row);
    }
    EXPECT_EQ(notices(), QStringList());
    // 31.02.2024 is not a real date, so the user is told to complete it and the current row does
    // not move.
    screen->searchBox()->setText("31.02.2024");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"Tarihi Lütfen Tam Giriniz !"});
    EXPECT_EQ(screen->tDBG().recNo(), 0);
    screen->searchBox()->setText("şu");
    save(screen, "TFStdAdo_search.png");
}

TEST_P(TFStdAdoTest, TheDetailPageShowsTheBalanceOfTheCurrentAccount) {
    TFStdAdo* screen = openWithMovements();
    ASSERT_TRUE(screen);
    screen->tDBG().first();
    screen->Detail();
    ASSERT_EQ(screen->currentPage(), TFStdDev::TSD);
    EXPECT_EQ(screen->tDetay().recordCount(), 2);
    EXPECT_EQ(screen->balanceText(), "Borç :150,00 TL  Alacak :40,00 TL  Bakiye :110,00 TL");
    save(screen, "TFStdAdo_balance.png");
    // Next moves the master to account 2 while the detail page stays open, which gives 10 − 25 =
    // −15; account 3 has no movements and gives zeros.
    screen->Navigate(TFStdDev::Next);
    EXPECT_EQ(screen->balanceText(), "Borç :10,00 TL  Alacak :25,00 TL  Bakiye :-15,00 TL");
    screen->Navigate(TFStdDev::Next);
    EXPECT_EQ(screen->balanceText(), "Borç :0,00 TL  Alacak :0,00 TL  Bakiye :0,00 TL");
    EXPECT_EQ(notices(), QStringList());
    screen->ADgeri->trigger();
    EXPECT_FALSE(screen->tDetay().isOpen()) << "leaving the detail page closes its list";
}

TEST_P(TFStdAdoTest, SaveAndNewStoresTheRowAndOpensAnEmptyOneEvenOnAScreenOpenedForOneRow) {
    // Mode -1 opens the card on a new row; the QPointer shows whether the screen was later
    // deleted.
    QPointer<TFStdAdo> screen = open(-1);
    ASSERT_TRUE(screen);
    type(screen, "ZEYNEP");
    screen->BtnKaydetYeni->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI WHERE ADI = 'ZEYNEP'"), 1);
    ASSERT_TRUE(screen) << "the screen stays for the next row";
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    EXPECT_EQ(screen->findChild<QLineEdit*>("edADI")->text(), "");
    save(screen, "TFStdAdo_card.png");
    type(screen, "ALI");
    screen->AKaydet->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI WHERE ADI = 'ALI'"), 1);
    // ZEYNEP took key 4 from the counter and ALI took 5, so the chosen key is that of the row
    // saved last.
    EXPECT_EQ(screen->chosenKey(), "5") << "the last save ends the screen opened for one row";
    // Events are processed before the check so the closing can take effect; afterwards the screen
    // may be gone or only hidden.
    QApplication::processEvents();
    EXPECT_TRUE(!screen || !screen->isVisible());
}

TEST_P(TFStdAdoTest, EveryChangeWritesExactlyOneLogRowOfItsOwn) {
    logIn();
    TFStdAdo* screen = open(0);
    ASSERT_TRUE(screen);
    screen->tDBG().first();
    ASSERT_TRUE(screen->Edit());
    type(screen, "AHMET CAN");
    screen->AKaydet->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI WHERE ADI = 'AHMET CAN'"), 1);
    QueryResult rows = logRows();
    // Editing AHMET (key 1) writes one YENILE row. It holds the short old->new text and the full
    // content: every column name padded to twelve characters, the changed column with its old and
    // new value, then the host and IP.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, 0).toString(), "YENILE");
    EXPECT_EQ(rows.value(0, 1).toString(), "AYSE");
    EXPECT_EQ(rows.value(0, 2).toString(), "CARI");
    EXPECT_EQ(rows.value(0, 3).toString(), "1");
    EXPECT_EQ(rows.value(0, 4).toString(), "AHMET->AHMET CAN ");
    EXPECT_EQ(rows.value(0, 5).toString(), "CARIID      \t:\"1\"\r\n"
                                           "ADI         \t:\"AHMET\"\t-->\t\"AHMET CAN\"\r\n"
                                           "ACILIS      \t:\"05.01.2024\"\r\n"
                                           "Host and IP : DESK1 10.0.0.7\r\n");
    EXPECT_EQ(dm().DB().eUserCode, "AYSE (ayse)")
        << "the dataset's own log is held back only while it writes";

    ASSERT_TRUE(screen->Add());
    type(screen, "DENIZ");
    screen->AKaydet->trigger();
    // DENIZ gets key 4, and in CARIID order moveTo(2) lands on SUAT, key 3. Deleting it leaves 3 +
    // 1 − 1 = 3 accounts and three log rows, one per change.
    screen->tDBG().moveTo(2);
    messages().answerConfirm(ConfirmResult::Yes);
    ASSERT_TRUE(screen->Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARI"), 3);
    rows = logRows();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(1, 0).toString(), "EKLE");
    EXPECT_EQ(rows.value(1, 3).toString(), "4");
    EXPECT_TRUE(rows.value(1, 5).toString().contains("ADI         \t:\"DENIZ\"\r\n"));
    EXPECT_EQ(rows.value(2, 0).toString(), "SIL");
    EXPECT_EQ(rows.value(2, 3).toString(), "3");
    EXPECT_TRUE(
        rows.value(2, 5).toString().startsWith("CARIID      \t:\"3\"\r\nADI         \t:\"SUAT\"\r\n"));
    EXPECT_EQ(dm().DB().eUserCode, "AYSE (ayse)");
}

TEST_P(TFStdAdoTest, AFailedSaveNamesTheRowOrTheLineAndKeepsTheCard) {
    logIn();
    // The index on ADI makes renaming ŞULE to AHMET fail. The index on HAREKETID makes a new
    // movement with key 1, already taken by AHMET's first movement, fail.
    ASSERT_TRUE(dm().DB().run("CREATE UNIQUE INDEX CARI_ADI ON CARI (ADI)"));
    ASSERT_TRUE(dm().DB().run("CREATE UNIQUE INDEX CARIHAR_ID ON CARIHAR (HAREKETID)"));
    TFStdAdo* screen = open(0);
    ASSERT_TRUE(screen);
    // The account's movements are its lines on the card.
    TDDSet lines(dm().DB());
    lines.eTableName = "CARIHAR";
    lines.eOrder = "HAREKETID";
    // The filter ties the lines' CARIID to the master's, so the lines follow the current account:
    // ŞULE, at row 1, has one movement (HAREKETID 3). Registering the lines also shows the
    // line-delete button.
    lines.eMasterDetayFilter = "CARIID=CARIID";
    lines.setMasterDataSet(&screen->tDBG());
    screen->setRecordLines(&lines);
    screen->tDBG().moveTo(1);
    ASSERT_TRUE(screen->Edit());
    ASSERT_EQ(lines.recordCount(), 1);
    EXPECT_TRUE(screen->BtnSatirSil->isVisibleTo(screen));
    type(screen, "AHMET");
    screen->AKaydet->trigger();
    QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Kayıt yapılamadı : ")) << errors[0].toStdString();
    EXPECT_GT(errors[0].size(), QString("Kayıt yapılamadı : ").size()) << "the database's reason follows";
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Edit);
    EXPECT_EQ(logRows().rowCount(), 0);
    QApplication::processEvents();
    EXPECT_EQ(dm().DB().eUserCode, "AYSE (ayse)") << "a failed write gives the user code back as well";

    // With a valid name again, appending a line first stores the account. The line then takes the
    // key 1 that is already used, so SaveCard fails on the line with the detail prefix and leaves
    // the line in insert state.
    type(screen, "ŞULE KAYA");
    ASSERT_TRUE(lines.append()) << "the changed account is saved before its new line";
    lines.setValue("HAREKETID", 1);
    messages().clear();
    EXPECT_FALSE(screen->SaveCard());
    errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Detay kaydı yapılamadı : ")) << errors[0].toStdString();
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(lines.state(), TDDSet::State::Insert);

    lines.cancel();
    // Once the new line is cancelled, DeleteLine removes ŞULE's only movement, leaving AHMET's
    // two.
    ASSERT_TRUE(screen->DeleteLine());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIHAR WHERE CARIID = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIHAR"), 2);
    // The lines are a local object that ends with the test while the screen lives until TearDown,
    // so the screen has to drop them first.
    screen->setRecordLines(nullptr);
}

TEST_P(TFStdAdoTest, TheRecordAndListPrintsGoThroughTheTextLayoutsOfTheScreen) {
    TextOutputKind::reset();
    RecordingTextWindows windows;
    TFStdAdo* screen = open(0);
    ASSERT_TRUE(screen);
    // The confirmation PrintRecord asks for is answered Yes in advance. The record then appears in
    // one text window, captioned with the layout file name and holding the ADI line of the first
    // account.
    messages().answerConfirm(ConfirmResult::Yes);
    ASSERT_TRUE(screen->PrintRecord());
    ASSERT_EQ(windows.shown.size(), 1);
    EXPECT_EQ(windows.captions.first(), "FTestCar.Rpf");
    EXPECT_TRUE(windows.shown.first().lines.contains("ADI       :        AHMET"))
        << windows.shown.first().lines.join('\n').toStdString();

    // The list layout is guarded by the stored system password: a wrong answer is refused and
    // opens no editor, and the right one opens exactly one layout file for editing.
    ASSERT_TRUE(PasswordPrompt(dm()).StorePassword("Sistem Şifresi", "gizli"));
    messages().answerPrompt("yanlış");
    EXPECT_FALSE(screen->ShowListLayout());
    EXPECT_TRUE(windows.edited.isEmpty());
    messages().answerPrompt("gizli");
    ASSERT_TRUE(screen->ShowListLayout());
    ASSERT_EQ(windows.edited.size(), 1);
    QFile layout(windows.edited.first());
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(layout.readAll());
    EXPECT_TRUE(text.contains("{[>CARIID") && text.contains("[ADI")) << text.toStdString();
    EXPECT_TRUE(text.contains(" " + screen->captionLine())) << text.toStdString();
}

} // namespace

// Instantiates the TEST_P cases above for both engines; without it gtest would run none of them.
MIRAVA_ON_BOTH_ENGINES(TFStdAdoTest);
