/*
 * Exercises SpaSale, the agenda deletion procedure and the spa database views on both engines
 * through SpaFixture. sell() builds a request for member 7 by ADMIN at a fixed time and runs
 * SpaSale with settings read from the data module. saleRows() reads back, ordered by id, the
 * AJANDA columns a sale fills. The tests cover id numbering, splitting a package price over its
 * content, converting foreign prices at the sale day's rate, undoing a sale that fails partway,
 * logging deletions, and the text produced by VWHIZMET, VWAJANDA, QAJANDA, VWAJANDA3 and their
 * helper functions.
 */
#include "spa/SpaSale.h"
#include "data/DbObjectInstaller.h"
#include "spa/AgendaDeletion.h"
#include "spa/SpaResourceObjects.h"
#include "support/SpaFixture.h"

#include <QSet>

using namespace mirava;
using namespace mirava::test;

namespace {

// A fixed sale date makes the rate lookup by date predictable: a rate three days earlier applies,
// and one a day later does not.
const QDateTime kSaleTime(QDate(2026, 5, 12), QTime(14, 30));

class SpaSaleTest : public SpaFixture {
protected:
    SaleOutcome sell(int service) {
        SaleRequest request;
        request.memberId = 7;
        request.serviceId = service;
        request.userCode = "ADMIN";
        request.saleTime = kSaleTime;
        // Settings are read again on every sale, so parameters a test changes take effect on the
        // next call.
        return SpaSale(dm().DB(), SpaSettings::read(dm())).sell(request);
    }
    QueryResult saleRows() {
        QueryResult rows;
        // EXPECT is used because ASSERT cannot appear in a function that returns a value; a failed
        // query leaves the result empty.
        EXPECT_TRUE(
            dm().DB().run("SELECT ID, HIZMETID, PAKETID, PAKETGRUP, DOVIZTUTAR, UCRET, ODEME, ODEMES, DURUM, "
                          "LABELCOLOR, MESSAGE, USERCODE, UYEID FROM AJANDA ORDER BY ID",
                          {}, &rows));
        return rows;
    }
};

TEST_P(SpaSaleTest, SalesTakeTheAgendaCounterFromOne) {
    addService(1, "Masaj", 100);
    const SaleOutcome first = sell(1);
    const SaleOutcome second = sell(1);
    ASSERT_TRUE(first.sold) << first.reason.toStdString();
    ASSERT_TRUE(second.sold) << second.reason.toStdString();
    // On an empty table the agenda counter starts at 1 and each sale takes the next id.
    EXPECT_EQ(first.ids, QVector<int>{1});
    EXPECT_EQ(second.ids, QVector<int>{2});
    // Each sale gets its own package group, even when it sells a single service.
    EXPECT_NE(first.packageGroup, second.packageGroup);
    QueryResult rows = saleRows();
    ASSERT_EQ(rows.rowCount(), 2);
    // A plain sale is recorded as cash (Peşin), DURUM 0 and label colour 65535, and it carries the
    // user and the member.
    EXPECT_EQ(rows.value(0, "ODEMES").toString(), QStringLiteral("Peşin"));
    EXPECT_EQ(rows.value(0, "DURUM").toInt(), 0);
    EXPECT_EQ(rows.value(0, "LABELCOLOR").toInt(), 65535);
    EXPECT_EQ(rows.value(0, "USERCODE").toString(), "ADMIN");
    EXPECT_EQ(rows.value(0, "UYEID").toInt(), 7);
    // START is quoted through the engine's dialect because the name can clash with an SQL keyword;
    // sold rows have no start until they are booked.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE " + dm().DB().dialect().quoteIdentifier("START") +
                    " IS NULL"),
              2);
}

struct SpaPackageCase {
    const char* name;
    QVariant paketmi;
    const char* content;
    // Prices of the content services in order, numbered from 11.
    std::vector<double> contentPrices; // services 11, 12, 13 …
    std::vector<int> soldServices;
    std::vector<double> soldPrices;
    bool fromPackage;
    bool equalShareNote;
};

