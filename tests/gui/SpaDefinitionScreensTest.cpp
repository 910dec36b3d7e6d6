/*
 * Checks the spa definition screens on seeded data. The services screen must show lookup names,
 * refuse package content for a non-package and store the choice from the content picker. New rows
 * must take their defaults, and the POS stock lookup must report a missing hotel without locking
 * the screen. The TFEsleme link editor must build links from the unlinked rows, remove them again
 * and write each tick at once. SetUp seeds days, one group and four KRHIZMET rows, then registers
 * the screens; shoot saves screenshots of the finished screens.
 */
#include "data/QueryResult.h"
#include "screens/ScreenOpener.h"
#include "spa/PackageContent.h"
#include "spa/PosStockLookup.h"
#include "spa/SpaDefinitionScreen.h"
#include "spa/TFEsleme.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

class SpaDefinitionScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"KRHIZMET",  "KRHIZMETGRUP", "KRGUN",     "KRGOREVLI",     "KRGMEKAN",
                                 "KRMEKAN",   "KRALET",       "KRSATAN",   "KRMEKANHIZMET", "KRHIZMETOFF",
                                 "KRGRVLOFF", "KRMEKANOFF",   "KRALETOFF", "DOVIZ",         "SUBELER",
                                 "CONFIG",    "FORMLAR",      "FORMDETAY", "USERD",         "LOG",
                                 "SAYACLAR"}));
        // Service 1 has TGUNU 1, so its day name must read 'Pazar'.
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRGUN (GUNID, GUN) VALUES (0, 'Tatil Yok'), (1, 'Pazar')"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRHIZMETGRUP (GRUPID, GRUPADI) VALUES (1, 'Masajlar')"));
        // Rows 1 to 3 have TIPI 0 and row 3 is the package, with content '1'. Row 4 has TIPI 1 and
        // no group, so the services screen shows three rows and the stock screen one.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO KRHIZMET (HIZMETID, HIZMETADI, FIYAT, DOVIZ, SURE, AKTIF, TIPI, "
                          "PAKETMI, PAKETICERIK, "
                          "GRUPID, TGUNU) VALUES (1, 'Klasik Masaj', 100, 'TL', 50, 1, 0, 0, NULL, 1, 1), "
                          "(2, 'Kese Köpük', 100, 'TL', 30, 1, 0, 0, NULL, 1, 0), "
                          "(3, 'Hamam Paketi', 300, 'TL', 90, 1, 0, 1, '1', 1, 0), "
                          "(4, 'Masaj Yağı', 20, 'TL', 0, 1, 1, 0, NULL, NULL, 0)"));
        SpaDefinitionScreen::registerScreens();
    }
    void shoot(QWidget* screen, const QString& name) {
        // Pending events run before the grab, and the target directory is created when missing.
        QApplication::processEvents();
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
};

TEST_P(SpaDefinitionScreensTest, ServicesShowTheirChoicesByNameAndAPackageTakesItsContentFromThePicker) {
    auto* services = qobject_cast<SpaDefinitionScreen*>(ScreenOpener::ShowForm(dm(), "TFHizmetTanim"));
    ASSERT_NE(services, nullptr);
    TDDSet& list = services->tDBG();
    EXPECT_EQ(list.recordCount(), 3) << "the stock products are on their own screen";
    ASSERT_TRUE(list.locate("HIZMETID", 1));
    EXPECT_EQ(list.value("GRUPID_ADI").toString(), "Masajlar");
    EXPECT_EQ(list.value("TGUNU_ADI").toString(), "Pazar");

    auto* pick = services->findChild<QPushButton*>("BtnPaketIcerik");
    ASSERT_NE(pick, nullptr);
    // Service 1 is current and PAKETMI is 0, so the picker must not open; an error is shown
    // instead.
    pick->click();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error), QStringList{PackageContent::notPackageText()});

    ASSERT_TRUE(list.locate("HIZMETID", 3));
    // Service 3 is a package. The picker lists the three non-package rows with service 1 ticked
    // from the stored '1', and ticking the second row adds service 2, giving "1,2".
    whenModalAppears(*services, [](QDialog& picker) {
        auto* items = picker.findChild<QListWidget*>();
        ASSERT_NE(items, nullptr);
        ASSERT_EQ(items->count(), 3) << "every service or product that is no package";
        EXPECT_EQ(items->item(0)->checkState(), Qt::Checked);
        items->item(1)->setCheckState(Qt::Checked);
        picker.accept();
    });
    pick->click();
    EXPECT_EQ(list.value("PAKETICERIK").toString(), "1,2");
    // The chosen content is only in the dataset until Save writes it to KRHIZMET.
    ASSERT_TRUE(services->Save());
    QueryResult stored;
    ASSERT_TRUE(dm().DB().run("SELECT PAKETICERIK FROM KRHIZMET WHERE HIZMETID = 3", {}, &stored));
    EXPECT_EQ(stored.value(0, 0).toString(), "1,2");
    services->AGor->trigger();
    services->resize(900, 700);
    shoot(services, "HizmetTanimlari.png");
    delete services;
}

