/*
 * Builds the spa tables on the database DbTest provides and installs the currency, spa resource
 * and agenda database objects, then offers helpers that each insert one row with a parameterised
 * statement and fail the test through ASSERT when it is refused. Resources are always inserted
 * active; time columns hold a time on the fixed day 1899-12-30 and date columns the start of a
 * day. An ASSERT in a helper only leaves that helper, so a test that must stop after a refused
 * insert has to check for a fatal failure itself.
 */
#include "support/SpaFixture.h"

#include "currency/CurrencyDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "datamodule/DatabaseMaintenance.h"
#include "spa/AgendaDbObjects.h"
#include "spa/SpaResourceObjects.h"

namespace mirava::test {

namespace {

// Zero becomes a typed null integer, so an id of 0 reaches the row as NULL rather than as a
// reference to row 0.
QVariant spaFixtureOrNull(int id) {
    return id != 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

void SpaFixture::SetUp() {
    DbTest::SetUp();
    // The base set-up may skip the test or fail; its ASSERTs only left DbTest::SetUp, so this
    // check keeps the spa set-up from running after it.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(applyTables(
        {"KRHIZMET",    "KRHIZMETGRUP",  "KRGOREVLI",       "KRGMEKAN",     "KRMEKAN",       "KRALET",
         "KRSATAN",     "KRGUN",         "KRHIZMETGOREVLI", "KRHIZMETALET", "KRMEKANHIZMET", "KRMEKANGOREVLI",
         "KRMEKANALET", "KRALETGOREVLI", "KRHIZMETOFF",     "KRGRVLOFF",    "KRMEKANOFF",    "KRALETOFF",
         "AJANDA",      "AJANDA_LOG",    "SAYACLAR",        "DOVIZISL",     "UYEKART",       "USER"}));
    // Computed columns are rebuilt once the tables exist and before any database object is
    // installed.
    DatabaseMaintenance(dm()).recreateComputedColumns();
    DbObjectInstaller installer(dm());
    CurrencyDbObjects::install(installer);
    SpaResourceObjects::install(installer);
    AgendaDbObjects::install(installer);
    // After the installs, no CONFIG row of section Guncelleme may hold the value '0'; when one
    // does, the failure message carries the error log.
    ASSERT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE SECTIONSTR = 'Guncelleme' AND VALUESTR = '0'"), 0)
        << errorLogText().toStdString();
}

void SpaFixture::addService(int id, const QString& name, double price, const QString& currency, int sure,
                            const QVariant& paketmi, const QString& content, int tgunu) {
    // ASAAT and KSAAT get 07:00 and 23:00 on 1899-12-30; every service added here has AKTIF 1,
    // TIPI 0 and ADET 1.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRHIZMET (HIZMETID, HIZMETADI, FIYAT, DOVIZ, SURE, AKTIF, PAKETMI, "
        "PAKETICERIK, TGUNU, ASAAT, KSAAT, TIPI, ADET) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, "
        "0, 1)",
        {id, name, price, currency, sure, paketmi, content, tgunu,
         QDateTime(QDate(1899, 12, 30), QTime(7, 0)), QDateTime(QDate(1899, 12, 30), QTime(23, 0))}))
        << dm().DB().lastError().toStdString();
}

void SpaFixture::addStaff(int id, const QString& name, int tgunu) {
    // Staff rows, like rooms and equipment below, take the same 07:00 and 23:00 values in ASAAT
    // and KSAAT.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRGOREVLI (GOREVLIID, GOREVLIADI, AKTIF, TGUNU, ASAAT, KSAAT) VALUES (?, ?, "
        "1, ?, ?, ?)",
        {id, name, tgunu, QDateTime(QDate(1899, 12, 30), QTime(7, 0)),
         QDateTime(QDate(1899, 12, 30), QTime(23, 0))}));
}

void SpaFixture::addRoom(int id, const QString& name, int capacity) {
    // A room's TGUNU is always 0 here, unlike services and staff, whose TGUNU the caller may set.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO KRMEKAN (MEKANID, MEKANADI, AKTIF, KAPASITE, TGUNU, ASAAT, KSAAT) VALUES "
                      "(?, ?, 1, ?, 0, ?, ?)",
                      {id, name, capacity, QDateTime(QDate(1899, 12, 30), QTime(7, 0)),
                       QDateTime(QDate(1899, 12, 30), QTime(23, 0))}));
}

