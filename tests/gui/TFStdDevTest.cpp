/*
 * Checks the list-and-card screen TFStdDev through a TFTestUye subclass, over a UYE table of three
 * members and a UYEDETAY table of their notes, on both database engines. SetUp builds the tables
 * and registers the factory with ScreenOpener; TearDown frees any instance a test left behind.
 * Tests open the screen through ShowForm with a mode and an optional filter, then call its
 * commands, trigger its actions and send key and wheel events straight to widgets. Confirmations
 * and modal dialogs are scripted before the step that raises them. The tests check database rows,
 * dataset state and row, the current page and the recorded messages.
 */
#include "screens/TFStdDev.h"
#include "data/SchemaRepair.h"
#include "data/TDDSetModel.h"
#include "data/TransactionScope.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "reports/ReportFolders.h"
#include "reports/ReportTemplateFile.h"
#include "reports/TFRaporSec.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "screens/TFOptions.h"
#include "screens/TFTableList.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"
#include "support/RecordingReportOutput.h"

#include "foundation/MiravaError.h"
#include "users/Rights.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

// A member list with a card, as the member screens are built.
class TFTestUye : public TFStdDev {
public:
    // Lists UYE in UYEID order and binds edADI and edSOYADI on the card. Each edit's label is the
    // name a required-field error uses, such as "Soyadı".
    explicit TFTestUye(TFSDM& dm) : TFStdDev(dm, "FTestUye", "Test Üyeleri") {
        tDBG().eTableName = "UYE";
        tDBG().eOrder = "UYEID";
        // The filter test relies on AKTIF being a bit column, for which "Evet" becomes a "<> 0"
        // condition.
        tDBG().declaredFields = {Bit("AKTIF")};
        auto* form = new QFormLayout(cardArea());
        for (const auto& [field, label] : {std::pair{"ADI", "Adı"}, {"SOYADI", "Soyadı"}}) {
            auto* edit = new QLineEdit(cardArea());
            edit->setObjectName(QString("ed") + field);
            form->addRow(label, edit);
            binder().bind(edit, field, label);
        }
        // KASAID is left empty when a row is cloned; the clone test checks this on member 1, whose
        // KASAID is 5.
        AddCloneIgnore("KASAID");
        resize(900, 600);
    }
};

class TFStdDevTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR", "USERD"}));
        ASSERT_TRUE(
            SchemaRepair(dm().DB()).createTableIfMissing({"UYE",
                                                          {Int("UYEID"), Txt("ADI", 30), Txt("SOYADI", 30),
                                                           Int("KASAID"), Int("KARTOTOID"), Bit("AKTIF")}}));
        // Only member 1 has KASAID and KARTOTOID set. ŞULE is the only inactive member, and O'NEIL
        // carries a quote that the filter must escape.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYE VALUES (1, 'AHMET', 'YILMAZ', 5, 9, 1), (2, 'ŞULE', 'KAYA', NULL, "
                          "NULL, 0), (3, 'O''NEIL', 'SMITH', NULL, NULL, 1)"));
        ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing(
            {"UYEDETAY", {Int("DETAYID"), Int("UYEID"), Txt("NOTU", 40)}}));
        // Member 1 has two notes (Aidat, Dolap) and member 2 has one (Havlu); the detail and line
        // tests count on these numbers.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYEDETAY VALUES (1, 1, 'Aidat'), (2, 1, 'Dolap'), (3, 2, 'Havlu')"));
        ScreenOpener::registerScreen("TFTestUye", [](TFSDM& d) { return new TFTestUye(d); });
    }
    void TearDown() override {
        delete ScreenOpener::instance("TFTestUye");
        DbTest::TearDown();
    }
    TFStdDev* open(int mode, const QString& filter = {}) {
        return qobject_cast<TFStdDev*>(ScreenOpener::ShowForm(dm(), "TFTestUye", mode, 0, false, filter));
    }
    // The member screen with the members' notes on its detail page.
    TFStdDev* openWithDetail() {
        // The screen is opened and freed once so that its FORMLAR row is there for the UPDATE; the
        // second opening reads the detail table, the keys and DGIRIS.
        delete open(0);
        EXPECT_TRUE(dm().DB().run("UPDATE FORMLAR SET DETAYTABLO = 'UYEDETAY', DETAYKEY = 'UYEID', "
                                  "MASTERKEY = 'UYEID', DGIRIS = 1 WHERE FORMADI = 'FTESTUYE'"));
        TFStdDev* screen = open(0);
        // Notes come in key order, so Aidat (1) comes before Dolap (2).
        screen->tDetay().eOrder = "DETAYID";
        return screen;
    }
    static void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // sendEvent delivers the key to the given widget directly, with no need for focus or a
        // shown window.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }
    static void turnWheelDown(QWidget* target) {
        // An angle delta of −120 is one notch of the wheel turned down, sent at a point inside the
        // widget.
        QWheelEvent wheel(QPointF(4, 4), target->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    QLineEdit* editor(TFStdDev* screen, const char* field) {
        return screen->findChild<QLineEdit*>(QString("ed") + field);
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        Q_EMIT edit->textEdited(text);
    }
    void save(QWidget* screen, const QString& name) {
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
};

TEST_P(TFStdDevTest, NewRecordModeSavesTheRowSetsTheSelectionAndCloses) {
    // Mode -1 starts on an empty card. Three members exist, so the saved row takes key 4, which
    // becomes the chosen key; the close takes effect once events are processed.
    QPointer<TFStdDev> screen = open(-1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(editor(screen, "ADI")->text(), "");
    type(editor(screen, "ADI"), "Zeynep");
    type(editor(screen, "SOYADI"), "Demir");
    save(screen, "TFStdDev_card.png");
    EXPECT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'Zeynep' AND SOYADI = 'Demir'"), 1);
    EXPECT_EQ(screen->chosenKey(), "4");
    QApplication::processEvents();
    EXPECT_TRUE(!screen || !screen->isVisible());
}

TEST_P(TFStdDevTest, OpeningAScreenAgainNeverDropsTheRowBeingEditedUnasked) {
    QPointer<TFStdDev> first = open(1, "UYEID = 1");
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->Edit());
    type(editor(first, "ADI"), "Mehmet");
    messages().answerConfirm(ConfirmResult::No);
    // Reopening the screen while its card holds unsaved typing asks before closing it. Answering
    // No returns no screen and leaves the first one, its typing and its edit state untouched.
    EXPECT_EQ(ScreenOpener::ShowForm(dm(), "TFTestUye", -1, 0, true), nullptr);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Kaydetmeden kapatıyorsunuz. Emin misiniz?"});
    ASSERT_TRUE(first);
    EXPECT_EQ(editor(first, "ADI")->text(), "Mehmet");
    EXPECT_TRUE(first->tDBG().state() == TDDSet::State::Edit);

    // Answering Yes drops the first screen and its typing, and the new one comes up as a modal
    // that the hook rejects. AHMET is still stored unchanged.
    messages().answerConfirm(ConfirmResult::Yes);
    QObject owner;
    bool shown = false;
    whenModalAppears(owner, [&shown](QDialog& modal) {
        shown = true;
        modal.reject();
    });
    ScreenOpener::ShowForm(dm(), "TFTestUye", -1, 0, true);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMET'"), 1);
}

TEST_P(TFStdDevTest, CardModeOnAMissingRowWarnsAndNeverAppears) {
    // Card mode with a filter that matches no row shows a warning that quotes the SELECT in
    // parentheses, and leaves no instance registered.
    EXPECT_EQ(open(1, "UYEID = 99"), nullptr);
    const QStringList warnings = messages().texts(ScriptedMessageService::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Aradığınız kayıt bulunmadı ! (SELECT")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith(")"));
    EXPECT_EQ(ScreenOpener::instance("TFTestUye"), nullptr);
}

TEST_P(TFStdDevTest, RequiredColumnsBlockSaveWithTheirLabels) {
    TFStdDev* screen = open(0);
    ASSERT_TRUE(screen);
    // The required list names an unknown column and ends with a comma, and the screen is reopened
    // to read it. Only SOYADI, whose text is all spaces, is reported, under its label. The row
    // stays in insert state and nothing is stored.
    ASSERT_TRUE(
        dm().DB().run("UPDATE FORMLAR SET ZORUNLUALAN = 'NOSUCH,ADI,SOYADI,' WHERE FORMADI = 'FTESTUYE'"));
    delete screen;
    screen = open(0);
    ASSERT_TRUE(screen->Add());
    type(editor(screen, "ADI"), "Ali");
    type(editor(screen, "SOYADI"), "   ");
    messages().clear();
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(
        messages().texts(ScriptedMessageService::Error),
        QStringList{"Soyadı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz"});
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 3);
}

TEST_P(TFStdDevTest, DeletingAsksAboutTheRowsAndNamesTheReferencingTable) {
    // UYENOT references member 1, so the database refuses to delete it.
    ASSERT_TRUE(
        dm().DB().run("CREATE TABLE UYENOT (ID INTEGER PRIMARY KEY, UYEID INTEGER REFERENCES UYE (UYEID))"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYENOT VALUES (1, 1)"));
    TFStdDev* screen = open(0);
    ASSERT_TRUE(screen);
    screen->tDBG().first();
    messages().answerConfirm(ConfirmResult::Yes);
    // After the Yes to the question about one selected row, the refusal comes back as a
    // MiravaError that names the referencing table.
    try {
        screen->Delete();
        FAIL() << "a referenced member must not be deleted";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(),
                  "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: UYENOT");
    }
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question3),
              QStringList{"1 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "});
    // ŞULE has no references: a No keeps her, and a Yes deletes her, leaving 2 members.
    screen->tDBG().moveTo(1);
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(screen->Delete());
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(screen->Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 2);
}

TEST_P(TFStdDevTest, CloneCopiesOnlyWhatANewRowMayShare) {
    TFStdDev* screen = open(0);
    screen->tDBG().first();
    // The clone copies ADI, takes key 4 from the counter and leaves KASAID empty because of the
    // ignore list. KARTOTOID is expected empty too, though it is not on that list.
    ASSERT_TRUE(screen->Clone());
    TDDSet& ds = screen->tDBG();
    EXPECT_EQ(ds.state(), TDDSet::State::Insert);
    EXPECT_EQ(ds.value("ADI").toString(), "AHMET");
    EXPECT_EQ(ds.value("UYEID").toInt(), 4) << "the key comes from the counter, not from the copied row";
    EXPECT_TRUE(ds.value("KASAID").isNull()) << "ignore list";
    EXPECT_TRUE(ds.value("KARTOTOID").isNull());
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
}

TEST_P(TFStdDevTest, NextRowFromAChangedCardSavesAndStaysOnTheCardWithItsLines) {
    TFStdDev* screen = open(0);
    // The lines follow the current member through UYEID, so they reload whenever the master row
    // changes.
    auto* lines = new TDDSet(dm().DB(), screen);
    lines->eTableName = "UYEDETAY";
    lines->eMasterDetayFilter = "UYEID=UYEID";
    lines->setMasterDataSet(&screen->tDBG());
    screen->setRecordLines(lines);
    screen->tDBG().first();
    ASSERT_TRUE(screen->Edit());
    ASSERT_TRUE(lines->isOpen());
    EXPECT_EQ(lines->recordCount(), 2);
    type(editor(screen, "ADI"), "AHMET CAN");
    // Next with an edited card first saves AHMET CAN, then stays on the card for ŞULE, at row 1 of
    // 3, whose single note is Havlu.
    screen->Navigate(TFStdDev::Next);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMET CAN'"), 1);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(screen->tDBG().recNo(), 1);
    EXPECT_EQ(editor(screen, "ADI")->text(), "ŞULE");
    EXPECT_EQ(screen->rowIndicatorText(), "2 / 3");
    ASSERT_TRUE(lines->isOpen()) << "the next row's card shows its lines";
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->value("NOTU").toString(), "Havlu");
}

