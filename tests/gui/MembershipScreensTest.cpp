/*
 * Drives the membership definition screens through ScreenOpener and checks the rows they write
 * with SQL counts. SetUp creates the tables, the spa type through MemberCardStore and one ordinary
 * type, and registers the screens. TearDown deletes each screen ScreenOpener holds under the
 * tested names before the base tear-down. Price lines are entered through the grid cells' own
 * editors, so the delegates are exercised, not just the dataset. Errors shown to the user are read
 * from the scripted message service and must stay empty on the good paths.
 */
#include "data/TDDSet.h"
#include "members/MemberCardStore.h"
#include "members/MemberScreens.h"
#include "members/MembershipTypeRules.h"
#include "members/TFUyelikTip.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace mirava;
using namespace mirava::test;

namespace {

class MembershipScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYELIKTIP", "KRUYEGIRIS_IZIN", "KRUTIP_FIYAT", "UYETAKSIT", "KRUYEINDIRIM",
                                 "DOVIZ", "SAYACLAR", "FORMLAR", "FORMDETAY", "USERD", "LOG", "CONFIG"}));
        // The spa type exists here too, yet only one listed type is expected later, so the
        // screen's hiding of it is under test.
        MemberCardStore(dm()).ensureSpaType();
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYELIKTIP (UYELIKTIPI, ACIKLAMA, SURESI, SURETURU) VALUES "
                                  "('Günlük Giriş', '', 1, 1)"));
        MemberScreens::registerScreens();
    }
    void TearDown() override {
        // Runs before DbTest::TearDown, while the database the screens were opened on still
        // exists.
        for (const char* name : {"TFUyelikTip", "TFUyeTaksit", "TFUyeIndirim"})
            delete ScreenOpener::instance(name);
        DbTest::TearDown();
    }
    template <typename Screen = TFStdDev> Screen* open(const QString& className) {
        // The cast gives null for a screen of another class. Events are processed so any work the
        // screen queued while opening has run before the test reads it.
        auto* screen = qobject_cast<Screen*>(ScreenOpener::ShowForm(dm(), className, 0));
        if (screen)
            QApplication::processEvents();
        return screen;
    }
    template <typename W> W* child(QWidget* screen, const QString& name) {
        // A missing child is a non-fatal failure naming the widget, and the null still goes back
        // to the caller.
        auto* found = screen->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Types a date into a price line's cell through the cell's own editor, as the desk does.
    void typeDate(TDBGrid* grid, int row, const QString& field, const QDate& date) {
        const QModelIndex cell = grid->view()->model()->index(row, grid->dataset()->fieldIndex(field));
        // edit() opens the delegate's editor on the current cell, and indexWidget returns that
        // open editor.
        grid->view()->setCurrentIndex(cell);
        grid->view()->edit(cell);
        auto* editor = qobject_cast<QDateEdit*>(grid->view()->indexWidget(cell));
        // An ASSERT inside a helper returns only from the helper, and the calling test goes on.
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->setDate(date);
        grid->commitEdit();
    }
    void chooseCurrency(TDBGrid* grid, int row, const QString& code) {
        const QModelIndex cell = grid->view()->model()->index(row, grid->dataset()->fieldIndex("DOVIZ"));
        grid->view()->setCurrentIndex(cell);
        grid->view()->edit(cell);
        auto* editor = qobject_cast<QComboBox*>(grid->view()->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        // The code must be among the editor's items before it is selected.
        ASSERT_GE(editor->findText(code), 0) << "the currency list is offered";
        editor->setCurrentIndex(editor->findText(code));
        grid->commitEdit();
    }
    void addPriceLine(TFUyelikTip* screen, const QDate& start, const QDate& end, double amount,
                      const QString& currency) {
        // Adding a line must move the screen to its TSR page. The new line is the prices dataset's
        // current record, whose number picks the grid row.
        ASSERT_TRUE(screen->Add());
        ASSERT_EQ(screen->currentPage(), TFStdDev::TSR) << "a line is added on the card";
        const int row = screen->prices().recNo();
        typeDate(screen->RDBD(), row, "BASLAMA_TARIHI", start);
        typeDate(screen->RDBD(), row, "BITIS_TARIHI", end);
        // The amount is set on the dataset directly; only the dates and the currency go through
        // editors.
        screen->prices().setValue("TUTAR", amount);
        chooseCurrency(screen->RDBD(), row, currency);
    }
    QStringList errors() { return messages().texts(ScriptedMessageService::Error); }
};

TEST_P(MembershipScreensTest, ATypeIsAddedWithItsDatedPricesOnItsCard) {
    auto* screen = open<TFUyelikTip>("TFUyelikTip");
    ASSERT_TRUE(screen);
    screen->resize(900, 620);
    EXPECT_EQ(screen->caption(), "Üyelik Tip Tanımları");
    EXPECT_EQ(screen->tDBG().recordCount(), 1) << "the spa customers' type is not listed";

    ASSERT_TRUE(screen->Add());
    auto* unit = child<QComboBox>(screen, "edSURETURU");
    EXPECT_EQ(unit->currentText(), "Ay") << "a new type counts months";
    auto* name = child<QLineEdit>(screen, "edUYELIKTIPI");
    name->setText("Yıllık Fitness");
    // setText does not emit textEdited, which Qt sends only for user edits, so it is emitted here
    // as typing would.
    Q_EMIT name->textEdited(name->text());
    child<QSpinBox>(screen, "edSURESI")->setValue(12);
    child<QSpinBox>(screen, "edGIRISSAYISI")->setValue(20);
    child<QSpinBox>(screen, "edTAKSITSAYISI")->setValue(6);
    auto* currency = child<QComboBox>(screen, "edDOVIZ");
    currency->setCurrentIndex(currency->findText("TL"));
    child<QCheckBox>(screen, "edDOUBLE")->setChecked(true);

    addPriceLine(screen, QDate(2025, 1, 1), QDate(2025, 12, 31), 24000, "TL");
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    ASSERT_EQ(screen->currentPage(), TFStdDev::TSR)
        << "saving the new type for its first line stays on the card";
    addPriceLine(screen, QDate(2026, 1, 1), QDate(2026, 12, 31), 750, "EURO");
    ASSERT_EQ(screen->prices().recordCount(), 2);
    // The type has an id once saving it for its first price line has stored it.
    const int type = screen->tDBG().value("UTIPID").toInt();
    ASSERT_GT(type, 0);
    EXPECT_EQ(child<QLabel>(screen, "lbGirisIzinleri")->text(), "Her gün, her saat")
        << "a type without windows";
    screen->show();
    QApplication::processEvents();
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/TFUyelikTip.png"));

    // Price lines typed since the type was stored keep the save action enabled.
    ASSERT_TRUE(screen->AKaydet->isEnabled()) << "the lines typed since the type was saved are to be saved";
    screen->AKaydet->trigger();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    // The unit chosen as 'Ay' is saved as SURETURU 30. DOUBLE is quoted through the dialect
    // because it is a reserved SQL word.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYELIKTIP WHERE UYELIKTIPI = 'Yıllık Fitness' AND SURESI = 12 AND "
                    "SURETURU = 30 AND GIRISSAYISI = 20 AND TAKSITSAYISI = 6 AND DOVIZ = 'TL' AND " +
                    dm().DB().dialect().quoteIdentifier("DOUBLE") + " = 1"),
              1);
    const QString prices = "SELECT COUNT(*) FROM KRUTIP_FIYAT WHERE UTIPID = " + QString::number(type);
    EXPECT_EQ(count(prices), 2);
    // The first line's dates were kept in order, start before end.
    EXPECT_EQ(count(prices + " AND TUTAR = 24000 AND DOVIZ = 'TL' AND BASLAMA_TARIHI < BITIS_TARIHI"), 1);
    EXPECT_EQ(count(prices + " AND TUTAR = 750 AND DOVIZ = 'EURO'"), 1);

    // A price whose end comes before its start is not saved, and the desk is told why.
    ASSERT_TRUE(screen->Edit());
    addPriceLine(screen, QDate(2027, 12, 31), QDate(2027, 1, 1), 900, "TL");
    screen->AKaydet->trigger();
    EXPECT_EQ(errors(), QStringList{MembershipTypeRules::reversedIntervalMessage()});
    EXPECT_EQ(count(prices), 2);
}

