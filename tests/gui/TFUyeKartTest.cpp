/*
 * Drives the member card screen against a real database: the list with its search and kind tabs,
 * adding and checking a member, the general page's photo, figures and payment cards, visits,
 * notes, dependants, e-mail and rights. The fixture creates the member tables, installs the member
 * database objects, and seeds three members, one discount reason and a counter of 10. It then
 * registers the screen and routes file opening into the opened list. Each test opens the screen
 * through ScreenOpener with open() or card(), works on named child widgets, and checks both what
 * the screen shows and what rows reached the database.
 */
#include "members/TFUyeKart.h"
#include "data/DbObjectInstaller.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "foundation/FileOpener.h"
#include "foundation/IniSettings.h"
#include "foundation/MiravaError.h"
#include "members/MemberDbObjects.h"
#include "members/MemberGeneralPage.h"
#include "members/MemberNotesPage.h"
#include "members/MemberPhotoBox.h"
#include "members/MemberPhotos.h"
#include "members/MemberVisitsPage.h"
#include "members/PaymentCards.h"
#include "members/PaymentCardsBox.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "support/RefusedRows.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

class TFUyeKartTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine or a failed base set-up leaves no database to prepare, so the rest of
        // set-up is not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Creates each table that the list, its sub-pages, the USERD rights and the SAYACLAR
        // counter read or write in the tests below.
        ASSERT_TRUE(applyTables({"UYEKART", "UYELIKTIP", "UYEGELIS", "UYENOTLAR", "UYESAGLIK", "UYEFOTO",
                                 "UYEKREDIKARTI", "KRUYEINDIRIM", "DOVIZ", "SAYACLAR", "FORMLAR", "FORMDETAY",
                                 "USERD", "LOG", "CONFIG", "KRUYEUYELIK", "KRUYELIK_DONDURMA"}));
        DatabaseMaintenance(dm()).recreateComputedColumns();
        DbObjectInstaller installer(dm());
        MemberDbObjects::install(installer);
        // Row 1 has neither UTIPID nor MID and is expected under Member. Row 2 alone has UTIPID 0
        // and is expected under Guest. Row 3 alone has MID and ODANO and is expected under
        // Staying. Row 1's ESININADI 'Murat' feeds the dependant test, and row 2's KARTNO '5001'
        // feeds the duplicate-number test.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, UTIPID, MID, ODANO, EMAIL, ESININADI, CEP) "
            "VALUES "
            "(1, 'Ayşe', 'Kaya', 'ş1:', NULL, NULL, NULL, 'ayse@example.com', 'Murat', '0532 111 22 33'), "
            "(2, 'Banu', 'Er', '5001', 0, NULL, NULL, 'banu@example.com', NULL, NULL), "
            "(3, 'Cem', 'Ak', NULL, NULL, 7, '204', NULL, NULL, NULL)"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRUYEINDIRIM (ACIKLAMA, INDORAN) VALUES ('Kurumsal', 15)"));
        // The counter is reset to 10, so the next new member is expected to get UYEID 10, which
        // the add and dependant tests check.
        ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR WHERE TABLENAME = 'UYEKART'"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('UYEKART', 10)"));
        // Registers the name that ShowForm and ScreenOpener::instance look up.
        TFUyeKart::registerScreen();
        // Files the screen asks to open, such as the mailto link, are only recorded in opened, so
        // no outside program starts.
        FileOpener::setHook([this](const QString& file, int) { opened.append(file); });
    }
    void TearDown() override {
        // ScreenOpener keeps the screen by name; deleting it stops a later test from reusing this
        // test's screen and state.
        delete ScreenOpener::instance("TFUyeKart");
        // The hook captures this fixture, so it is cleared before the fixture goes away.
        FileOpener::setHook({});
        DbTest::TearDown();
    }
    // Mode 0 with an optional filter opens the list. Events are processed before and after the
    // resize so the grid is loaded and laid out at screenshot size. Returns null if the form was
    // not shown.
    TFUyeKart* open(int mode = 0, const QString& filter = {}) {
        auto* screen =
            qobject_cast<TFUyeKart*>(ScreenOpener::ShowForm(dm(), "TFUyeKart", mode, 0, false, filter));
        if (screen) {
            QApplication::processEvents();
            screen->resize(1400, 900);
            QApplication::processEvents();
        }
        return screen;
    }
    // The card of one member, opened from the list as the desk does.
    TFUyeKart* card(int id) {
        TFUyeKart* screen = open(0, "UYEID = " + QString::number(id));
        // Opens with Edit when the rights allow YetkiYenile and with View otherwise. If that step
        // fails, the test is marked failed but the screen is still returned.
        if (screen && !(screen->rights().YetkiYenile ? screen->Edit() : screen->View()))
            ADD_FAILURE() << "no card";
        QApplication::processEvents();
        return screen;
    }
    void shoot(QWidget* screen, const QString& name) {
        QApplication::processEvents();
        // Creates the screenshot folder if it is missing; a failed save fails the expectation
        // while the test goes on.
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // W defaults to QLineEdit for the edit fields; a missing child is reported with its name and
    // null is returned.
    template <typename W = QLineEdit> W* child(QWidget* screen, const QString& name) {
        auto* found = screen->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void type(QWidget* screen, const QString& field, const QString& text) {
        QLineEdit* edit = child(screen, "ed" + field);
        edit->setText(text);
        // setText does not emit textEdited, which Qt sends only for user edits, so it is emitted
        // by hand to run the screen's handlers as typing would.
        Q_EMIT edit->textEdited(text);
    }
    // Paints a 120x150 figure and encodes it as JPEG, giving storeFirstPhoto real image bytes so
    // the photo box loads a non-null image.
    QByteArray portrait() {
        QImage image(120, 150, QImage::Format_RGB32);
        image.fill(QColor(0x9c, 0xc3, 0xe6));
        QPainter painter(&image);
        painter.setBrush(QColor(0xf1, 0xc2, 0x7d));
        painter.drawEllipse(30, 20, 60, 70);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }
    // Every file handed to FileOpener while the hook is set, in the order opened.
    QStringList opened;
};

TEST_P(TFUyeKartTest, TheListShowsOneRowUntilTheDeskLooksAndKindTabsSplitMembersFromGuests) {
    TFUyeKart* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYELIKTIP WHERE UTIPID = 0"), 1)
        << "the spa type is made on opening";
    // Before any search the list holds one row, although three members exist.
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    QLineEdit* box = child(screen, "edAra");
    // The uppercase term still finds the row whose surname is stored as 'Kaya'.
    box->setText("KAYA");
    child<QPushButton>(screen, "btnBul")->click();
    ASSERT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_EQ(screen->tDBG().value("ADI").toString(), "Ayşe");
    // 'a' occurs in a name or surname of all three members, and Enter in the box searches just
    // like the button.
    box->setText("a");
    Q_EMIT box->returnPressed();
    EXPECT_EQ(screen->tDBG().recordCount(), 3) << "a search lifts the one-row limit";
    const struct {
        MemberKinds::Tab tab;
        QList<int> ids;
    } kinds[] = {{MemberKinds::Member, {1}},
                 {MemberKinds::Guest, {2}},
                 {MemberKinds::Staying, {3}},
                 {MemberKinds::All, {3, 2, 1}}};
    // Switching the tab refilters the grid. Column 0 is read as UYEID, and All lists the ids in
    // descending order, 3, 2, 1.
    for (const auto& k : kinds) {
        screen->kindTabs().setCurrentIndex(k.tab);
        QList<int> ids;
        for (int r = 0; r < screen->tDBG().recordCount(); ++r)
            ids.append(screen->tDBG().value(r, 0).toInt());
        EXPECT_EQ(ids, k.ids) << MemberKinds::captions().at(k.tab).toStdString();
    }
    shoot(screen, "TFUyeKart_list.png");
}

TEST_P(TFUyeKartTest, ANewMemberGetsItsFramedCardNumberAndAnotherMembersNumberIsRefused) {
    // With this parameter set to E, the saved member is expected to carry EMAILAT = 'E'.
    ASSERT_TRUE(WriteParam("Uye Kart", "Otomatik Emaillere Dahil Et (E/H)", "E"));
    TFUyeKart* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->Add());
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    // A new card shows a proposed card number before anything is typed.
    EXPECT_EQ(child(screen, "edKARTNO")->text(), "ş10:");
    type(screen, "ADI", "Zeynep");
    // The card is kept without its surname: the required field stops the save.
    screen->AKaydet->trigger();
    // The refused save leaves the dataset in Insert, so the card can still be finished.
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).join('|').contains("Soyadı"));
    type(screen, "SOYADI", "Demir");
    // '5001' belongs to member 2 in the fixture, so the duplicate check must refuse it.
    type(screen, "KARTNO", "5001");
    screen->AKaydet->trigger();
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).contains("Bu Kartno Kullanılmaktadır"));
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert) << "the card stays in edit";
    // With the number left blank, the save is expected to take UYEID 10 from the counter and store
    // KARTNO '100010', active and included in automatic e-mails.
    type(screen, "KARTNO", "");
    ASSERT_TRUE(screen->Save());
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM UYEKART WHERE UYEID = 10 AND KARTNO = '100010' AND EMAILAT = 'E' AND "
              "AKTIF = 'A'"),
        1);
    // The member's own number again is accepted.
    ASSERT_TRUE(screen->Edit());
    type(screen, "KARTNO", "100010");
    EXPECT_TRUE(screen->Save());
}

