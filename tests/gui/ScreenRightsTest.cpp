/*
 * Checks that each way of asking a screen to add, change, view, open, delete or print only has an
 * effect when the user's group holds the matching flag on the screen's caption in USERD. SetUp
 * creates the tables, registers four small screens with ScreenOpener and logs in as a user of
 * group G. Each case then resets the members and notes, writes one USERD row through grant, opens
 * the screen in the case's mode and runs its path. The result is compared with whether the right
 * was present and the path is meant to honour it. A second test checks which screen menu items
 * stay enabled under menu rights.
 */
#include "data/SchemaRepair.h"
#include "data/TDDSetModel.h"
#include "screens/FieldBinder.h"
#include "screens/ListTools.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "screens/TFSimple.h"
#include "screens/TFStdDev.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"
#include "users/Rights.h"

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

// A member list with a card.
class TFHakKart : public TFStdDev {
public:
    // The caption given here is the value captionOf returns for the class and the one grant writes
    // into USERD's FORM column, so the two must stay equal; TFHakSatir passes its own name and
    // caption through these parameters.
    explicit TFHakKart(TFSDM& dm, const QString& formName = "FHakKart", const QString& caption = "Hak Kartı")
        : TFStdDev(dm, formName, caption) {
        tDBG().eTableName = "UYE";
        tDBG().eOrder = "UYEID";
        // The card holds a single editor bound to ADI; typeInto finds it by the object name edADI,
        // so renaming it breaks every card path.
        auto* form = new QFormLayout(cardArea());
        auto* name = new QLineEdit(cardArea());
        name->setObjectName("edADI");
        form->addRow("Adı", name);
        binder().bind(name, "ADI", "Adı");
    }
};

// The same list edited in the grid, without a card.
class TFHakListe : public TFStdDev {
public:
    explicit TFHakListe(TFSDM& dm) : TFStdDev(dm, "FHakListe", "Hak Listesi") {
        tDBG().eTableName = "UYE";
        tDBG().eOrder = "UYEID";
    }
};

// A card with record lines: the notes of the member.
class TFHakSatir : public TFHakKart {
public:
    // m_notes reads the member's notes through UYEID against the main dataset, and the record-line
    // grid is made editable so that cell changes and deletes in it can be tried.
    explicit TFHakSatir(TFSDM& dm) : TFHakKart(dm, "FHakSatir", "Hak Satırları"), m_notes(dm.DB()) {
        m_notes.eTableName = "UYENOT";
        m_notes.eOrder = "NOTID";
        m_notes.eMasterDetayFilter = "UYEID=UYEID";
        m_notes.setMasterDataSet(&tDBG());
        setRecordLines(&m_notes);
        RDBD()->setEditable(true);
    }

private:
    // setRecordLines receives this member's address, so the dataset must live exactly as long as
    // the screen.
    TDDSet m_notes;
};

// Unlike the other three screens this one is a TFSimple, not a TFStdDev, so the main loop gets no
// screen object for it and its case opens it modally through ScreenOpener::ShowModalForm.
class TFHakDialog : public TFSimple {
public:
    explicit TFHakDialog(TFSDM& dm) : TFSimple(dm, "Hak Penceresi") {}
};

// One row of the rights table: the screen class to open, a label for the trace, and the path to
// run. Mode 0 opens the list and moves to the first row. Mode 1 opens member 1 through the filter
// "UYEID = 1". Mode -1 may leave no screen, so its path must accept null.
struct RightsCase {
    const char* screen;
    const char* path;
    QStringList base;                   // rights every run has
    QString right;                      // the right of the operation, present or absent
    bool withRight;                     // whether the operation happens when the right is present
    int mode;                           // how the screen is opened
    std::function<bool(TFStdDev*)> act; // runs the path; true when the operation happened
};

class ScreenRightsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base fixture skipped or failed there is no usable database, so nothing below
        // may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR", "USERD"}));
        SchemaRepair repair(dm().DB());
        ASSERT_TRUE(repair.createTableIfMissing({"UYE", {Int("UYEID"), Txt("ADI", 30)}}));
        ASSERT_TRUE(
            repair.createTableIfMissing({"UYENOT", {Int("NOTID"), Int("UYEID"), Txt("ACIKLAMA", 30)}}));
        ScreenOpener::registerScreen("TFHakKart", [](TFSDM& d) { return new TFHakKart(d); });
        ScreenOpener::registerScreen("TFHakListe", [](TFSDM& d) { return new TFHakListe(d); });
        ScreenOpener::registerScreen("TFHakSatir", [](TFSDM& d) { return new TFHakSatir(d); });
        ScreenOpener::registerScreen("TFHakDialog", [](TFSDM& d) { return new TFHakDialog(d); });
        // grant writes its row under KODU 'G', so the user's group must be G for that row to
        // apply.
        dm().ctx().User = "AYSE";
        dm().ctx().UserG = "G";
        dm().ctx().authorityLevel = 7;
    }
    void TearDown() override {
        // Screens still registered as open under these names are freed here; deleting a null
        // pointer does nothing.
        for (const char* name : {"TFHakKart", "TFHakListe", "TFHakSatir"})
            delete ScreenOpener::instance(name);
        DbTest::TearDown();
    }

    // Every check relies on this data: typing "X" after "AHMET" gives 'AHMETX', deleting member 1
    // empties UYEID = 1, and removing the single note empties UYENOT.
    void reset() {
        ASSERT_TRUE(dm().DB().run("DELETE FROM UYE"));
        ASSERT_TRUE(dm().DB().run("DELETE FROM UYENOT"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (1, 'AHMET'), (2, 'ŞULE')"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYENOT VALUES (1, 1, 'not')"));
    }
    // The group holds exactly these flags on the caption.
    void grant(const QString& caption, const QStringList& flags) {
        // USERD is emptied first, so exactly one row is in force. For flags {"LISTE", "SEC"} the
        // statement becomes INSERT INTO USERD (KODU, FORM, LISTE, SEC) VALUES (?, ?, ?, ?), bound
        // to G, the caption, 1, 1. Flag names go into the SQL text as column names; only the
        // values are bound.
        ASSERT_TRUE(dm().DB().run("DELETE FROM USERD"));
        QString columns = "KODU, FORM", marks = "?, ?";
        QVariantList values{QStringLiteral("G"), caption};
        for (const QString& flag : flags) {
            columns += ", " + flag;
            marks += ", ?";
            values << 1;
        }
        ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (" + columns + ") VALUES (" + marks + ")", values));
        // The cache is cleared so that the next rights lookup reads the row just written.
        ClearRightsCache();
    }

    // Must match the captions the screen constructors pass; any other name, including TFHakKart,
    // falls through to the card's caption.
    static QString captionOf(const QString& className) {
        if (className == "TFHakListe")
            return "Hak Listesi";
        if (className == "TFHakSatir")
            return "Hak Satırları";
        if (className == "TFHakDialog")
            return "Hak Penceresi";
        return "Hak Kartı";
    }
};

// Keys as a person types them: an editor that takes no input ignores them.
void typeInto(TFStdDev* screen, const QString& text) {
    auto* editor = screen->findChild<QLineEdit*>("edADI");
    ASSERT_NE(editor, nullptr);
    for (const QChar c : text) {
        // Every event carries the same key code, and only its text holds the character. A
        // read-only editor therefore ignores these events, which is how the view case proves
        // nothing was typed.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &key);
    }
}

void pressEnterOnLastColumn(TFStdDev* screen) {
    QTableView* view = screen->DBG()->view();
    // Selects the last column of row 0 before Return, because the cases expect Enter there to add
    // a new row when the right is held.
    view->setCurrentIndex(view->model()->index(0, view->model()->columnCount() - 1));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
}

bool setCell(TDBGrid* grid, int row, const QString& field, const QVariant& value) {
    // The model column is taken from the dataset's field index for the name, and the result is
    // whatever setData reports.
    const int column = grid->dataset()->fieldIndex(field);
    return grid->model()->setData(grid->model()->index(row, column), value);
}