TEST_P(TFStdDevTest, LeavingTheDetailPageSavesOrDropsItsChangesAsTheUserSays) {
    TFStdDev* screen = openWithDetail();
    screen->tDBG().first();
    screen->Detail();
    ASSERT_EQ(screen->currentPage(), TFStdDev::TSD);
    TDDSet& notes = screen->tDetay();
    ASSERT_EQ(notes.recordCount(), 2);
    const QStringList question{"Yaptığınız Değişiklikler Kaydedilmedi; Kaydetmek İster misiniz ?"};
    // Each case edits note 1, sets its key and text and leaves the detail page with the given
    // answer. It gives the page expected afterwards and how many rows with that text end up
    // stored.
    const struct {
        const char* name;
        ConfirmResult answer;
        QVariant key;
        TFStdDev::Page page;
        int saved;
    } cases[] = {
        {"saved", ConfirmResult::Yes, 1, TFStdDev::TSG, 1},
        {"dropped", ConfirmResult::No, 1, TFStdDev::TSG, 0},
        {"save fails on a taken key", ConfirmResult::Yes, 2, TFStdDev::TSD, 0},
    };
    // A case that returned to the list reopens the detail page first. In the third case key 2 is
    // already Dolap's, so the save fails and the page stays on TSD.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (screen->currentPage() != TFStdDev::TSD)
            screen->Detail();
        ASSERT_TRUE(notes.locate("DETAYID", 1));
        ASSERT_TRUE(notes.edit());
        notes.setValue("DETAYID", c.key);
        notes.setValue("NOTU", QString("Not ") + c.name);
        messages().clear();
        messages().answerConfirm(c.answer);
        screen->ADgeri->trigger();
        EXPECT_EQ(messages().texts(ScriptedMessageService::Question), question);
        EXPECT_EQ(screen->currentPage(), c.page);
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM UYEDETAY WHERE NOTU = 'Not ") + c.name + "'"), c.saved);
    }
    EXPECT_EQ(notes.state(), TDDSet::State::Edit) << "a failed save keeps what was typed";
    EXPECT_FALSE(messages().texts(ScriptedMessageService::Error).isEmpty());
}