TEST_P(TFUyeKartTest, TheGeneralPageShowsThePhotoTheFiguresAndMaskedPaymentCards) {
    // The portrait is stored as member 1's first photo before the card opens, so the photo box
    // loads it.
    ASSERT_TRUE(MemberPhotos(dm().DB()).storeFirstPhoto(1, portrait()));
    // Born 31 years ago plus one day, the member turns 31 tomorrow, so the age shown is 30. The
    // amount 1000 and the 4 instalments feed the figures checked after the discount.
    ASSERT_TRUE(
        dm().DB().run("UPDATE UYEKART SET DTARIHI = ?, UYETUTAR = 1000, UYETAKSIT = 4 WHERE UYEID = 1",
                      {QDate::currentDate().addYears(-31).addDays(1).startOfDay()}));
    // The payment-card phrase is set before opening, so the card box can read and write the card
    // data.
    dm().ini().WriteDatabaseIni(PaymentCards::kSettingSection, PaymentCards::kSettingKey, "864972530618");
    TFUyeKart* screen = card(1);
    ASSERT_TRUE(screen);
    MemberGeneralPage& general = screen->general();
    EXPECT_FALSE(general.photo().image().isNull());
    EXPECT_EQ(general.shownFigure("UYEYASI"), "30 yaş");

    // A discount reason brings its rate, and the net and instalment amounts follow.
    auto* reasons = child<QComboBox>(screen, "edUYEINDID");
    reasons->setCurrentIndex(reasons->findText("Kurumsal"));
    // activated is emitted by hand because setCurrentIndex alone does not send it. The handler
    // brings the reason's rate of 15, so 1000 becomes 850,00 net, and 850 / 4 gives 212,50 per
    // instalment.
    Q_EMIT reasons->activated(reasons->currentIndex());
    EXPECT_DOUBLE_EQ(screen->tDBG().value("INDORAN").toDouble(), 15);
    EXPECT_EQ(general.shownFigure("NETTUTAR"), "850,00");
    EXPECT_EQ(general.shownFigure("TAKSITTUTAR"), "212,50");

    PaymentCard card;
    card.number = "4543123412341234";
    card.holder = "AYŞE KAYA";
    card.expiry = "09/29";
    card.cvv2 = "731";
    card.bank = "Ziraat";
    ASSERT_TRUE(general.cards().saveCard(card))
        << messages().texts(ScriptedMessageService::Warning).join('|').toStdString();
    ASSERT_EQ(general.cards().cards().size(), 1);
    // Switches to user AYSE in group G, and gives G a USERD row for the secrets caption with LISTE
    // 0, before the shown texts are read.
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "G";
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('G', ?, 0)",
                              {PaymentCards::kSecretsCaption}));
    // Column 0 shows only the last four digits, and column 3, the CVV2, shows only asterisks.
    EXPECT_EQ(general.cards().shownText(0, 0), "**** **** **** 1234");
    EXPECT_EQ(general.cards().shownText(0, 3), "***");
    // No stored KARTNO holds the last four digits in plain text.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKREDIKARTI WHERE KARTNO LIKE '%1234%'"), 0);
    shoot(screen, "TFUyeKart_card.png");
    // The card as a whole still saves after the discount and payment-card changes.
    EXPECT_TRUE(screen->Save());
}

