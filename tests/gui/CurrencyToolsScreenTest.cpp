/*
 * Drives the two currency helper screens, the cross-rate table and the old-to-new lira converter,
 * against a test database on both engines. SetUp builds the currency tables, seeds four currencies
 * and today's rates for USD and EURO, and registers the screens so menus and openers can create
 * them. The agenda opener and the converter block in their own modal event loop. whileModal queues
 * its checks to run inside that loop, then rejects every visible dialog so the blocking call can
 * return. After each main scenario a screenshot is written to the configured screenshot directory.
 */
#include "currency/CurrencyDbObjects.h"
#include "currency/CurrencyScreens.h"
#include "currency/TFCaprazKur.h"
#include "currency/TFYTLCevir.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/ParamStore.h"
#include "screens/ScreenOpener.h"
#include "screens/TFStdDev.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

class CurrencyToolsScreenTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // ASSERT returns from SetUp at the first failure, and gtest then skips the test body, so
        // no test runs on a half-built schema.
        ASSERT_TRUE(applyTables({"DOVIZ", "DOVIZISL", "FORMLAR", "FORMDETAY", "SAYACLAR", "USERD"}));
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO DOVIZ (KODU, ADI) VALUES ('TL', 'TURK LIRASI'), "
                          "('USD', 'AMERIKAN DOLARI'), ('EURO', 'EURO'), ('GBP', 'INGILIZ STERLINI')"));
        const QDate today = QDate::currentDate();
        // Only USD and EURO get a rate for today, so GBP shows empty cells in the cross table.
        // KUR3 carries extra decimals that the table rounds to two places: 34.256 shows as 34,26.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR3) VALUES (?, 'USD', 34, 34.256), "
                          "(?, 'EURO', 36, 36.1234)",
                          {today, today}));
        CurrencyScreens::registerScreens();
    }

    // Runs `look` on the modal screen that `open` shows, then closes it, as the desk would.
    static void whileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& look) {
        bool seen = false;
        // Queued with zero delay before open() is called, so it fires inside the modal's nested
        // event loop; open() blocks until a dialog closes, so a check placed after it could not
        // see the screen.
        QTimer::singleShot(0, [&] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                seen = true;
                look(*shown);
            }
            // Every visible dialog is rejected, not only the active one, so open() returns even
            // when look stopped early on a failed assertion.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                    dialog->reject();
        });
        open();
        // seen stays false when open() returned without any modal widget having been shown.
        EXPECT_TRUE(seen) << "no modal screen opened";
    }
    static void press(QWidget* target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    static QString cell(QTableWidget* table, int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    void save(QWidget* screen, const QString& name) {
        // Pending layout and paint events are flushed first, so the grab shows the filled-in
        // screen.
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    // The converter keeps its working rows in DOVIZISL under code XXX; this counts them.
    int workingRows() { return count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX'"); }
};

TEST_P(CurrencyToolsScreenTest, CrossRatesShowTheAmountInEveryCurrencyTheTurkishWay) {
    TFCaprazKur screen(dm());
    // 1250.5 is shown with a dot for thousands and a comma for decimals.
    screen.start("USD", 1250.5);
    auto* amount = screen.findChild<QLineEdit*>("edTutar");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->text(), "1.250,50");
    EXPECT_EQ(screen.findChild<QComboBox*>("cbDoviz")->currentText(), "USD - AMERIKAN DOLARI");
    EXPECT_EQ(screen.findChild<QDateEdit*>("edTarih")->date(), QDate::currentDate());
    screen.show();
    screen.findChild<QPushButton*>("btnHesapla")->click();
    auto* table = screen.findChild<QTableWidget*>("grdKurlar");
    ASSERT_EQ(table->rowCount(), 4);
    // Rows come in code order. The TL amount is 1250.5 × 34.256 = 42837.128, shown as 42.837,13.
    // The EURO amount divides that by 36.1234, giving about 1185.855, shown as 1.185,86. So the
    // full KUR3 rates are used, not the rounded rates the table shows.
    const QStringList expected[] = {
        {"EURO", "EURO", "36,12", "1.185,86"},
        {"GBP", "INGILIZ STERLINI", "", ""},
        {"TL", "TURK LIRASI", "1,00", "42.837,13"},
        {"USD", "AMERIKAN DOLARI", "34,26", "1.250,50"},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cell(table, row, column), expected[row][column]) << row << "," << column;
    save(&screen, "TFCaprazKur.png");

    amount->setText("");
    screen.findChild<QPushButton*>("btnHesapla")->click();
    EXPECT_EQ(cell(table, 3, 3), "0,00") << "an empty amount counts as 0";
    // A non-numeric amount is refused with a warning, and the table keeps its last result.
    amount->setText("on iki");
    EXPECT_FALSE(screen.calculate());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), QStringList{"Tutar bir sayı olmalıdır."});
    EXPECT_EQ(cell(table, 3, 3), "0,00");
}