TEST_P(SpaDefinitionScreensTest, NewRowsTakeTheirDefaultsAndThePosLookupWithoutAHotelSaysSo) {
    // The parameter is written before the stock screen opens, because the POS lookup runs while
    // the screen opens and must show the no-hotel message.
    ASSERT_TRUE(dm().params().WriteParam("SPA", "Tahsilat pos programından yapılır", "1"));
    auto* stock = qobject_cast<SpaDefinitionScreen*>(ScreenOpener::ShowForm(dm(), "TFStokTanim"));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{PosStockLookup::noHotelText()});
    EXPECT_TRUE(stock->posStockBox()->isEnabled()) << "the screen stays usable";
    EXPECT_EQ(stock->tDBG().recordCount(), 1);
    // Adding on the stock screen must set TIPI 1, the product type of seed row 4.
    ASSERT_TRUE(stock->Add());
    EXPECT_EQ(stock->tDBG().value("TIPI").toInt(), 1);
    delete stock;

    const struct {
        const char* className;
        const char* field;
        const char* value;
    } defaults[] = {{"TFHizmetTanim", "ADET", "1"},
                    {"TFGorevliTanim", "AKTIF", "1"},
                    {"TFMekanTanim", "KAPASITE", "1"},
                    {"TFHizmetTanim", "TIPI", "0"}};
    // Each screen is opened fresh with messages cleared, a row is added, and the field is compared
    // as a string.
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.className);
        messages().clear();
        auto* screen = qobject_cast<SpaDefinitionScreen*>(ScreenOpener::ShowForm(dm(), d.className));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Add());
        EXPECT_EQ(screen->tDBG().value(d.field).toString(), d.value);
        delete screen;
    }
    auto* staff = qobject_cast<SpaDefinitionScreen*>(ScreenOpener::ShowForm(dm(), "TFGorevliTanim"));
    ASSERT_TRUE(staff->Add());
    // A new staff row starts at 07:00; only the time part of ASAAT is compared.
    EXPECT_EQ(QueryResult::toDateTime(staff->tDBG().value("ASAAT")).time(), QTime(7, 0));
    delete staff;
}

TEST_P(SpaDefinitionScreensTest, LinksAreMadeFromTheUnlinkedRowsAndTheirTickIsWrittenAtOnce) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO KRMEKAN (MEKANID, MEKANADI, KAPASITE, AKTIF) VALUES "
                              "(1, 'Masaj Odası 1', 1, 1), (2, 'Hamam', 4, 1)"));
    TFEsleme links(dm());
    // With no second table the editor shows an error and fills no list.
    links.chooseTables("MEKAN", QString());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{SpaLinkEditor::chooseSecondText()});
    EXPECT_EQ(links.firstList()->count(), 0);

    // Linking places to services lists both places first and all four KRHIZMET rows as unlinked,
    // the stock product included.
    links.chooseTables("MEKAN", "HIZMET");
    ASSERT_EQ(links.firstList()->count(), 2);
    EXPECT_EQ(links.unlinkedList()->count(), 4) << "every service and stock product";
    links.unlinkedList()->item(0)->setSelected(true);
    links.unlinkedList()->item(2)->setSelected(true);
    // Linking two of them removes them from the unlinked list. Unticking the second link's check
    // box writes UYGUN 0 straight away, without any save, for place 1.
    links.createLinks();
    EXPECT_EQ(links.unlinkedList()->count(), 2) << "a linked row is no longer offered";
    ASSERT_EQ(links.linkedTable()->rowCount(), 2);
    links.linkedTable()->item(1, 1)->setCheckState(Qt::Unchecked);
    QueryResult stored;
    ASSERT_TRUE(dm().DB().run("SELECT HIZMETID, UYGUN FROM KRMEKANHIZMET WHERE MEKANID = 1 ORDER BY HIZMETID",
                              {}, &stored));
    ASSERT_EQ(stored.rowCount(), 2);
    EXPECT_EQ(stored.value(0, "UYGUN").toInt(), 1);
    EXPECT_EQ(stored.value(1, "UYGUN").toInt(), 0);
    links.show();
    shoot(&links, "EslemeTanimlari.png");

    links.linkedTable()->selectRow(0);
    // Removing the first link gives its row back to the unlinked list: one linked and three
    // unlinked remain.
    links.removeLinks();
    EXPECT_EQ(links.linkedTable()->rowCount(), 1);
    EXPECT_EQ(links.unlinkedList()->count(), 3);
}

} // namespace

// Instantiates the fixture's TEST_P cases so that they run.
MIRAVA_ON_BOTH_ENGINES(SpaDefinitionScreensTest);