TEST_P(SpaSaleTest, PackagesShareTheirPriceByListPrice) {
    // A 300 package split 100:100:200 gives 75, 75 and 150; unpriced content splits 150/150 and
    // adds the note; blank, unknown or non-package content sells service 1 itself at 300; "abc" is
    // skipped, so 100:200 gives 100 and 200.
    const SpaPackageCase cases[] = {
        {"by list price", 1, "11,12,13", {100, 100, 200}, {11, 12, 13}, {75, 75, 150}, true, false},
        {"content without prices", 1, "11,12", {0, 0}, {11, 12}, {150, 150}, true, true},
        {"blank content", 1, "  ", {}, {1}, {300}, false, false},
        {"content naming no service", 1, "98,99", {}, {1}, {300}, false, false},
        {"not a package", 0, "11,12", {10, 20}, {1}, {300}, false, false},
        {"a stray word is no service", 1, "11,abc,12", {100, 200}, {11, 12}, {100, 200}, true, false},
    };
    for (const SpaPackageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty service and agenda tables, so ids and prices from earlier
        // cases do not mix in.
        ASSERT_TRUE(dm().DB().run("DELETE FROM KRHIZMET"));
        ASSERT_TRUE(dm().DB().run("DELETE FROM AJANDA"));
        addService(1, "Paket", 300, "TL", 60, c.paketmi, QString::fromLatin1(c.content));
        for (size_t i = 0; i < c.contentPrices.size(); ++i)
            addService(11 + static_cast<int>(i), QStringLiteral("İçerik %1").arg(i), c.contentPrices[i]);
        const SaleOutcome outcome = sell(1);
        ASSERT_TRUE(outcome.sold) << outcome.reason.toStdString();
        QueryResult rows = saleRows();
        ASSERT_EQ(rows.rowCount(), static_cast<int>(c.soldServices.size()));
        QSet<QString> groups;
        for (int r = 0; r < rows.rowCount(); ++r) {
            EXPECT_EQ(rows.value(r, "HIZMETID").toInt(), c.soldServices[r]);
            EXPECT_DOUBLE_EQ(rows.value(r, "DOVIZTUTAR").toDouble(), c.soldPrices[r]);
            EXPECT_DOUBLE_EQ(rows.value(r, "UCRET").toDouble(), c.soldPrices[r]);
            EXPECT_DOUBLE_EQ(rows.value(r, "ODEME").toDouble(), c.soldPrices[r]);
            // PAKETID is null exactly when service 1 was sold as a plain service rather than
            // split.
            EXPECT_EQ(rows.value(r, "PAKETID").isNull(), !c.fromPackage);
            if (c.fromPackage) {
                EXPECT_EQ(rows.value(r, "PAKETID").toInt(), 1);
            }
            EXPECT_EQ(rows.value(r, "MESSAGE").toString(),
                      c.equalShareNote ? SpaSale::equalShareNote() : QString());
            // The group is lowercased so the comparison does not depend on the letter case the
            // engine returns.
            groups.insert(rows.value(r, "PAKETGRUP").toString().toLower());
        }
        // All rows of one sale share a single group, and it is the one the outcome reports.
        EXPECT_EQ(groups.size(), 1);
        EXPECT_EQ(groups.values().value(0), outcome.packageGroup.toLower());
    }
}

