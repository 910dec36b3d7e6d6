/*
 * Checks the monthly run dialog TFDonemIslem against one active USD contract, with the currency
 * database objects installed first. The first btnOdeme run has no USD rate: it must fail with one
 * error, leave the dialog open and write nothing. Once a rate exists, the btnOdeme and btnTahakkuk
 * runs each add one UYEISLEM row and report the month.
 */
#include "currency/CurrencyDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "members/TFDonemIslem.h"
#include "support/DbTest.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

using namespace mirava;
using namespace mirava::test;

namespace {

class MonthlyRunDialogTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"KRUYEUYELIK", "KRUYELIK_DONDURMA", "UYEISLEM", "DOVIZISL", "SAYACLAR"}));
        DbObjectInstaller installer(dm());
        CurrencyDbObjects::install(installer);
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, UTIPID, SOZLESMENO, SOZLESMETARIHI, "
                          "BTARIH, STARIH, TUTAR, TAKSIT, ODEME_GUNU, DOVIZ, KUR, AKTIF) VALUES "
                          "(1, 5, 1, '10001', ?, ?, ?, 1200, 12, 5, 'USD', 30, 1)",
                          {QDate(2026, 1, 5), QDate(2026, 1, 5), QDate(2026, 12, 4)}));
    }
};

TEST_P(MonthlyRunDialogTest, TheChosenMonthIsRunAndARefusalLeavesTheDialogOpen) {
    TFDonemIslem dialog(dm());
    // A day in the month picks that month: 14 March 2026 shows Mart and 2026.
    dialog.setPeriodStart(QDate(2026, 3, 14));
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbAy")->currentText(), "Mart");
    EXPECT_EQ(dialog.findChild<QSpinBox*>("edYil")->value(), 2026);
    dialog.show();
    dialog.findChild<QPushButton*>("btnOdeme")->click();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"USD para birimi için kur bilgisi yok"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM"), 0);

    ASSERT_TRUE(
        dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR3) VALUES (?, 'USD', 35)", {QDate(2026, 3, 1)}));
    dialog.findChild<QPushButton*>("btnOdeme")->click();
    dialog.findChild<QPushButton*>("btnTahakkuk")->click();
    // The status shows the last run, while each run adds its own info message in order.
    EXPECT_EQ(dialog.statusText(), "2026-3 Tahakkuklar oluşturuldu");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              (QStringList{"2026-3 Tahsilatlar oluşturuldu", "2026-3 Tahakkuklar oluşturuldu"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Ödeme' AND KUR = 35"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEISLEM WHERE ISLEM = 'Gelir'"), 1);
}

MIRAVA_ON_BOTH_ENGINES(MonthlyRunDialogTest);

} // namespace
