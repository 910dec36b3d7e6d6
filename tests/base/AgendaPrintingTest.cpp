/*
 * Tests the spa's printed outputs on both engines against a recording report output. It covers the
 * deleted bookings list with its columns, day range and search, the booking slip of one entry, and
 * the daily report with its count and total. Bookings carry a sale date on the day before the
 * print day, where an EUR rate of 30 is recorded, so 100 EUR prints as 3.000,00 TL.
 */
#include "spa/AgendaPrinting.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "spa/DeletedBookings.h"
#include "support/RecordingReportOutput.h"
#include "support/SpaFixture.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

const QDate kPrintDay(2031, 6, 11);

QDateTime printAt(int hour, int minute = 0, int days = 0) {
    return {kPrintDay.addDays(days), QTime(hour, minute)};
}

// A spa day with a booking of two staff members, a cancelled and an optional one, closed time, a
// booking of the next day and a deleted one; and a deletion log over three days.
class AgendaPrintingTest : public SpaFixture {
protected:
    void SetUp() override {
        SpaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addService(1, "Klasik Masaj", 100, "EUR", 50);
        addService(2, "Kese Köpük", 600);
        addStaff(1, "Zeynep");
        addStaff(2, "Ali");
        addRoom(1, "Oda 1");
        addMember(7, "Ayşe", "Kaya", "5001");
        addMember(8, "Şule", "Işık", "5002");
        ASSERT_TRUE(dm().DB().run("UPDATE UYEKART SET CEP = '0532 111 22 33', VIP = 1 WHERE UYEID = 7"));
        addRate("EUR", kPrintDay.addDays(-1), 30);
        addEntry(10, printAt(10), printAt(10, 50), 1, 1, 0, 1, 2, 0, 1);
        setBooking(10, 7, 100, "EUR", "Sıcak taş istiyor");
        addEntry(11, printAt(9), printAt(9, 30), 2, 0, 0, 2, 0, 0, 2);
        setBooking(11, 8, 600, "TL");
        addEntry(12, printAt(11), printAt(11, 30), 2, 0, 0, 0, 0, 0, 2);
        setBooking(12, 8, 20, "TL");
        ASSERT_TRUE(dm().DB().run("UPDATE AJANDA SET OPS = 1 WHERE ID = 12"));
        addEntry(13, printAt(8), printAt(9), 1, 0, 0, 0, 0, 2);
        addEntry(14, printAt(10, 0, 1), printAt(11, 0, 1), 1, 0, 0, 1, 0, 0, 1);
        setBooking(14, 7, 900, "TL");
        addEntry(15, printAt(15), printAt(16), 1, 0, 0, 9, 0, 0, 1);
        setBooking(15, 8, 700, "TL");
    }
    // An empty note is the default, and only entry 10 gets a note text.
    void setBooking(int id, int member, double amount, const QString& currency, const QString& note = {}) {
        ASSERT_TRUE(
            dm().DB().run("UPDATE AJANDA SET UYEID = ?, DOVIZTUTAR = ?, DOVIZKODU = ?, ISLEMTARIH = ?, "
                          "MESSAGE = ? WHERE ID = ?",
                          {member, amount, currency, kPrintDay.addDays(-1).startOfDay(), note, id}));
    }
    void addUser(const QString& code, const QString& name) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO " + dm().DB().dialect().quoteIdentifier("USER") +
                                      " (KODU, ADI) VALUES (?, ?)",
                                  {code, name}));
    }
    // The user is found by code in a subselect, so addUser must have added that code first. Every
    // log is written with TUR 0.
    void logDeletion(int id, int entry, const QDateTime& at, const QString& user, const QString& reason) {
        ASSERT_TRUE(dm().DB().run("INSERT INTO AJANDA_LOG (ID, AJANDAID, TARIHSAAT, USERID, NEDEN, TUR) "
                                  "VALUES (?, ?, ?, (SELECT USERID "
                                  "FROM " +
                                      dm().DB().dialect().quoteIdentifier("USER") + " WHERE KODU = ?), ?, 0)",
                                  {id, entry, at, user, reason}));
    }
    // The previews and designs recorded here are what the assertions inspect.
    RecordingReportOutput m_output;
};