TEST_P(TFUyeKartTest, VisitsAreAddedAtTheCardAndTheFrequencyIsShown) {
    const QDate today = QDate::currentDate();
    // Ten earlier entries at 09:00, one every third day from 1 to 28 days ago, with none today.
    for (int day = 0; day < 30; day += 3)
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEGELIS (UYEID, TARIH, SAAT, TIP) VALUES (1, ?, ?, 'GIRIS')",
            {today.addDays(-day - 1).startOfDay(), QDateTime(today.addDays(-day - 1), QTime(9, 0))}));
    TFUyeKart* screen = card(1);
    ASSERT_TRUE(screen);
    screen->showSubPage(TFUyeKart::Visits);
    MemberVisitsPage& visits = screen->visits();
    EXPECT_EQ(visits.frequencyText(), "Geçersiz") << "no entry today";
    // Adds an entry row and an exit row for today; the count below takes both by TARIH from today
    // on.
    child<QPushButton>(screen, "btnGirisEkle")->click();
    child<QPushButton>(screen, "btnCikisEkle")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS WHERE UYEID = 1 AND TARIH >= " +
                    dm().DB().dialect().dateLiteral(today)),
              2);
    // Over the 30 days from today-29 to today there are now 11 entries, the ten earlier ones and
    // today's. 30 / 11 ≈ 2,73, which gives the text.
    visits.setRange(today.addDays(-29), today);
    visits.computeFrequency();
    EXPECT_EQ(visits.frequencyText(), "2,73 Günde Bir");
    // An old visit stays as recorded.
    visits.visits().last();
    // Deleting the visit is refused by throwing MiravaError, not by returning false.
    EXPECT_THROW(visits.visits().deleteRecord(), MiravaError);
    shoot(screen, "TFUyeKart_gelis.png");
}