TEST_P(ScreenRightsTest, NothingIsWrittenWithoutTheRightWhicheverWayItIsAsked) {
    // Most cases start from LISTE and SEC, so the only difference between the two runs of a case
    // is the case's own right.
    const QStringList open = {"LISTE", "SEC"};
    auto rows = [this](const QString& sql) { return count(sql); };
    // True only when exactly one row named YENI exists after the path runs.
    const auto added = [rows] { return rows("SELECT COUNT(*) FROM UYE WHERE ADI = 'YENI'") == 1; };
    const auto deleted = [rows] { return rows("SELECT COUNT(*) FROM UYE WHERE UYEID = 1") == 0; };
    const RightsCase cases[] = {
        // Add.
        {"TFHakKart", "toolbar", open, "EKLE", true, 0,
         [&](TFStdDev* s) {
             s->AEkle->trigger();
             typeInto(s, "YENI");
             s->AKaydet->trigger();
             return added();
         }},
        {"TFHakKart", "Enter on the last column", open, "EKLE", true, 0,
         [&](TFStdDev* s) {
             pressEnterOnLastColumn(s);
             typeInto(s, "YENI");
             s->Save();
             return added();
         }},
        {"TFHakListe", "Enter on the last column", open, "EKLE", true, 0,
         [&](TFStdDev* s) {
             pressEnterOnLastColumn(s);
             setCell(s->DBG(), s->tDBG().recNo(), "ADI", "YENI");
             s->AKaydet->trigger();
             return added();
         }},
        {"TFHakKart", "called", open, "EKLE", true, 0,
         [&](TFStdDev* s) {
             s->Add();
             typeInto(s, "YENI");
             s->Save();
             return added();
         }},
        {"TFHakKart", "new-record mode", open, "EKLE", true, -1,
         [&](TFStdDev* s) {
             // In new-record mode the screen may not open without the right, so there may be
             // nothing to type into; the outcome then rests only on the table.
             if (s) {
                 typeInto(s, "YENI");
                 s->Save();
             }
             return added();
         }},
        // Change.
        {"TFHakKart", "toolbar", open, "YENILE", true, 0,
         [&](TFStdDev* s) {
             s->AYenile->trigger();
             typeInto(s, "X");
             s->AKaydet->trigger();
             return rows("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMETX'") == 1;
         }},
        {"TFHakKart", "double click", open, "YENILE", true, 0,
         [&](TFStdDev* s) {
             QTableView* view = s->DBG()->view();
             // Emits the view's doubleClicked signal for row 0, column 1 directly, standing in for
             // a mouse double click on a cell.
             Q_EMIT view->doubleClicked(view->model()->index(0, 1));
             typeInto(s, "X");
             s->AKaydet->trigger();
             s->Save();
             return rows("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMETX'") == 1;
         }},
        {"TFHakKart", "card mode", open, "YENILE", true, 1,
         [&](TFStdDev* s) {
             typeInto(s, "X");
             s->Save();
             return rows("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMETX'") == 1;
         }},
        {"TFHakListe", "grid cell", open, "YENILE", true, 0,
         [&](TFStdDev* s) {
             setCell(s->DBG(), 0, "ADI", "DEGISTI");
             s->AKaydet->trigger();
             return rows("SELECT COUNT(*) FROM UYE WHERE ADI = 'DEGISTI'") == 1;
         }},
        {"TFHakSatir", "record-line cell", open, "YENILE", true, 1,
         [&](TFStdDev* s) {
             setCell(s->RDBD(), 0, "ACIKLAMA", "DEGISTI");
             s->Save();
             return rows("SELECT COUNT(*) FROM UYENOT WHERE ACIKLAMA = 'DEGISTI'") == 1;
         }},
        // View: the card shows the row and takes nothing typed, whatever the rights.
        {"TFHakKart", "view", open, "YENILE", false, 0,
         [&](TFStdDev* s) {
             s->AGor->trigger();
             typeInto(s, "X");
             s->AKaydet->trigger();
             s->Save();
             return rows("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMETX'") == 1;
         }},
        {"TFHakKart", "open the list", {}, "LISTE", true, 0, [](TFStdDev* s) { return s != nullptr; }},
        {"TFHakDialog",
         "open the dialog",
         {},
         "LISTE",
         true,
         0,
         [&](TFStdDev*) {
             // owner only scopes the modal hook; the handler rejects the dialog so ShowModalForm
             // returns and the flag can be read.
             QObject owner;
             bool shown = false;
             whenModalAppears(owner, [&](QDialog& dialog) {
                 shown = true;
                 dialog.reject();
             });
             ScreenOpener::ShowModalForm(dm(), "TFHakDialog");
             return shown;
         }},
        // Delete.
        {"TFHakKart", "toolbar", open, "SIL", true, 0,
         [&](TFStdDev* s) {
             // The confirmation is answered Yes in advance, so the delete is not stopped by the
             // question itself.
             messages().answerConfirm(ConfirmResult::Yes);
             s->ASil->trigger();
             return deleted();
         }},
        {"TFHakKart", "called", open, "SIL", true, 0,
         [&](TFStdDev* s) {
             messages().answerConfirm(ConfirmResult::Yes);
             s->Delete();
             return deleted();
         }},
        {"TFHakSatir", "record line", open, "YENILE", true, 1,
         [&](TFStdDev* s) {
             s->RDBD()->selectRow(0);
             s->ASil->trigger();
             return rows("SELECT COUNT(*) FROM UYENOT") == 0;
         }},
        // Print: the preview of "&Gönder".
        {"TFHakKart", "send", open, "RAPOR", true, 0,
         [&](TFStdDev* s) {
             bool shown = false;
             // The preview opens modally from the list tools' action, so the hook on the screen
             // notes it and rejects it.
             whenModalAppears(*s, [&](QDialog& preview) {
                 shown = true;
                 preview.reject();
             });
             s->listTools().AListele()->trigger();
             return shown;
         }},
    };
    for (const RightsCase& c : cases) {
        // Each case runs twice: once with its right added to the base flags and once without it.
        for (const bool present : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.screen << " / " << c.path << " / " << c.right.toStdString()
                                              << (present ? " present" : " absent"));
            reset();
            QStringList flags = c.base;
            if (present)
                flags.append(c.right);
            grant(captionOf(c.screen), flags);
            // The dialog case gets a null screen because its path opens the dialog itself; mode 1
            // narrows the screen to member 1.
            QPointer<TFStdDev> screen =
                c.screen == QLatin1String("TFHakDialog")
                    ? nullptr
                    : qobject_cast<TFStdDev*>(ScreenOpener::ShowForm(dm(), c.screen, c.mode, 0, false,
                                                                     c.mode == 1 ? "UYEID = 1" : QString()));
            // In list mode the cursor is moved to the first row, so the toolbar paths act on
            // member 1.
            if (screen && c.mode == 0)
                screen->tDBG().first();
            // The operation must happen only when the right was present and the path honours it;
            // every other pairing expects false.
            EXPECT_EQ(c.act(screen), present && c.withRight);
            // QPointer yields null if the screen has already been destroyed, and deleting null
            // does nothing.
            delete screen.data();
            // Prepared answers are dropped so that a Yes set for one run cannot answer a question
            // in the next.
            messages().forgetAnswers();
        }
    }
}

TEST_P(ScreenRightsTest, TheScreensMenuItemsFollowTheMenuRights) {
    // Menu rights are stored under the caption with " Menu" appended; with these three flags,
    // exactly items 1, 4, 9 and 10 of the ten added must be enabled.
    grant("Hak Kartı Menu", {"LISTE", "SIL", "DETAY"});
    auto* screen = new TFHakKart(dm());
    for (int i = 1; i <= 10; ++i)
        screen->screenMenu()->addAction(QString::number(i));
    screen->show();
    QStringList enabled;
    for (QAction* item : screen->screenMenu()->actions()) {
        if (item->isEnabled())
            enabled.append(item->text());
    }
    EXPECT_EQ(enabled, (QStringList{"1", "4", "9", "10"}));
    delete screen;
}

} // namespace

// A TEST_P fixture only runs once it is instantiated, and this macro instantiates it for this
// fixture.
MIRAVA_ON_BOTH_ENGINES(ScreenRightsTest);