TEST_P(SpaSaleTest, ForeignPricesAreConvertedAtTheSaleDaysRate) {
    addService(1, "Hamam", 20, "USD");
    // The rate from three days earlier applies: 20 USD at 30 gives 600 local, and the later 99 is
    // ignored.
    addRate("USD", kSaleTime.date().addDays(-3), 30);
    addRate("USD", kSaleTime.date().addDays(1), 99);
    const SaleOutcome outcome = sell(1);
    ASSERT_TRUE(outcome.sold) << outcome.reason.toStdString();
    QueryResult rows = saleRows();
    EXPECT_DOUBLE_EQ(rows.value(0, "DOVIZTUTAR").toDouble(), 20);
    EXPECT_DOUBLE_EQ(rows.value(0, "UCRET").toDouble(), 600);
    // Without a rate the price would be sold for nothing in local money.
    addService(2, "Sauna", 10, "EUR");
    // EUR has no rate at all, so the sale is refused and the row count stays at the single USD
    // sale.
    const SaleOutcome refused = sell(2);
    EXPECT_FALSE(refused.sold);
    EXPECT_EQ(refused.reason, SpaSale::rateMissingText("EUR"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA"), 1);
}

TEST_P(SpaSaleTest, ASaleRefusedHalfWayWritesNothing) {
    addService(1, "Paket", 300, "TL", 60, 1, "11,12,13");
    addService(11, "Masaj", 100);
    addService(12, "Kese", 100);
    addService(13, "Sauna", 100);
    // The database refuses the package's second row.
    if (engine() == DbEngine::PostgreSQL) {
        ASSERT_TRUE(
            dm().DB().run("CREATE FUNCTION SPA_REFUSE_SECOND() RETURNS TRIGGER LANGUAGE plpgsql AS $$ BEGIN "
                          "RAISE EXCEPTION 'ikinci satır reddedildi'; END $$"));
        ASSERT_TRUE(
            dm().DB().run("CREATE TRIGGER SPA_REFUSE_SECOND BEFORE INSERT ON AJANDA FOR EACH ROW WHEN "
                          "(NEW.HIZMETID = 12) EXECUTE FUNCTION SPA_REFUSE_SECOND()"));
    } else {
        ASSERT_TRUE(
            dm().DB().run("CREATE TRIGGER SPA_REFUSE_SECOND BEFORE INSERT ON AJANDA WHEN NEW.HIZMETID = 12 "
                          "BEGIN SELECT RAISE(ABORT, 'ikinci satır reddedildi'); END"));
    }
    const SaleOutcome outcome = sell(1);
    EXPECT_FALSE(outcome.sold);
    EXPECT_TRUE(outcome.reason.contains(QStringLiteral("ikinci satır reddedildi")))
        << outcome.reason.toStdString();
    // The first content row, inserted before the failure, must be gone as well, so the sale's
    // inserts are undone together.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA"), 0);
}

TEST_P(SpaSaleTest, DeletionMarksTheRowAndLogsWhoAndWhy) {
    addService(1, "Masaj", 100);
    addMember(7, "Ayşe", "Kaya", "5001");
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + dm().DB().dialect().quoteIdentifier("USER") +
                              " (KODU, ADI) VALUES ('RESEP', 'Resepsiyon')"));
    // count() returns the first column of the first row, which here is the id of the user just
    // inserted.
    const int userId = count("SELECT MAX(USERID) FROM " + dm().DB().dialect().quoteIdentifier("USER"));
    const SaleOutcome sold = sell(1);
    ASSERT_TRUE(sold.sold);
    AgendaDeletion deletion(dm().DB());
    // "kısa" is under five characters after trimming, so the deletion is refused with reasonText
    // and no log row is written.
    EXPECT_EQ(deletion.SP_AJANDA_DELETE(sold.ids[0], userId, "  kısa "), AgendaDeletion::reasonText());
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA_LOG"), 0);
    EXPECT_EQ(deletion.SP_AJANDA_DELETE(sold.ids[0], userId, "Müşteri gelmedi"), QString());
    // Deleting the same row a second time is refused as missing, because the row is already
    // marked.
    EXPECT_EQ(deletion.SP_AJANDA_DELETE(sold.ids[0], userId, "Müşteri gelmedi"),
              AgendaDeletion::missingText());
    // Deletion keeps the row and sets DURUM to 9 rather than removing it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AJANDA WHERE DURUM = 9"), 1);
    QueryResult log;
    ASSERT_TRUE(
        dm().DB().run("SELECT AJANDAID, NEDEN, TUR, SILEN, ADISOYADI, ODA_KARTNO, DURUM, TARIHSAAT FROM "
                      "VW_SPA_SILINEN_REZ",
                      {}, &log));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, "AJANDAID").toInt(), sold.ids[0]);
    EXPECT_EQ(log.value(0, "NEDEN").toString(), QStringLiteral("Müşteri gelmedi"));
    EXPECT_EQ(log.value(0, "TUR").toInt(), 0);
    EXPECT_EQ(log.value(0, "SILEN").toString(), "Resepsiyon");
    EXPECT_EQ(log.value(0, "ADISOYADI").toString(), QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(log.value(0, "ODA_KARTNO").toString(), "5001");
    EXPECT_TRUE(log.value(0, "DURUM").isNull());
    EXPECT_TRUE(QueryResult::toDateTime(log.value(0, "TARIHSAAT")).isValid());
}