TEST_P(TFStdDevTest, TheDetailPageDeletesAndCopiesItsOwnRows) {
    TFStdDev* screen = openWithDetail();
    screen->tDBG().first();
    screen->Detail();
    TDDSet& notes = screen->tDetay();
    ASSERT_TRUE(notes.locate("NOTU", "Aidat"));
    messages().answerConfirm(ConfirmResult::Yes);
    // On the detail page Delete asks the same one-row question but removes only the note, not the
    // member.
    EXPECT_TRUE(screen->Delete());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question3),
              QStringList{"1 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "});
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEDETAY WHERE NOTU = 'Aidat'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 3) << "the list keeps its rows";

    ASSERT_TRUE(notes.locate("NOTU", "Dolap"));
    // Cloning Dolap copies its text and UYEID but takes DETAYID 4 from the counter; leaving the
    // page with Yes stores it, so two Dolap rows exist.
    ASSERT_TRUE(screen->Clone());
    EXPECT_EQ(notes.state(), TDDSet::State::Insert);
    EXPECT_EQ(notes.value("NOTU").toString(), "Dolap");
    EXPECT_EQ(notes.value("UYEID").toInt(), 1);
    EXPECT_EQ(notes.value("DETAYID").toInt(), 4) << "the key is the counter's, not the copied row's";
    messages().answerConfirm(ConfirmResult::Yes);
    screen->ADgeri->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEDETAY WHERE NOTU = 'Dolap' AND UYEID = 1"), 2);
}

TEST_P(TFStdDevTest, SaveAndCancelTakeTheValueOfAnOpenCellEditor) {
    TFStdDev* screen = open(0);
    screen->DBG()->setEditable(true);
    screen->show();
    QTableView* view = screen->DBG()->view();
    const int adi = screen->tDBG().fieldIndex("ADI");
    // Opens a real cell editor and types into it without committing, so Save and Cancel have to
    // pick the text up from the open editor. The ASSERT inside the void lambda returns only from
    // the lambda.
    auto typeInCell = [&](int row, const QString& text) {
        const QModelIndex cell = view->model()->index(row, adi);
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto* cellEditor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
        ASSERT_NE(cellEditor, nullptr);
        cellEditor->setText(text);
    };
    typeInCell(0, "AHMET ALİ");
    EXPECT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMET ALİ'"), 1);

    typeInCell(1, "ŞULE NUR");
    messages().answerConfirm(ConfirmResult::No);
    // Cancel took the editor's text before asking, so after the No the row is still in edit state
    // with the typed value.
    screen->Cancel();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"});
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Edit);
    EXPECT_EQ(screen->tDBG().value("ADI").toString(), "ŞULE NUR");
}

TEST_P(TFStdDevTest, TheWheelStepsRowsOnlyOnTheList) {
    TFStdDev* screen = open(0);
    // A spin box on the card, bound to KASAID, shows member 1's value 5 once editing starts.
    auto* kasa = new QSpinBox(screen->cardArea());
    kasa->setRange(0, 100);
    screen->binder().bind(kasa, "KASAID", "Kasa");
    screen->show();
    screen->tDBG().first();
    ASSERT_TRUE(screen->Edit());
    type(editor(screen, "ADI"), "DEĞİŞEN");
    // The wheel over a card control neither moves the row nor changes the value, and it does not
    // post the edited name.
    turnWheelDown(kasa);
    EXPECT_EQ(screen->tDBG().recNo(), 0);
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Edit);
    EXPECT_EQ(kasa->value(), 5) << "the value under the mouse stays";
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'DEĞİŞEN'"), 0) << "nothing is posted unchecked";

    messages().answerConfirm(ConfirmResult::Yes);
    screen->Cancel();
    ASSERT_EQ(screen->currentPage(), TFStdDev::TSG);
    // On the list page, after the cancel, the same wheel notch steps to the next row.
    turnWheelDown(screen->findChild<QDateEdit*>());
    EXPECT_EQ(screen->tDBG().recNo(), 1);
}