TEST_P(TFUyeKartTest, SubPagesOfAnUnsavedMemberRefuseRowsAndADependantStartsFromItsMember) {
    TFUyeKart* screen = card(1);
    ASSERT_TRUE(screen);
    // 'Murat' is the ESININADI stored on member 1. The dependant card opens in Insert, linked by
    // ASILUYEID, with the surname copied.
    ASSERT_TRUE(screen->openDependantCard("Murat"));
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    EXPECT_EQ(screen->tDBG().value("ASILUYEID").toInt(), 1);
    EXPECT_EQ(child(screen, "edSOYADI")->text(), "Kaya");
    screen->showSubPage(TFUyeKart::Notes);
    // While the dependant is unsaved, appending a note throws MiravaError.
    EXPECT_THROW(screen->notes().notes().append(), MiravaError);
    screen->showSubPage(TFUyeKart::General);
    ASSERT_TRUE(screen->Save()) << messages().texts(ScriptedMessageService::Error).join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART WHERE ASILUYEID = 1 AND ADI = 'Murat' AND SOYADI = 'Kaya'"),
              1);
    ASSERT_TRUE(screen->Edit()) << "back on the saved dependant's card";
    EXPECT_EQ(screen->general().shownFigure("LASILUYE"), "Ayşe Kaya");
    screen->showSubPage(TFUyeKart::Notes);
    ASSERT_TRUE(screen->notes().notes().append());
    // The note takes the dependant's UYEID 10, issued by the counter set in SetUp.
    EXPECT_EQ(screen->notes().notes().value("UYEID").toInt(), 10);
}