TEST_P(CurrencyToolsScreenTest, TheAgendaOpensCrossRatesOnAGivenCurrencyAndAmount) {
    // The static open() shows the screen modally, so its contents can only be checked from within
    // whileModal.
    whileModal([this] { TFCaprazKur::open(dm(), "TL", 0); },
               [](QWidget& shown) {
                   ASSERT_TRUE(qobject_cast<TFCaprazKur*>(&shown));
                   EXPECT_EQ(shown.windowTitle(), "Çapraz Kur");
                   EXPECT_EQ(shown.findChild<QComboBox*>("cbDoviz")->currentData().toString(), "TL");
                   EXPECT_EQ(shown.findChild<QLineEdit*>("edTutar")->text(), "0,00");
               });
}

TEST_P(CurrencyToolsScreenTest, ConverterFromTheToolsMenuConvertsTheFieldLastTypedIn) {
    // A leftover working row is planted so the test can see that opening the converter clears it.
    ASSERT_TRUE(dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1) VALUES ('1999-01-01', 'XXX', 5)"));
    TFStdDev list(dm(), "FTestDoviz", "Döviz Deneme");
    list.tDBG().eTableName = "DOVIZ";
    QAction* item = nullptr;
    // The converter is reached through the list screen's tools menu, matched by the action's
    // caption.
    for (QAction* action : list.findChild<QToolButton*>("tools")->menu()->actions())
        if (action->text() == "TL-YTL Dönüsüm")
            item = action;
    ASSERT_TRUE(item);
    whileModal([item] { item->trigger(); },
               [this](QWidget& shown) {
                   auto* screen = qobject_cast<TFYTLCevir*>(&shown);
                   ASSERT_TRUE(screen);
                   EXPECT_EQ(screen->windowTitle(), "TL-YTL Dönüsüm");
                   EXPECT_EQ(workingRows(), 0) << "opening clears the working rows";
                   auto* oldLira = screen->findChild<QLineEdit*>("edTL");
                   auto* newLira = screen->findChild<QLineEdit*>("edYTL");
                   // Enter in the old-lira field converts 1234567 to 1.234567, shown as 1,23,
                   // keeps the screen open, and records both values in one working row.
                   oldLira->setText("1234567");
                   press(oldLira, Qt::Key_Return);
                   EXPECT_EQ(newLira->text(), "1,23");
                   EXPECT_TRUE(screen->isVisible()) << "Enter converts and does not close";
                   EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX' AND KUR1 = 1234567 AND "
                                   "KUR2 = 1.23"),
                             1);

                   // The button converts the field the desk was in last.
                   newLira->setText("2,5");
                   // A synthetic focus-in marks the new-lira field as the one used last, so the
                   // button converts from it: 2,5 becomes 2500000.
                   QFocusEvent focusIn(QEvent::FocusIn);
                   QApplication::sendEvent(newLira, &focusIn);
                   screen->findChild<QPushButton*>("btnCevir")->click();
                   EXPECT_EQ(oldLira->text(), "2500000");
                   // The second conversion still leaves a single working row.
                   EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZISL WHERE KODU = 'XXX'"), 1);
                   save(screen, "TFYTLCevir.png");
               });
    EXPECT_EQ(workingRows(), 0) << "closing clears the working rows";
}

MIRAVA_ON_BOTH_ENGINES(CurrencyToolsScreenTest);

} // namespace