TEST_P(TFStdDevTest, ScreenKeysComeBeforeTheControls) {
    TFStdDev* screen = openWithDetail();
    screen->show();
    QTableView* view = screen->DBG()->view();
    screen->tDBG().first();
    // End and Home on the grid jump to the last and first rows. In the filter editor Home stays
    // with the text cursor, so the row is left at 2.
    press(view, Qt::Key_End);
    EXPECT_EQ(screen->tDBG().recNo(), 2);
    press(screen->DBG()->filterEditor("ADI"), Qt::Key_Home);
    EXPECT_EQ(screen->tDBG().recNo(), 2) << "a text box keeps Home for its cursor";
    press(view, Qt::Key_Home);
    EXPECT_EQ(screen->tDBG().recNo(), 0);

    screen->Detail();
    ASSERT_EQ(screen->tDetay().recNo(), 1);
    // On the detail page, Home on the detail grid moves the notes, not the members.
    press(screen->DBD()->view(), Qt::Key_Home);
    EXPECT_EQ(screen->tDetay().recNo(), 0);
    screen->ADgeri->trigger();

    ASSERT_TRUE(screen->Edit());
    type(editor(screen, "ADI"), "AHMET BEY");
    auto* late = new QLineEdit(screen->cardArea());
    // Ctrl+Insert on an edit made after the screen was built still reaches the screen: it saves
    // AHMET BEY and starts a new row on the card.
    press(late, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMET BEY'"), 1);
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
}

TEST_P(TFStdDevTest, AnErrorOfAListHandlerIsShownAndLoggedAndTheProgramGoesOn) {
    ASSERT_TRUE(applyTables({"SUBELER"}));
    delete open(0);
    ASSERT_TRUE(dm().DB().run("UPDATE FORMLAR SET TABALAN = 'ADI', TABS = ? WHERE FORMADI = 'FTESTUYE'",
                              {QStringLiteral("&1 AHMET\n&2 ŞULE")}));
    QPointer<TFStdDev> screen = open(0);
    screen->show();
    // A change the server refuses: every refresh must first save it and fails.
    screen->tDBG().first();
    ASSERT_TRUE(screen->tDBG().edit());
    // Member 2 already has key 2, so saving this change fails. The pending edit therefore makes
    // each refresh below fail the same way.
    screen->tDBG().setValue("UYEID", 2);
    auto* tabs = screen->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    const struct {
        const char* name;
        std::function<void()> handler;
    } cases[] = {
        {"filter row", [&] { screen->DBG()->setFilterText("ADI", "A"); }},
        {"sorting",
         [&] {
             Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(
                 screen->tDBG().fieldIndex("ADI"));
         }},
        {"tab", [&] { tabs->setCurrentIndex(tabs->currentIndex() == 1 ? 2 : 1); }},
        {"branch",
         [&] {
             whenModalAppears(*screen, [](QDialog& dialog) { dialog.accept(); });
             screen->findChild<QToolButton*>("Subeler")->click();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        // The handler runs from the event loop, as a user action would. For each case the failure
        // is shown once, is found in the error log, and the screen survives.
        QTimer::singleShot(0, screen, c.handler);
        QApplication::processEvents();
        ASSERT_TRUE(screen) << "the screen lives on";
        const QStringList shown = messages().texts(ScriptedMessageService::Error);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("Kayıt yapılamadı : ")) << shown[0].toStdString();
        EXPECT_TRUE(errorLogText().contains(shown[0])) << errorLogText().toStdString();
    }
    EXPECT_TRUE(screen->isVisible());
}

TEST_P(TFStdDevTest, FilterRowBecomesSqlAndFindsTurkishNamesInAnyCase) {
    TFStdDev* screen = open(0);
    TDBGrid* grid = screen->DBG();
    // Typed text is upper-cased into a prefix LIKE, so "ahmet" finds AHMET and "şule" finds ŞULE.
    grid->setFilterText("ADI", "ahmet");
    EXPECT_TRUE(screen->tDDSetFilter().contains(QRegularExpression("LIKE +'AHMET%'")))
        << screen->tDDSetFilter().toStdString();
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    grid->setFilterText("ADI", "şule");
    ASSERT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_EQ(screen->tDBG().value("ADI").toString(), "ŞULE");
    // The quote in O'N is doubled in the SQL, and the filter finds O'NEIL.
    grid->setFilterText("ADI", "O'N");
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_TRUE(screen->tDDSetFilter().contains("'O''N%'"));
    // A leading <> turns the text into a not-equal condition, leaving 3 − 1 = 2 members.
    grid->setFilterText("ADI", "<>AHMET");
    EXPECT_TRUE(screen->tDDSetFilter().contains("<> 'AHMET'")) << screen->tDDSetFilter().toStdString();
    EXPECT_EQ(screen->tDBG().recordCount(), 2);
    grid->setFilterText("ADI", "");
    // "Evet" on the bit column becomes "<> 0" and keeps the two active members, 1 and 3.
    grid->setFilterText("AKTIF", "Evet");
    EXPECT_TRUE(screen->tDDSetFilter().contains("<> 0 ")) << screen->tDDSetFilter().toStdString();
    EXPECT_EQ(screen->tDBG().recordCount(), 2);
    screen->show();
    grid->setFilterText("AKTIF", "");
    grid->setFilterText("SOYADI", "ka");
    save(screen, "TFStdDev_list_filter.png");
}

TEST_P(TFStdDevTest, DatesTypedInTheFilterRowTakeTheLastDayWholeAndAClockColumnItsTime) {
    ASSERT_TRUE(
        SchemaRepair(dm().DB()).createTableIfMissing({"ZIYARET", {Int("ID"), Dt("TARIH"), Dt("SAAT")}}));
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
    };
    // Rows 2 and 3 fall on the 31st, at 14:00 and 23:59. The SAAT values 14:30 on row 2 and on row
    // 4 (the 30th) differ from row 3's 14:31 by one minute.
    for (const QVariantList& row : {QVariantList{1, at(1, 0, 0), at(1, 9, 15)},
                                    {2, at(31, 14, 0), at(31, 14, 30)},
                                    {3, at(31, 23, 59), at(31, 14, 31)},
                                    {4, at(30, 8, 0), at(30, 14, 30)}})
        ASSERT_TRUE(dm().DB().run("INSERT INTO ZIYARET VALUES (?, ?, ?)", row));
    ScreenOpener::registerScreen("TFTestZiyaret", [](TFSDM& d) {
        auto* screen = new TFTableList(d, "FTestZiyaret", "Test Ziyaretleri", "ZIYARET", "ID", false);
        screen->DBG()->setDisplayFormat("SAAT", "HH:MM");
        return screen;
    });
    // The unique_ptr frees the screen when the test ends.
    std::unique_ptr<TFStdDev> screen(
        qobject_cast<TFStdDev*>(ScreenOpener::ShowForm(dm(), "TFTestZiyaret", 0, 0, false, {})));
    ASSERT_TRUE(screen);
    const auto shown = [&screen] {
        QList<int> ids;
        for (int row = 0; row < screen->tDBG().recordCount(); ++row)
            ids.append(screen->tDBG().value(row, screen->tDBG().fieldIndex("ID")).toInt());
        return ids;
    };
    TDBGrid* grid = screen->DBG();
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, screen->tDBG().fieldIndex("SAAT"))).toString(),
              "14:30");
    grid->setFilterText("TARIH", "01.05.2024..31.05.2024");
    EXPECT_EQ(shown(), QList<int>({1, 2, 3, 4}));
    // A date range includes its last day whole, so 31.05..31.05 keeps row 2 and row 3, at 23:59.
    grid->setFilterText("TARIH", "31.05.2024..31.05.2024");
    EXPECT_EQ(shown(), QList<int>({2, 3}));
    grid->setFilterText("TARIH", "");
    // On the clock column only the time counts. 14:30 matches rows 2 and 4 on different days, and
    // 14:00..14:30 also leaves out row 3 at 14:31 and row 1 at 09:15.
    grid->setFilterText("SAAT", "14:30");
    EXPECT_EQ(shown(), QList<int>({2, 4})) << screen->tDDSetFilter().toStdString();
    grid->setFilterText("SAAT", "14:00..14:30");
    EXPECT_EQ(shown(), QList<int>({2, 4}));
}