void SpaFixture::addEquipment(int id, const QString& name) {
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO KRALET (ALETID, ALETADI, AKTIF, TGUNU, ASAAT, KSAAT) VALUES (?, ?, 1, 0, "
                      "?, ?)",
                      {id, name, QDateTime(QDate(1899, 12, 30), QTime(7, 0)),
                       QDateTime(QDate(1899, 12, 30), QTime(23, 0))}));
}

void SpaFixture::addLink(const QString& table, int first, int second, bool suitable) {
    static const QHash<QString, QPair<QString, QString>> columns{
        {"KRHIZMETGOREVLI", {"HIZMETID", "GOREVLIID"}}, {"KRHIZMETALET", {"HIZMETID", "ALETID"}},
        {"KRMEKANHIZMET", {"MEKANID", "HIZMETID"}},     {"KRMEKANGOREVLI", {"MEKANID", "GOREVLIID"}},
        {"KRMEKANALET", {"MEKANID", "ALETID"}},         {"KRALETGOREVLI", {"ALETID", "GOREVLIID"}}};
    // A table missing from the map gives two empty column names, so the statement cannot be valid
    // and the assertion fails.
    const auto pair = columns.value(table);
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + table + " (" + pair.first + ", " + pair.second +
                                  ", UYGUN) VALUES (?, ?, ?)",
                              {first, second, suitable ? 1 : 0}));
}

void SpaFixture::addClosure(const QString& table, const QString& resourceColumn, int resourceId,
                            const QDateTime& from, const QDateTime& to) {
    // The key column is named from the resource column without its last two letters: GOREVLIID
    // gives GOREVLIOFFID.
    const QString key = resourceColumn.chopped(2) + "OFFID";
    // The key is resourceId × 100 plus the rows already in the table: staff 3 with two closures
    // present gets 302, which stays distinct while the table holds fewer than 100 rows. Each end
    // is split into a date at the start of its day and a time on 1899-12-30.
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + table + " (" + key + ", " + resourceColumn +
                                  ", BTARIH, BSAAT, STARIH, SSAAT) VALUES (?, ?, ?, ?, ?, ?)",
                              {resourceId * 100 + count("SELECT COUNT(*) FROM " + table), resourceId,
                               from.date().startOfDay(), QDateTime(QDate(1899, 12, 30), from.time()),
                               to.date().startOfDay(), QDateTime(QDate(1899, 12, 30), to.time())}))
        << dm().DB().lastError().toStdString();
}

void SpaFixture::addRate(const QString& code, const QDate& day, double rate) {
    // The one rate is written to all four rate columns, KUR1 to KUR4.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) VALUES (?, ?, ?, ?, ?, ?)",
                      {day.startOfDay(), code, rate, rate, rate, rate}));
}

void SpaFixture::addEntry(int id, const QDateTime& start, const QDateTime& finish, int staff, int room,
                          int equipment, int durum, int staff2, int options, int service) {
    // START goes through the dialect's identifier quoting, unlike the other columns; an invalid
    // start or finish is bound as a typed null date-time, and zero staff, room, equipment, option
    // and service ids as NULL. TYPE is always 0.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO AJANDA (ID, TYPE, " + dm().DB().dialect().quoteIdentifier("START") +
                          ", FINISH, GOREVLIID, MEKANID, ALETID, DURUM, GOREVLIID2, OPTIONS, HIZMETID) "
                          "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {id, start.isValid() ? QVariant(start) : QVariant(QMetaType(QMetaType::QDateTime)),
                       finish.isValid() ? QVariant(finish) : QVariant(QMetaType(QMetaType::QDateTime)),
                       spaFixtureOrNull(staff), spaFixtureOrNull(room), spaFixtureOrNull(equipment), durum,
                       spaFixtureOrNull(staff2), spaFixtureOrNull(options), spaFixtureOrNull(service)}))
        << dm().DB().lastError().toStdString();
}

void SpaFixture::addMember(int id, const QString& first, const QString& last, const QString& card) {
    // The member row gets only the id, names and card number.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO) VALUES (?, ?, ?, ?)",
                              {id, first, last, card}));
}

} // namespace mirava::test