TEST_P(AgendaPrintingTest, DeletedListIsNewestFirstWithItsColumnsAndNarrowsByDaysAndSearch) {
    addUser("RESEP", "Resepsiyon");
    addUser("MUDUR", "Müdür");
    logDeletion(1, 10, printAt(9, 0, -1), "RESEP", "Misafir gelmedi");
    logDeletion(2, 15, printAt(10), "MUDUR", "Yanlış satış %5");
    // Logged in the same second as the one before it: the later log comes first.
    logDeletion(3, 12, printAt(10), "RESEP", "Saat değişti");
    // Log 4 lies nine days later, outside the two-day range.
    logDeletion(4, 14, printAt(10, 0, 9), "RESEP", "Sonraki hafta");

    QStringList fields;
    QStringList captions;
    for (const DeletedBookings::Column& column : DeletedBookings::columns()) {
        fields.append(column.field);
        captions.append(column.caption);
    }
    EXPECT_EQ(captions, QStringList({"Silinme Zamanı", "Neden", "Silen Kullanıcı", "Misafir Adı Soyadı",
                                     "Kart/Oda No", "Son Durum", "Tür"}));
    DeletedBookings deleted(dm().DB());
    const QueryResult rows = deleted.load(kPrintDay.addDays(-1), kPrintDay);
    // Logs 3, 2 and 1 remain, newest first.
    ASSERT_EQ(rows.rowCount(), 3);
    for (int column = 0; column < fields.size(); ++column)
        EXPECT_EQ(rows.fieldNames().value(column).toUpper(), fields[column]);
    EXPECT_EQ(rows.value(0, "NEDEN").toString(), "Saat değişti");
    EXPECT_EQ(rows.value(1, "NEDEN").toString(), "Yanlış satış %5");
    EXPECT_EQ(QueryResult::toDateTime(rows.value(2, "TARIHSAAT")), printAt(9, 0, -1));
    EXPECT_EQ(rows.value(1, "SILEN").toString(), "Müdür");
    EXPECT_EQ(rows.value(1, "ADISOYADI").toString(), "Şule Işık");
    EXPECT_EQ(rows.value(1, "ODA_KARTNO").toString(), "5002");
    // Entry 15 was deleted, so its state column is null, while entry 10 still reads Kesin.
    EXPECT_TRUE(rows.value(1, "DURUM").isNull()) << "a deleted row has no state left";
    EXPECT_EQ(rows.value(2, "DURUM").toString(), "Kesin");
    EXPECT_EQ(rows.value(2, "TUR").toInt(), 0);
    // Empty dates drop the range and bring back log 4.
    EXPECT_EQ(deleted.load({}, {}).rowCount(), 4) << "open days list the whole log";

    // The search matches member names regardless of case and Turkish letters, and it also matches
    // the card number, the reason and the deleting user. % and _ are taken literally, so _ finds
    // nothing, and a blank search filters nothing.
    const struct {
        const char* search;
        QStringList reasons;
    } searches[] = {
        {"ışık", {"Saat değişti", "Yanlış satış %5"}},
        {"AYSE", {"Misafir gelmedi"}},
        {"5001", {"Misafir gelmedi"}},
        {"gelmedi", {"Misafir gelmedi"}},
        {"müdür", {"Yanlış satış %5"}},
        {"%", {"Yanlış satış %5"}},
        {"_", {}},
        {"  ", {"Saat değişti", "Yanlış satış %5", "Misafir gelmedi"}},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.search);
        const QueryResult found =
            deleted.load(kPrintDay.addDays(-1), kPrintDay, QString::fromUtf8(search.search));
        QStringList reasons;
        for (int row = 0; row < found.rowCount(); ++row)
            reasons.append(found.value(row, "NEDEN").toString());
        EXPECT_EQ(reasons, search.reasons);
    }
}