TEST_P(TFStdDevTest, UnfilteredListsAreLimitedAndFilteredOnesAreNot) {
    ASSERT_TRUE(dm().DB().run("DELETE FROM UYE"));
    {
        // One transaction for the 5000 inserts; odd keys get TEK and even keys CIFT.
        TransactionScope scope(dm().DB());
        for (int i = 1; i <= 5000; ++i)
            dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (?, ?)", {i, i % 2 ? "TEK" : "CIFT"});
        ASSERT_TRUE(scope.commit());
    }
    TFStdDev* screen = open(0);
    // Without a filter only 1000 of the 5000 rows are fetched. A filter lifts the limit, so all
    // 2500 TEK rows come back and eTop is empty.
    EXPECT_EQ(screen->tDBG().recordCount(), 1000);
    screen->DBG()->setFilterText("ADI", "TEK");
    EXPECT_EQ(screen->tDBG().recordCount(), 2500);
    EXPECT_TRUE(screen->tDBG().eTop.isEmpty());
}

TEST_P(TFStdDevTest, SortingAHeaderOrdersOnTheServerButNeverOnALookupColumn) {
    TFStdDev* screen = open(0);
    // SOYADI is marked as not a data column, the lookup kind named in the test, so clicking its
    // header must leave the order alone.
    screen->DBG()->setDataColumn("SOYADI", false);
    const int adi = screen->tDBG().fieldIndex("ADI");
    // A first click orders by ADI on the server and a second click on the same header turns it
    // descending, which puts ŞULE first.
    Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(adi);
    EXPECT_EQ(screen->tDBG().eOrder, "ADI");
    Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(adi);
    EXPECT_EQ(screen->tDBG().eOrder, "ADI DESC");
    EXPECT_EQ(screen->tDBG().value("ADI").toString(), "ŞULE");
    Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(screen->tDBG().fieldIndex("SOYADI"));
    EXPECT_EQ(screen->tDBG().eOrder, "ADI DESC") << "a lookup column changes nothing";
}