TEST_P(MembershipScreensTest, InstalmentPlansAndDiscountReasonsAreEditedInTheirLists) {
    const struct {
        const char* className;
        const char* caption;
        const char* field;
        QVariant value;
        const char* check;
    } screens[] = {
        {"TFUyeTaksit", "Taksit Tanımları", "TAKSITSAYI", 3,
         "SELECT COUNT(*) FROM UYETAKSIT WHERE TAKSITID > 0 AND TAKSITSAYI = 3 AND ACIKLAMA = 'Yeni'"},
        {"TFUyeIndirim", "Üye İndirim Sebepleri", "INDORAN", 12.5,
         "SELECT COUNT(*) FROM KRUYEINDIRIM WHERE INDORAN = 12.5 AND ACIKLAMA = 'Yeni'"},
    };
    // Each list screen gets one new row with a description and its own field, saved by its save
    // action and found by its check query.
    for (const auto& s : screens) {
        SCOPED_TRACE(s.className);
        TFStdDev* screen = open(s.className);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->caption(), s.caption);
        ASSERT_TRUE(screen->Add());
        screen->tDBG().setValue("ACIKLAMA", "Yeni");
        screen->tDBG().setValue(s.field, s.value);
        screen->AKaydet->trigger();
        EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
        EXPECT_EQ(count(s.check), 1);
    }
}

MIRAVA_ON_BOTH_ENGINES(MembershipScreensTest);

} // namespace