TEST_P(TFUyeKartTest, ANoteThatCannotBeSavedIsShownAndKeptOnItsPageUntilItIs) {
    TFUyeKart* screen = card(1);
    ASSERT_TRUE(screen);
    // The screen is shown so that the grid's cell editor becomes a real widget.
    screen->show();
    screen->showSubPage(TFUyeKart::Notes);
    TDDSet& notes = screen->notes().notes();
    ASSERT_TRUE(notes.append());
    // Typed into the note's cell, its editor still open.
    TDBGrid* grid = child<TDBGrid>(screen, "DBGNotlar");
    const QModelIndex cell = grid->view()->model()->index(notes.recNo(), notes.fieldIndex("NOTLAR"));
    grid->view()->setCurrentIndex(cell);
    grid->view()->edit(cell);
    // The cell editor is the index widget. The text set on it has not yet been written to the note
    // record.
    auto* editor = qobject_cast<QLineEdit*>(grid->view()->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    const QString typed = QStringLiteral("Sol dizinde menisküs; çömelme yok");
    editor->setText(typed);
    // From here the database refuses UYENOTLAR rows with 'not defteri kilitli', so every attempt
    // to post the note fails.
    ASSERT_TRUE(refuseRows(dm().DB(), "UYENOTLAR", "not defteri kilitli"));

    // Another sub-page, saving the card and closing it each say why and leave the note where it was.
    screen->showSubPage(TFUyeKart::General);
    // The switch is refused, and the Notes page stays shown.
    EXPECT_EQ(screen->shownSubPage(), TFUyeKart::Notes);
    screen->AKaydet->trigger();
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    // close() returns false, so the screen stays open.
    EXPECT_FALSE(screen->close());
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    // One error each comes from the page switch, the save and the close, and all three quote the
    // database's message.
    ASSERT_EQ(errors.size(), 3) << errors.join('|').toStdString();
    for (const QString& error : errors)
        EXPECT_TRUE(error.contains("not defteri kilitli")) << error.toStdString();
    // The typed text reached the note record, which still waits to be posted, and no row was
    // written.
    EXPECT_EQ(notes.state(), TDDSet::State::Insert);
    EXPECT_EQ(notes.value("NOTLAR").toString(), typed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYENOTLAR"), 0);
    shoot(screen, "TFUyeKart_not_kaydedilemedi.png");

    // Once rows are accepted again, the same save posts the note and moves to TSG without a fourth
    // error.
    ASSERT_TRUE(stopRefusingRows(dm().DB(), "UYENOTLAR"));
    screen->AKaydet->trigger();
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSG);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), 3);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM UYENOTLAR WHERE UYEID = 1 AND NOTLAR = 'Sol dizinde menisküs; çömelme "
              "yok'"),
        1);
}

