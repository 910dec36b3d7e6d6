/*
 * Seeds 60 members into UYEKART, checks that ReportMenu::fill adds the expected report captions,
 * and runs the member list through a GuiReportOutput set as the current output. The preview it
 * opens is found among the top-level widgets, saved as a screenshot and expected to hold two
 * pages.
 */
#include "reports/ReportMenu.h"
#include "datamodule/DatabaseMaintenance.h"
#include "reports/GuiReportOutput.h"
#include "reports/ReportPreview.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QDir>
#include <QMenu>

using namespace mirava;
using namespace mirava::test;

namespace {

class ReportMenuTest : public DbTest {
protected:
    // The output lives on the test's stack, so the current output is reset to null before it is
    // destroyed. Any preview windows still open are deleted so they do not carry into the next
    // test.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(window))
                delete window;
        ReportOutput::setCurrent(nullptr);
        DbTest::TearDown();
    }
};

TEST_P(ReportMenuTest, TheMenuOffersTheReportsAndTheMemberListOpensInThePreview) {
    ASSERT_TRUE(applyTables({"UYEKART"}));
    DatabaseMaintenance(dm()).recreateComputedColumns();
    // Names, surnames and cities cycle by i modulo the list size. The birth month i % 12 + 1 stays
    // between 1 and 12 and the day i % 27 + 1 between 1 and 27, so every date exists in any month.
    for (int i = 1; i <= 60; ++i)
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, CINSIYETI, DTARIHI, CEP, EMAIL, EVIL) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {i, QStringList{"Ayşe", "Çağrı", "Şükrü", "İpek", "Ömer", "Ülkü"}[i % 6],
             QStringList{"Işık", "Öztürk", "Çelik", "Güneş", "Şahin"}[i % 5], QString("K-%1").arg(1000 + i),
             i % 2 ? "K" : "E", QDate(1970 + i % 40, i % 12 + 1, i % 27 + 1),
             QString("0532 555 %1").arg(1000 + i), QString("uye%1@ornek.com.tr").arg(i),
             QStringList{"İstanbul", "İzmir", "Muğla"}[i % 3]}));
    QMenu menu;
    ReportMenu::fill(&menu, dm());
    QStringList captions;
    for (const QAction* action : menu.actions())
        captions.append(action->text());
    for (const char* caption : {"Raporlama Programı", "Üye Listesi", "Üye Adres Listesi",
                                "Borçlu Üye Listesi", "Cinsiyete Göre Dağılımları", "SPA Paket Satış Raporu"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;

    GuiReportOutput output;
    ReportOutput::setCurrent(&output);
    ReportMenu::run(dm(), "Üye Listesi");
    // Takes the last ReportPreview among the top-level windows; it stays null if running the
    // report opened none.
    ReportPreview* preview = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<ReportPreview*>(window))
            preview = found;
    ASSERT_TRUE(preview) << "the preview opens";
    preview->resize(1000, 760);
    preview->show();
    QApplication::processEvents();
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(preview->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/ReportPreview_F401.png"));
    // The 60 seeded members fill two pages.
    EXPECT_EQ(preview->report().pages.size(), 2);
}

MIRAVA_ON_BOTH_ENGINES(ReportMenuTest);

} // namespace
