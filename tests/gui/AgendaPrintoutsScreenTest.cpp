/*
 * Checks the spa agenda's printouts and the list of deleted bookings. The fixture books two
 * services on one day for two members, one of them VIP with a room and phone, adds a EUR rate for
 * that day, and logs a deletion reason for each booking through a reception user. PrintoutPictures
 * stands in for the report window: it records each preview like its base class and also renders
 * every prepared page to a PNG named after the report title. The tests then check the dialog's
 * columns, search and date filter, and that both the booking slip and the daily report produce a
 * saved page.
 */
#include "reports/ReportPageImage.h"
#include "spa/AgendaPrinting.h"
#include "spa/DeletedBookingsDialog.h"
#include "support/RecordingReportOutput.h"
#include "support/SpaFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace mirava;
using namespace mirava::test;

namespace {

// The booking times below are built on this fixed day through at().
const QDate kPrintoutDay(2031, 6, 11);

// The report windows replaced by pictures of the prepared pages, so the shipped layouts can be seen.
class PrintoutPictures : public RecordingReportOutput {
public:
    // The base call runs first, so previews is counted as in any RecordingReportOutput.
    void preview(const PreparedReport& report, const PreviewOptions& options) override {
        RecordingReportOutput::preview(report, options);
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        // The file name takes the title's base name with its spaces collapsed and turned into
        // underscores, plus the 1-based page number, for example AgendaPrintout_<title>_1.png.
        const QString name = QFileInfo(options.title).completeBaseName();
        for (int page = 0; page < report.pages.size(); ++page)
            saved.append(ReportPageImage::render(report.pages[page], 4)
                             .save(QStringLiteral(MIRAVA_SCREENSHOT_DIR "/AgendaPrintout_%1_%2.png")
                                       .arg(name.simplified().replace(' ', '_'))
                                       .arg(page + 1)));
    }
    // One entry per rendered page: whether its PNG was written.
    QVector<bool> saved;
};

class AgendaPrintoutsScreenTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addService(1, "Aromaterapi Masajı", 1500, "TL", 50);
        addService(2, "Kese Köpük", 40, "EUR", 30);
        addStaff(1, "Zeynep Ak");
        addStaff(2, "Ali Kurt");
        addRoom(1, "Hamam");
        addMember(7, "Ayşe", "Kaya", "100042");
        addMember(8, "Şule", "Işık", "100043");
        ASSERT_TRUE(dm().DB().run(
            "UPDATE UYEKART SET VIP = 1, ODANO = '204', CEP = '0532 111 22 33' WHERE UYEID = 7"));
        addRate("EUR", kPrintoutDay, 35.5);
        // Booking 10 runs 10:00 to 10:50 and booking 11 runs 11:00 to 11:30 on kPrintoutDay.
        addEntry(10, at(10), at(10, 50), 1, 1, 0, 1, 2, 0, 1);
        addEntry(11, at(11), at(11, 30), 2, 0, 0, 2, 0, 0, 2);
        ASSERT_TRUE(
            dm().DB().run("UPDATE AJANDA SET UYEID = 7, DOVIZTUTAR = 1500, DOVIZKODU = 'TL', MESSAGE = "
                          "'Sıcak taş ile, lavanta yağı' WHERE ID = 10"));
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET UYEID = 8, DOVIZTUTAR = 40, DOVIZKODU = 'EUR', "
                                  "ISLEMTARIH = ? WHERE ID = 11",
                                  {kPrintoutDay.startOfDay()}));
        // USER is an SQL reserved word, so the dialect quotes it.
        ASSERT_TRUE(dm().DB().run("INSERT INTO " + dm().DB().dialect().quoteIdentifier("USER") +
                                  " (KODU, ADI) VALUES ('RESEP', 'Resepsiyon')"));
        const QDateTime now = QDateTime::currentDateTime();
        // The USERID is selected from the USER table, so the log row names a user that exists
        // there. Booking 10 is logged two minutes ago and booking 11 one minute ago.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO AJANDA_LOG (AJANDAID, TARIHSAAT, USERID, NEDEN, TUR) SELECT ?, ?, USERID, ?, 0 "
            "FROM " +
                dm().DB().dialect().quoteIdentifier("USER"),
            {10, now.addSecs(-120), QStringLiteral("Misafir randevuya gelmedi, telefonla ulaşılamadı")}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO AJANDA_LOG (AJANDAID, TARIHSAAT, USERID, NEDEN, TUR) SELECT "
                                  "?, ?, USERID, ?, 0 FROM " +
                                      dm().DB().dialect().quoteIdentifier("USER"),
                                  {11, now.addSecs(-60), QStringLiteral("Yanlış hizmet satıldı")}));
    }
    // Builds a time on kPrintoutDay. For example, at(10, 50) gives 10:50 on that day.
    static QDateTime at(int hour, int minute = 0) { return {kPrintoutDay, QTime(hour, minute)}; }
};

TEST_P(AgendaPrintoutsScreenTest, DeletedListShowsTheLogAndNarrowsAsTheDeskTypes) {
    DeletedBookingsDialog dialog(dm());
    dialog.show();
    QApplication::processEvents();
    QTableView* list = dialog.list();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(dialog.windowTitle(), "Silinen Rezervasyonlar");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Silinme Zamanı");
    // Row 0 is booking 11's reason, the later of the two log entries, so the list puts the newest
    // deletion first.
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "Yanlış hizmet satıldı");
    EXPECT_EQ(list->model()->index(1, 3).data().toString(), "Ayşe Kaya");
    EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog.grab().save(MIRAVA_SCREENSHOT_DIR "/SilinenRezervasyonlar.png"));

    // "isik" with plain letters matches the member Şule Işık, whose card 100043 is checked below.
    dialog.findChild<QLineEdit*>("edAra")->setText("isik");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 4).data().toString(), "100043");
    // Both deletions were logged today, so an end date of yesterday leaves no row.
    dialog.findChild<QDateEdit*>("edBitis")->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST_P(AgendaPrintoutsScreenTest, SlipAndDailyReportPagesAreDrawn) {
    PrintoutPictures pictures;
    dm().ctx().UserName = "Deniz Resepsiyon";
    // Each print produces one preview. The two true values below mean each preview had one page,
    // and that page was saved.
    AgendaPrinting(dm()).printBooking(10);
    AgendaPrinting(dm()).printDay(kPrintoutDay);
    EXPECT_EQ(pictures.previews.size(), 2);
    EXPECT_EQ(pictures.saved, QVector<bool>({true, true}));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(AgendaPrintoutsScreenTest);