TEST_P(TFStdDevTest, ADeniedScreenShowsTheTextAndIsFreed) {
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "RESEPSIYON";
    // With level 0 the opening is refused: the warning names the group and the screen's caption,
    // and no instance remains.
    dm().ctx().authorityLevel = 0;
    EXPECT_EQ(open(0), nullptr);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{"RESEPSIYON Kodlu Grup veya Kullanıcının Test Üyeleri Formunu Açma Yetkisi Yok"});
    EXPECT_EQ(ScreenOpener::instance("TFTestUye"), nullptr);
    dm().ctx().authorityLevel = 2;
    // The rights cache is cleared so that the new level 2 is read; the screen then allows adding
    // but not changing or deleting.
    ClearRightsCache();
    TFStdDev* screen = open(0);
    ASSERT_TRUE(screen);
    screen->show();
    EXPECT_TRUE(screen->AEkle->isEnabled());
    EXPECT_FALSE(screen->AYenile->isEnabled()) << "level 2 gives 1256789: no change";
    EXPECT_FALSE(screen->ASil->isEnabled());
}

TEST_P(TFStdDevTest, ATabFiltersOnItsValueWithoutTheDescription) {
    delete open(0);
    // Each tab line gives a value and, after a colon, a description that only labels the tab. The
    // filter must use AHMET alone.
    ASSERT_TRUE(dm().DB().run("UPDATE FORMLAR SET TABALAN = 'ADI', TABS = ? WHERE FORMADI = 'FTESTUYE'",
                              {QStringLiteral("&1 AHMET: Ahmet Bey\n&2 ŞULE")}));
    TFStdDev* screen = open(0);
    auto* tabs = screen->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    // An extra first tab, "&0 HEPSI", shows all three members again.
    EXPECT_EQ(tabs->tabText(0), "&0 HEPSI");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_TRUE(screen->tDDSetFilter().contains("'AHMET'")) << screen->tDDSetFilter().toStdString();
    EXPECT_FALSE(screen->tDDSetFilter().contains("Bey"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(screen->tDBG().recordCount(), 3);
}

TEST_P(TFStdDevTest, SelectModeReturnsTheChosenKey) {
    // The timer fires once the modal loop of ShowSelectForm is running. It picks ŞULE, the only
    // inactive member and so the only row the "AKTIF = 0" filter keeps, and selects her.
    QTimer::singleShot(0, [] {
        auto* screen = qobject_cast<TFStdDev*>(QApplication::activeModalWidget()->findChild<TFStdDev*>());
        ASSERT_NE(screen, nullptr);
        screen->tDBG().locate("ADI", "ŞULE");
        screen->Select();
    });
    const SelectResult result = ScreenOpener::ShowSelectForm(dm(), "TFTestUye", "AKTIF = 0");
    EXPECT_EQ(result.code, TFStdDev::kSelected);
    EXPECT_EQ(result.key, "2");
}

TEST_P(TFStdDevTest, ADuplicateKeyOffersTheCounterRepair) {
    TFStdDev* screen = open(0);
    // With the counter at 2, Add proposes key 2, which member 2 already holds.
    ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('UYE', 2)"));
    ASSERT_TRUE(screen->Add());
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 2);
    type(editor(screen, "ADI"), "Yeni");
    messages().answerConfirm(ConfirmResult::Yes);
    // The duplicate offers a counter repair. After the Yes the row gets 4, the next key after the
    // largest (3), and the second save succeeds.
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Sayaç Otomatik Düzeltilsin mi ?"});
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 4) << "a fresh key after the largest";
    EXPECT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE UYEID = 4 AND ADI = 'Yeni'"), 1);
}