TEST_P(TFUyeKartTest, APaymentCardThatCannotBeReadIsMarkedAndRefusesEveryChangeUntilItsPhraseIsSet) {
    PaymentCard written;
    written.memberId = 1;
    written.number = "4543123412341234";
    written.cvv2 = "731";
    written.bank = "Ziraat";
    // Writes a card for member 1 through a box built for the right phrase, and keeps its ID for
    // the later check.
    const int id = PaymentCards(dm().DB(), PaymentCards::boxFor("864972530618")).save(written);
    // Joins the first stored row's columns into one string, so a refused change can be shown to
    // leave the row unchanged.
    const auto storedCard = [this] {
        QueryResult rows;
        EXPECT_TRUE(
            dm().DB().run("SELECT KARTNO, KARTSAHIBI, KARTSONKULLANMA, KARTCVV2, VARSAYILAN, VISA_MASTER, "
                          "BANKAADI FROM UYEKREDIKARTI",
                          {}, &rows));
        QStringList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values.append(rows.value(0, c).toString());
        return values.join('|');
    };
    const QString stored = storedCard();
    // Two cases in which the card cannot be read: no phrase, and a phrase other than the one it
    // was written with. They differ only in the notice shown and the reason the save is refused.
    const struct {
        const char* phrase;
        QString notice;
        QString saveRefusal;
    } setups[] = {
        {"", PaymentCards::noPhraseText(), PaymentCards::noPhraseText()},
        {"111111111111", PaymentCardsBox::unreadableNotice(), PaymentCards::unreadableText()},
    };
    for (const auto& setup : setups) {
        SCOPED_TRACE(setup.phrase);
        dm().ini().WriteDatabaseIni(PaymentCards::kSettingSection, PaymentCards::kSettingKey, setup.phrase);
        // The cached screen is deleted so that card() builds it again under the new setting. Old
        // messages are cleared so each round counts only its own.
        delete ScreenOpener::instance("TFUyeKart");
        messages().clear();
        TFUyeKart* screen = card(1);
        ASSERT_TRUE(screen);
        PaymentCardsBox& box = screen->general().cards();
        ASSERT_EQ(box.cards().size(), 1);
        // Columns 0 and 3 cannot be shown, but column 5, the bank, is still read.
        EXPECT_EQ(box.shownText(0, 0), "Okunamıyor");
        EXPECT_EQ(box.shownText(0, 3), "");
        EXPECT_EQ(box.shownText(0, 5), "Ziraat");
        EXPECT_EQ(child<QLabel>(screen, "lblKartUyari")->text(), setup.notice);

        // Enter on the row, the change command and a change handed to the box are all refused.
        auto* table = child<QTableWidget>(screen, "tblKrediKartlari");
        // Three ways to change the card are tried: Enter on the row, the 'Kartı Düzelt' button,
        // and a direct saveCard call.
        table->setCurrentCell(0, 0);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(table, &enter);
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            if (button->text() == "Kartı Düzelt")
                button->click();
        PaymentCard changed = box.cards().at(0);
        changed.number = "5401987698769876";
        changed.bank = "Garanti";
        EXPECT_FALSE(box.saveCard(changed));
        // Across the three attempts the expected messages are two warnings, the unreadable text
        // and this round's save refusal, and one error with the unreadable text.
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
                  (QStringList{PaymentCards::unreadableText(), setup.saveRefusal}));
        EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
                  QStringList{PaymentCards::unreadableText()});
        EXPECT_EQ(storedCard(), stored);
        // An empty phrase has phrase[0] == 0, so its screenshot is named with 'yok', and the wrong
        // phrase's with 'parola'.
        shoot(box.parentWidget(),
              QStringLiteral("TFUyeKart_kart_okunamiyor_%1.png").arg(setup.phrase[0] ? "parola" : "yok"));
    }

    // Its own phrase configured, the card reads and changes as usual.
    dm().ini().WriteDatabaseIni(PaymentCards::kSettingSection, PaymentCards::kSettingKey, "864972530618");
    delete ScreenOpener::instance("TFUyeKart");
    TFUyeKart* screen = card(1);
    ASSERT_TRUE(screen);
    PaymentCardsBox& box = screen->general().cards();
    ASSERT_EQ(box.cards().size(), 1);
    EXPECT_EQ(box.shownText(0, 0), "**** **** **** 1234");
    // Once the card can be read, the warning label is hidden.
    EXPECT_FALSE(child<QLabel>(screen, "lblKartUyari")->isVisibleTo(screen));
    PaymentCard opened = box.cards().at(0);
    opened.bank = "Garanti";
    EXPECT_TRUE(box.saveCard(opened));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKREDIKARTI WHERE BANKAADI = 'Garanti' AND ID = " +
                    QString::number(id)),
              1);

    // Without the phrase the card can still be taken away.
    dm().ini().WriteDatabaseIni(PaymentCards::kSettingSection, PaymentCards::kSettingKey, "");
    delete ScreenOpener::instance("TFUyeKart");
    screen = card(1);
    ASSERT_TRUE(screen);
    child<QTableWidget>(screen, "tblKrediKartlari")->setCurrentCell(0, 0);
    // Yes is queued before the question, so removeCurrent deletes the row even though the card
    // cannot be read.
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(screen->general().cards().removeCurrent());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKREDIKARTI"), 0);
}

TEST_P(TFUyeKartTest, EMailGoesToTheSelectedMembersAfterTheQuestion) {
    TFUyeKart* screen = open();
    ASSERT_TRUE(screen);
    // Filters the grid to members 1 and 2 and selects both rows.
    screen->FGridFilter = "UYEID IN (1, 2)";
    screen->Filitrele();
    screen->DBG()->selectRow(0);
    screen->DBG()->view()->selectAll();
    // With No nothing is opened. With Yes one mailto link opens with both addresses, banu before
    // ayse, following the rows' order.
    messages().answerConfirm(ConfirmResult::No);
    screen->emailSelected();
    EXPECT_TRUE(opened.isEmpty());
    messages().answerConfirm(ConfirmResult::Yes);
    screen->emailSelected();
    EXPECT_EQ(opened, QStringList{"mailto:banu@example.com;ayse@example.com"});
}

TEST_P(TFUyeKartTest, WithoutTheChangeRightTheCardsOwnRowsStayAsTheyAre) {
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "G";
    // Group G may list the member cards but has EKLE and YENILE at 0. The photo, the visit buttons
    // and the notes are then expected to be read-only.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE) VALUES ('G', 'Üye Kartları', 1, 0, 0)"));
    TFUyeKart* screen = card(1);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->general().photo().isWritable());
    screen->showSubPage(TFUyeKart::Visits);
    child<QPushButton>(screen, "btnGirisEkle")->click();
    // The entry button writes no row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEGELIS"), 0);
    screen->showSubPage(TFUyeKart::Notes);
    EXPECT_THROW(screen->notes().notes().append(), MiravaError);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(TFUyeKartTest);