TEST_P(AgendaPrintingTest, BookingSlipPrintsTheSelectedEntryWithItsIdsAndNames) {
    AgendaPrinting(dm()).printBooking(10);
    // On failure, the error messages explain why no preview was made.
    ASSERT_EQ(m_output.previews.size(), 1)
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    const QString slip = m_output.previews.first();
    // The slip joins both staff with a slash and shows 100 EUR as 3.000,00 TL at the day-before
    // rate.
    for (const char* expected :
         {"REZERVASYON FİŞİ", "Rezervasyon No: 10   Üye No: 7", "Ayşe Kaya", "VIP", "5001", "0532 111 22 33",
          "Klasik Masaj", "11.06.2031 Çarşamba", "10:00 - 10:50", "Zeynep / Ali", "Oda 1", "Kesin",
          "100,00 EUR", "3.000,00 TL", "Sıcak taş istiyor"})
        EXPECT_TRUE(slip.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(slip);
    EXPECT_FALSE(slip.contains("Şule")) << "only the selected entry";
    // Printing copies the shipped slip layout into the data folder.
    EXPECT_TRUE(QFile::exists(dm().folder().filePath("FR3/SPARez.fr3"))) << "the shipped slip is copied in";

    const struct {
        int id;
        QString refusal;
    } refused[] = {{0, AgendaPrinting::noEntryText()}, {99, AgendaPrinting::missingText()}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.id);
        try {
            AgendaPrinting(dm()).printBooking(r.id);
            ADD_FAILURE() << "printed";
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), r.refusal);
        }
    }
    // Refusals print nothing, so the count stays at one preview.
    EXPECT_EQ(m_output.previews.size(), 1);
    EXPECT_TRUE(m_output.designed.isEmpty());
}

TEST_P(AgendaPrintingTest, DailyReportListsTheDaysBookingsByStartWithATotalWithoutCancellations) {
    AgendaPrinting(dm()).printDay(kPrintDay);
    ASSERT_EQ(m_output.previews.size(), 1)
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    const QString day = m_output.previews.first();
    EXPECT_TRUE(QFile::exists(dm().folder().filePath("FR3/GÜNLÜK RAPOR.fr3")))
        << "the shipped report reaches the folder under its own name";
    EXPECT_TRUE(day.contains("11.06.2031")) << qPrintable(day);
    const QStringList rows{
        "09:00 - 09:30|Şule Işık|5002|Kese Köpük|Ali||İptal|600,00 TL|600,00",
        "10:00 - 10:50|Ayşe Kaya|5001|Klasik Masaj|Zeynep / Ali|Oda 1|Kesin|100,00 EUR|3.000,00",
        "11:00 - 11:30|Şule Işık|5002|Kese Köpük|Ali||Opsiyonlu|20,00 TL|20,00"};
    qsizetype at = 0;
    for (const QString& row : rows) {
        // Each row's time must appear at or after the previous one, which proves the report runs
        // by start time.
        const qsizetype found = day.indexOf(row.split('|').first(), at);
        EXPECT_GE(found, at) << qPrintable(row) << "\n" << qPrintable(day);
        at = qMax(at, found);
    }
    for (const QString& row : rows)
        EXPECT_TRUE(day.contains(QString(row).replace("||", "|"))) << qPrintable(row) << "\n"
                                                                   << qPrintable(day);
    EXPECT_TRUE(day.contains("Rezervasyon sayısı: 3"));
    // Cancelled entry 11 is listed but not counted: 3.000 + 20 = 3.020 TL.
    EXPECT_TRUE(day.contains("Toplam (iptaller hariç): 3.020,00 TL")) << qPrintable(day);
    // Closed time, entry 14 of the next day and deleted entry 15 stay out of the report.
    for (const char* absent : {"Kapalı Zaman", "900,00", "700,00"})
        EXPECT_FALSE(day.contains(QString::fromUtf8(absent))) << absent;

    // The flag leaves out optional entry 12, so the total falls to 3.000 TL.
    AgendaPrinting(dm()).printDay(kPrintDay, true);
    ASSERT_EQ(m_output.previews.size(), 2);
    EXPECT_FALSE(m_output.previews.last().contains("Opsiyonlu"));
    EXPECT_TRUE(m_output.previews.last().contains("Toplam (iptaller hariç): 3.000,00 TL"));

    AgendaPrinting(dm()).printDay(kPrintDay.addDays(2));
    // Two days later holds no booking, since entry 14 lies one day after the print day.
    ASSERT_EQ(m_output.previews.size(), 3) << "an empty day still prints its page";
    EXPECT_TRUE(m_output.previews.last().contains("Rezervasyon sayısı: 0"));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(AgendaPrintingTest);