TEST_P(TFStdDevTest, ValueListOffersTheSectionsValuesAndF3ChoosesOne) {
    ASSERT_TRUE(applyTables({"OPTIONS"}));
    // Only the two active, undeleted rows of section TDBG.SOYADI fill the box; the deleted one and
    // the TDBG.ADI row are left out.
    ASSERT_TRUE(
        dm().DBSetup().run("INSERT INTO OPTIONS (NAME, VALUE, SECTION, ACTIVE, DELETED) VALUES "
                           "('Bay', 'BAY', 'TDBG.SOYADI', 1, 0), ('Bayan', 'BAYAN', 'TDBG.SOYADI', 1, 0), "
                           "('Eski', 'ESKI', 'TDBG.SOYADI', 1, 1), ('Baska', 'X', 'TDBG.ADI', 1, 0)"));
    TFOptions::registerScreen();
    TFStdDev* screen = open(0);
    auto* box = new QComboBox(screen->cardArea());
    screen->bindValueList(box, "SOYADI");
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->toolTip(), "Kayıt seçimi için F3 e basınız");
    screen->tDBG().first();
    ASSERT_TRUE(screen->Edit());
    // F3 opens the options screen as a modal. The timer adds "Dr.", posts it and selects it, which
    // adds a third entry to the box and writes its NAME into SOYADI of the row being edited.
    QTimer::singleShot(0, [] {
        auto* options = QApplication::activeModalWidget()->findChild<TFStdDev*>();
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(options->tDBG().append());
        options->tDBG().setValue("NAME", "Dr.");
        ASSERT_TRUE(options->tDBG().post());
        options->Select();
    });
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(box, &f3);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(screen->tDBG().value("SOYADI").toString(), "Dr.") << "a new value's VALUE is its NAME";
    EXPECT_EQ(SQLLookup("SELECT SECTION FROM OPTIONS WHERE NAME = 'Dr.'", &dm().DBSetup()), "TDBG.SOYADI");
}

TEST_P(TFStdDevTest, PrintOffersTheScreensReportsAndPrintsEachSelectedRowWithTheListOnIt) {
    ReportTemplate card;
    ReportBand band;
    band.name = "Kayit";
    ReportObject name;
    name.text = "[frDB.ADI] [frDB.SOYADI]";
    name.geometry = QRectF(0, 0, 80, 8);
    band.objects = {name};
    card.bands = {band};
    // Both templates go into the folder the report chooser reads for this screen. The card
    // template prints ADI and SOYADI on one band.
    const QString folder = ReportFolders(dm()).chooserFolder("FTestUye");
    ReportTemplateFile::save(card, folder + "/Uye Kartı.fr3");
    ReportTemplateFile::save(ReportTemplate::standard(), folder + "/Liste.fr3");
    RecordingReportOutput output;
    // A user who may also manage the templates gets their commands too.
    dm().ctx().authorityLevel = 7;

    TFStdDev* screen = open(0);
    // All three members are selected, so the chosen report prints once for each of them.
    screen->DBG()->selectAllRows();
    QStringList offered;
    // The chooser lists the files in name order. Printing the card template gives one print per
    // selected member; the chooser is then closed.
    whenModalAppears(*screen, [&](QDialog& dialog) {
        auto* chooser = qobject_cast<TFRaporSec*>(&dialog);
        ASSERT_TRUE(chooser);
        for (int i = 0; i < chooser->fileList()->count(); ++i)
            offered.append(chooser->fileList()->item(i)->text());
        chooser->fileList()->setCurrentRow(int(offered.indexOf("Uye Kartı.fr3")));
        save(chooser, "TFRaporSec.png");
        chooser->printReport();
        dialog.reject();
    });
    screen->AYazdir->trigger();
    EXPECT_EQ(offered, QStringList({"Liste.fr3", "Uye Kartı.fr3"}));
    EXPECT_EQ(output.prints, QStringList({"AHMET YILMAZ", "ŞULE KAYA", "O'NEIL SMITH"}));
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 3) << "the list stays on the last row printed";
}

} // namespace

// Instantiates the TEST_P cases above for both engines; without it gtest would run none of them.
MIRAVA_ON_BOTH_ENGINES(TFStdDevTest);