TEST_P(SpaSaleTest, ServiceListNamesItsStaffRoomsEquipmentAndContent) {
    addService(1, "Masaj", 100, "USD", 60, 0);
    addService(2, "Kese", 50);
    addService(3, "Paket", 140, "TL", 60, 1, "2, 1,kese 3,x,2");
    addStaff(1, "Zeynep");
    addStaff(2, "Ali");
    addStaff(3, "Pasif");
    // Staff 3 is made inactive, so it must not appear in the service's staff list even though it
    // is linked below.
    ASSERT_TRUE(dm().DB().run("UPDATE KRGOREVLI SET AKTIF = 0 WHERE GOREVLIID = 3"));
    addRoom(1, "Oda 1");
    addEquipment(1, "Taş");
    addLink("KRHIZMETGOREVLI", 1, 1, false);
    addLink("KRHIZMETGOREVLI", 1, 2);
    addLink("KRHIZMETGOREVLI", 1, 3);
    addLink("KRMEKANHIZMET", 1, 1);
    addLink("KRHIZMETALET", 1, 1);
    addRate("USD", QDate::currentDate().addDays(-1), 40);
    addRate("EURO", QDate::currentDate().addDays(-1), 50);
    QueryResult rows;
    ASSERT_TRUE(
        dm().DB().run("SELECT HIZMETID, HIZMET_ADAMI, HIZMET_MEKANI, HIZMET_ALET, PAKET_HIZMET, TL_FIYAT, "
                      "USD_FIYAT, EURO_FIYAT FROM VWHIZMET ORDER BY HIZMETID",
                      {}, &rows))
        << dm().DB().lastError().toStdString();
    ASSERT_EQ(rows.rowCount(), 3);
    // The linked staff are listed by name, "Ali" before "Zeynep", not in link order.
    EXPECT_EQ(rows.value(0, "HIZMET_ADAMI").toString(), "Ali, Zeynep");
    EXPECT_EQ(rows.value(0, "HIZMET_MEKANI").toString(), "Oda 1");
    EXPECT_EQ(rows.value(0, "HIZMET_ALET").toString(), QStringLiteral("Taş"));
    EXPECT_EQ(rows.value(0, "PAKET_HIZMET").toString(), "");
    // 100 USD at yesterday's rate 40 gives 4000 local, and 4000 at the EURO rate 50 gives 80.
    EXPECT_DOUBLE_EQ(rows.value(0, "TL_FIYAT").toDouble(), 4000);
    EXPECT_DOUBLE_EQ(rows.value(0, "USD_FIYAT").toDouble(), 100);
    EXPECT_DOUBLE_EQ(rows.value(0, "EURO_FIYAT").toDouble(), 80);
    // Another rate type recreates the list with that rate number at the next installation.
    ASSERT_TRUE(dm().writeParam("SPA", "Dovizli Fiyatta Kur Tipi", "KUR1"));
    ASSERT_TRUE(dm().DB().run("UPDATE DOVIZISL SET KUR1 = 20 WHERE KODU = 'USD'"));
    DbObjectInstaller installer(dm());
    SpaResourceObjects::install(installer);
    QueryResult converted;
    ASSERT_TRUE(dm().DB().run("SELECT TL_FIYAT FROM VWHIZMET WHERE HIZMETID = 1", {}, &converted));
    EXPECT_DOUBLE_EQ(converted.value(0, 0).toDouble(), 2000);
    // Pieces that are not whole numbers are no services.
    EXPECT_EQ(rows.value(2, "PAKET_HIZMET").toString(), "Kese, Masaj, Kese");
    QueryResult direct;
    ASSERT_TRUE(
        dm().DB().run("SELECT FN_PAKETHIZMET(3), FN_PAKETHIZMET(2), FN_HIZMETGOREVLI(2)", {}, &direct));
    EXPECT_EQ(direct.value(0, 0).toString(), "Kese, Masaj, Kese");
    // Service 2 is no package and has no staff links, so both functions return empty text.
    EXPECT_EQ(direct.value(0, 1).toString(), "");
    EXPECT_EQ(direct.value(0, 2).toString(), "");
    // The server keeps the splitting as a table function of its own.
    if (engine() == DbEngine::PostgreSQL) {
        QueryResult pieces;
        // Empty pieces are dropped and the kept ones are numbered from 1; "ab" is kept as text,
        // and a NULL input gives no rows.
        ASSERT_TRUE(dm().DB().run("SELECT id, items FROM Split(',12,,ab,', ',') ORDER BY id", {}, &pieces));
        ASSERT_EQ(pieces.rowCount(), 2);
        EXPECT_EQ(pieces.value(0, 0).toInt(), 1);
        EXPECT_EQ(pieces.value(0, 1).toString(), "12");
        EXPECT_EQ(pieces.value(1, 1).toString(), "ab");
        ASSERT_TRUE(dm().DB().run("SELECT COUNT(*) FROM Split(NULL, ',')", {}, &pieces));
        EXPECT_EQ(pieces.value(0, 0).toInt(), 0);
    }
}

TEST_P(SpaSaleTest, AgendaViewsCountTwoStaffBookingsOncePerPerson) {
    addService(1, "Masaj", 100);
    addStaff(1, "Zeynep");
    addStaff(2, "Ali");
    // Entry 1 is booked for two staff and must appear once per person in each view; entry 2, which
    // has no times, appears once.
    addEntry(1, QDateTime(QDate(2026, 5, 12), QTime(10, 0)), QDateTime(QDate(2026, 5, 12), QTime(11, 0)), 1,
             0, 0, 0, 2, 0, 1);
    addEntry(2, {}, {}, 1, 0, 0, 0, 0, 0, 1);
    for (const char* view : {"VWAJANDA", "QAJANDA"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 1 AND GOREVLIID = 1").arg(view)),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 1 AND GOREVLIID = 2").arg(view)),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 2").arg(view)), 1);
    }
    QueryResult rows;
    ASSERT_TRUE(
        dm().DB().run("SELECT ID, SAAT, TARIH, HIZMETADI, GOREVLIADI FROM VWAJANDA3 ORDER BY ID", {}, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, "SAAT").toString(), "10:00");
    EXPECT_EQ(rows.value(0, "GOREVLIADI").toString(), "Zeynep");
    // An entry with no start is shown in VWAJANDA3 on 2020-01-01.
    EXPECT_EQ(QueryResult::toDate(rows.value(1, "TARIH")), QDate(2020, 1, 1));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SpaSaleTest);
