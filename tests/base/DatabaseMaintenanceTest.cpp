/*
 * Tests database maintenance and start-up preparation against a real database: general maintenance
 * building the catalogue of main and setup tables, computed columns, one-time fixes, applying a
 * table definition over an older shape, start-up seeding, version markers per table group, look-up
 * indexes, a non-empty service type on old databases, and creating company databases. The fixture
 * turns a schema into text for before-and-after comparison, gives each test its own company
 * database name, drops that database on PostgreSQL, and checks for a primary key in each engine's
 * own catalog. In these tests count returns -1 for a table that is not there.
 */
#include "datamodule/DatabaseMaintenance.h"
#include "data/TableSchema.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/SpaTables.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "data/catalogue/TFdmSPATable.h"
#include "datamodule/CompanyDatabases.h"
#include "datamodule/StartupPreparation.h"
#include "foundation/IniFile.h"
#include "support/DbTest.h"
#include "users/CompanyList.h"
#include "users/LoginService.h"
#include "users/UserAccounts.h"

#include <QSet>

using namespace mirava;
using namespace mirava::test;

namespace {

class DatabaseMaintenanceTest : public DbTest {
protected:
    // The main connection's tables are the two catalogues joined.
    QVector<TableDef> mainTables() { return TFDMSTDTABLO::tables() + TFdmSPATable::tables(); }

    // Table → its columns, as the engine reports them.
    QMap<QString, QStringList> schema(TMiravaDB& db, const QVector<TableDef>& tables) {
        // Each table's cached schema is dropped first so the engine is asked again. Every column
        // becomes name:kind:size, so comparing maps compares shapes.
        QMap<QString, QStringList> result;
        for (const TableDef& t : tables) {
            TableSchema::invalidate(db, t.name);
            for (const ColumnInfo& c : TableSchema::columns(db, t.name))
                result[t.name].append(c.name + ":" + QString::number(int(c.kind)) + ":" +
                                      QString::number(c.size));
        }
        return result;
    }
    // A database name of its own per test: tests run in parallel on one server.
    QString companyName() const {
        // On PostgreSQL the name comes from the last part of home(), lowercased with dots and
        // dashes removed, plus _c. SQLite uses a fixed name.
        return engine() == DbEngine::PostgreSQL
                   ? QString("%1_c").arg(home().section('/', -1).toLower().remove('.').remove('-'))
                   : QStringLiteral("IKINCI");
    }
    void dropCompanyDatabase(const QString& name) {
        if (engine() != DbEngine::PostgreSQL)
            return;
        // Both connections are closed and the main one is pointed at the postgres database, since
        // PostgreSQL will not drop the database a session is using. FORCE also ends any other
        // sessions on it.
        dm().DB().close();
        dm().DBSetup().close();
        dm().DB().setConnectionString(BuildConnectionString(dm().LoadDatabaseSettings(), "postgres"));
        dm().DB().setBeforeConnect(nullptr);
        dm().DB().run("DROP DATABASE IF EXISTS \"" + name + "\" WITH (FORCE)");
    }
    bool hasPrimaryKey(const QString& table) {
        QueryResult rows;
        // PostgreSQL stores unquoted names in lower case, hence lower(?). SQLite marks key columns
        // with pk > 0.
        if (engine() == DbEngine::PostgreSQL) {
            dm().DB().run(
                "SELECT 1 FROM information_schema.table_constraints WHERE table_schema = current_schema() "
                "AND table_name = lower(?) AND constraint_type = 'PRIMARY KEY'",
                {table}, &rows);
            return !rows.isEmpty();
        }
        dm().DB().run("SELECT 1 FROM pragma_table_info(?) WHERE pk > 0", {table}, &rows);
        return !rows.isEmpty();
    }
};

// Progress is reported nine times. Afterwards every main table has columns and a primary key,
// every setup table exists, and SAYACLAR has one row per table with a counter key. UYE_AYSONU
// holds 1213 rows, including a leap day and 2100-12-31.
TEST_P(DatabaseMaintenanceTest, GeneralMaintenanceBuildsTheWholeCatalogueOnce) {
    QStringList steps;
    ASSERT_TRUE(DatabaseMaintenance(dm()).GenelBakim([&steps](int step, int steps_, const QString&) {
        steps.append(QStringLiteral("%1/%2").arg(step).arg(steps_));
    }));
    EXPECT_EQ(steps.size(), 9);
    QSet<QString> counterTables;
    for (const TableDef& t : mainTables()) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_FALSE(TableSchema::columns(dm().DB(), t.name).isEmpty());
        EXPECT_TRUE(hasPrimaryKey(t.name));
        if (t.hasCounterKey())
            counterTables.insert(t.name);
    }
    for (const TableDef& t : SetupCatalogTables::tables())
        EXPECT_FALSE(TableSchema::columns(dm().DBSetup(), t.name).isEmpty()) << t.name.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SAYACLAR"), counterTables.size());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE_AYSONU"), 1213);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE_AYSONU WHERE AYSONU = " +
                    dm().DB().dialect().dateLiteral({2100, 12, 31})),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE_AYSONU WHERE AYSONU = " +
                    dm().DB().dialect().dateLiteral({2024, 2, 29})),
              1);

    const auto before = schema(dm().DB(), mainTables());
    // The second run changes no table, fills nothing twice and installs the versioned objects again.
    ASSERT_TRUE(dm().DB().run("DROP VIEW LOGLISTESI"));
    ASSERT_TRUE(DatabaseMaintenance(dm()).GenelBakim());
    EXPECT_EQ(schema(dm().DB(), mainTables()), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE_AYSONU"), 1213);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGLISTESI"), 0);
}

TEST_P(DatabaseMaintenanceTest, ComputedColumnsFollowTheirRows) {
    ASSERT_TRUE(DatabaseMaintenance(dm()).GenelBakim());
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEKART (UYEID, ADI, SOYADI, UTIPID, MID) VALUES (1, 'Ayşe', 'Kaya', 5, NULL), "
        "(2, 'Otel', NULL, 5, 300), (3, NULL, 'Spa', 0, NULL)"));
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT UYEID, SPAUYE, ADISOYADI FROM UYEKART ORDER BY UYEID", {}, &rows));
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(0, 1).toInt(), 0);
    EXPECT_EQ(rows.value(0, 2).toString(), "Ayşe Kaya");
    EXPECT_EQ(rows.value(1, 1).toInt(), 1);
    EXPECT_EQ(rows.value(1, 2).toString(), "Otel ");
    EXPECT_EQ(rows.value(2, 1).toInt(), 1);
    ASSERT_TRUE(dm().DB().run("INSERT INTO AJANDA (ID, INDORAN) VALUES (1, NULL), (2, 25)"));
    EXPECT_EQ(SQLLookup("SELECT INDTUTAR FROM AJANDA WHERE ID = 1").toDouble(), 0.0);
    EXPECT_EQ(SQLLookup("SELECT INDTUTAR FROM AJANDA WHERE ID = 2").toDouble(), 0.75);
}

// Price seeding copies only the types with a non-zero price (1 and 3), and a type without a
// currency gets TL. A missing payment day takes the contract's day of month (17), and a set one
// (3) is kept. A second seeding adds nothing. count also reads a single value here.
TEST_P(DatabaseMaintenanceTest, OneTimeFixesFillOnlyWhatIsMissing) {
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyCatalogue());
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO UYELIKTIP (UTIPID, UYELIKTIPI, BEDELI, DOVIZ) VALUES (1, 'AYLIK', 100, "
                      "'EUR'), (2, 'BEDAVA', 0, NULL), (3, 'YILLIK', 900, NULL)"));
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRUYEUYELIK (UUYELIKID, UYEID, SOZLESMETARIHI, ODEME_GUNU) VALUES (5, 1, ?, "
        "NULL), (6, 1, ?, 3)",
        {QDate(2026, 3, 17), QDate(2026, 3, 18)}));
    DatabaseMaintenance maintenance(dm());
    maintenance.seedMembershipPrices();
    maintenance.fillPaymentDays();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT WHERE UTIPID = 3 AND DOVIZ = 'TL' AND TUTAR = 900"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT WHERE UTIPID = 1 AND DOVIZ = 'EUR'"), 1);
    EXPECT_EQ(count("SELECT ODEME_GUNU FROM KRUYEUYELIK WHERE UUYELIKID = 5"), 17);
    EXPECT_EQ(count("SELECT ODEME_GUNU FROM KRUYEUYELIK WHERE UUYELIKID = 6"), 3);
    maintenance.seedMembershipPrices();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRUTIP_FIYAT"), 2);
}

// The old SAYACLAR has no key, and applying the definition over it must still succeed.
TEST_P(DatabaseMaintenanceTest, ApplyingATableAddsAndWidensButNeverNarrows) {
    // Older databases made these tables without keys.
    ASSERT_TRUE(dm().DB().run("CREATE TABLE SAYACLAR (TABLENAME VARCHAR(50), SIRANO INTEGER)"));
    ASSERT_TRUE(dm().DB().run("CREATE TABLE DENEME (DENEMEID INTEGER, KISA VARCHAR(5), UZUN VARCHAR(80))"));
    ASSERT_TRUE(
        DatabaseMaintenance(dm()).applyTable(dm().DB(), {"SAYACLAR", {Txt("TABLENAME", 50), Int("SIRANO")}}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO DENEME (DENEMEID) VALUES (41)"));
    const TableDef table{"DENEME", {Int("DENEMEID"), Txt("KISA", 30), Txt("UZUN", 10), Dt("YENI")}};
    // YENI is added, UZUN stays 80 rather than narrowing to 10, and KISA grows to 30. The width is
    // checked only on PostgreSQL, but the 30-character update must succeed on both engines.
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyTable(dm().DB(), table));
    QMap<QString, ColumnInfo> columns;
    for (const ColumnInfo& c : TableSchema::columns(dm().DB(), "DENEME"))
        columns.insert(c.name.toUpper(), c);
    ASSERT_TRUE(columns.contains("YENI"));
    EXPECT_EQ(columns["UZUN"].size, 80);
    if (engine() == DbEngine::PostgreSQL) {
        EXPECT_EQ(columns["KISA"].size, 30);
    }
    ASSERT_TRUE(dm().DB().run("UPDATE DENEME SET KISA = ?", {QString(30, 'k')}));
    EXPECT_FALSE(dm().DB().run("INSERT INTO DENEME (DENEMEID) VALUES (41)")) << "the key is unique now";
    // The counter gives the number after the largest key next.
    EXPECT_EQ(count("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME = 'DENEME'"), 42);
}

// An empty database gets 8 days, 16 transaction types, TL in DOVIZ and 8 language codes in the
// setup database, with ERISIM and LOGLISTESI left empty. A second run duplicates nothing.
TEST_P(DatabaseMaintenanceTest, StartUpSeedsAnEmptyDatabaseOnlyOnce) {
    QString error;
    ASSERT_TRUE(StartupPreparation(dm()).run(&error)) << error.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRGUN"), 8);
    EXPECT_EQ(count("SELECT GUNID FROM KRGUN WHERE GUN = 'Pazar'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEMTIP"), 16);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEMTIP WHERE TIPI = 'PARA IADE'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'TL' AND ADI = 'TURK LIRASI'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ERISIM"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM LOGLISTESI"), 0);
    EXPECT_EQ(SQLLookup("SELECT COUNT(*) FROM LANGCODE", &dm().DBSetup()), "8");
    ASSERT_TRUE(StartupPreparation(dm()).run(&error));
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRGUN"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEMTIP"), 16);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOVIZ"), 1);
}

// Each group's marker under Guncelleme reads 1 after the first run. While it stays 1, a later run
// does not bring back tables dropped behind its back.
TEST_P(DatabaseMaintenanceTest, AStartAppliesEachGroupADatabaseHasNotHadInItsVersion) {
    StartupPreparation start(dm());
    start.applyCatalogueOnce();
    for (const auto& [db, group] : DatabaseMaintenance(dm()).catalogue())
        EXPECT_EQ(ReadParam("Guncelleme", group->marker()), "1") << group->name.toStdString();
    // Tables dropped behind the markers' back stay away ...
    for (const char* table : {"KRHIZMETGRUP", "UYEBONUS"}) {
        ASSERT_TRUE(dm().DB().run(QStringLiteral("DROP TABLE %1").arg(table)));
        // The cached schema would still list the table otherwise.
        TableSchema::invalidate(dm().DB(), table);
    }
    start.applyCatalogueOnce();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRHIZMETGRUP"), -1);
    // ... until their group comes in a version the database has not had, as when the spa raises its own.
    ASSERT_TRUE(WriteParam("Guncelleme", SpaTables::group().marker(), "0"));
    start.applyCatalogueOnce();
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRHIZMETGRUP"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEBONUS"), -1) << "the entry group's version is the same";
    EXPECT_EQ(ReadParam("Guncelleme", SpaTables::group().marker()), "1");
}

// The rows a card reads by member are found through an index, also on a database made before it.
TEST_P(DatabaseMaintenanceTest, ATableGetsTheLookUpIndexesItDeclares) {
    // SQLite keeps index names as written, and PostgreSQL lowercases them.
    const auto indexed = [this](const QString& name) {
        return count(engine() == DbEngine::SQLite
                         ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'"
                         : "SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower('" + name + "')");
    };
    // A table with the old shape and no index, as on a database made before the index existed.
    ASSERT_TRUE(dm().DB().run("CREATE TABLE UYEGELIS (UYEGELISID INTEGER, UYEID INTEGER)"));
    EXPECT_EQ(indexed("IX_UYEGELIS_UYEID_TARIH"), 0);
    ASSERT_TRUE(applyTables({"UYEGELIS", "UYEFOTO"}));
    EXPECT_EQ(indexed("IX_UYEGELIS_UYEID_TARIH"), 1);
    EXPECT_EQ(indexed("IX_UYEFOTO_UYEID"), 1);
    ASSERT_TRUE(applyTables({"UYEGELIS"})) << "applying again keeps the index";
    EXPECT_EQ(indexed("IX_UYEGELIS_UYEID_TARIH"), 1);
}

TEST_P(DatabaseMaintenanceTest, AServiceTypeIsNeverEmptyAlsoOnDatabasesMadeBefore) {
    const struct {
        const char* shape;
        const char* oldColumns;
    } cases[] = {
        {"new database", nullptr},
        {"type allowing empty values",
         "HIZMETID INTEGER NOT NULL PRIMARY KEY, HIZMETADI VARCHAR(50), TIPI SMALLINT"},
        {"no type yet", "HIZMETID INTEGER NOT NULL PRIMARY KEY, HIZMETADI VARCHAR(50)"},
    };
    // Each shape starts clean: views first, then the table, then every Guncelle marker in CONFIG
    // and the cache, so start-up applies all groups again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // The views over the services go first: the server refuses to drop a table a view reads.
        for (const char* view : {"HIZMETLER", "VWHIZMET", "VWHIZMETOFF", "VWHIZMETGOREVLI", "VWHIZMETALET",
                                 "VWMEKANHIZMET", "VWAJANDA3"})
            dm().DB().run(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QString::fromLatin1(view)));
        dm().DB().run("DROP TABLE IF EXISTS KRHIZMET");
        dm().DB().run("DELETE FROM CONFIG WHERE SECTIONSTR LIKE 'Guncelle%'");
        dm().paramCache().clear();
        TableSchema::invalidate(dm().DB(), "KRHIZMET");
        if (c.oldColumns) {
            ASSERT_TRUE(dm().DB().run(QStringLiteral("CREATE TABLE KRHIZMET (%1)").arg(c.oldColumns)));
            ASSERT_TRUE(dm().DB().run("INSERT INTO KRHIZMET (HIZMETID, HIZMETADI) VALUES (1, 'MASAJ')"));
            // Lists read the table through views: they must survive the change.
            ASSERT_TRUE(dm().DB().run("CREATE VIEW HIZMETLER AS SELECT HIZMETID, HIZMETADI FROM KRHIZMET"));
        }
        QString error;
        ASSERT_TRUE(StartupPreparation(dm()).run(&error)) << error.toStdString();
        if (c.oldColumns) {
            // The old row gets type 0, and the view over the table still reads it.
            EXPECT_EQ(count("SELECT COUNT(*) FROM KRHIZMET WHERE HIZMETID = 1 AND TIPI = 0"), 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM HIZMETLER"), 1);
        }
        ASSERT_TRUE(dm().DB().run("INSERT INTO KRHIZMET (HIZMETID, HIZMETADI) VALUES (2, 'SAUNA')"));
        EXPECT_EQ(count("SELECT TIPI FROM KRHIZMET WHERE HIZMETID = 2"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KRHIZMET WHERE TIPI IS NULL"), 0);
        // After start-up, an omitted type becomes 0, and an explicit NULL is refused on insert and
        // update.
        EXPECT_FALSE(dm().DB().run("INSERT INTO KRHIZMET (HIZMETID, TIPI) VALUES (3, NULL)"));
        EXPECT_FALSE(dm().DB().run("UPDATE KRHIZMET SET TIPI = NULL"));
    }
}

// Each engine refuses the HAVUZ row in its own way. Seeding still writes the other 15 of 16 types
// and shows one error.
TEST_P(DatabaseMaintenanceTest, OneFailingSeedRowDoesNotStopTheOthers) {
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyCatalogue());
    if (engine() == DbEngine::PostgreSQL) {
        ASSERT_TRUE(
            dm().DB().run("ALTER TABLE ISLEMTIP ADD CONSTRAINT HAVUZ_YOK CHECK (ISLEMADI <> 'HAVUZ')"));
    } else {
        ASSERT_TRUE(
            dm().DB().run("CREATE TRIGGER HAVUZ_YOK BEFORE INSERT ON ISLEMTIP WHEN NEW.ISLEMADI = 'HAVUZ' "
                          "BEGIN SELECT RAISE(ABORT, 'havuz yok'); END"));
    }
    StartupPreparation(dm()).seedTransactionTypes();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISLEMTIP"), 15);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), 1);
}

TEST_P(DatabaseMaintenanceTest, ANewCompanyDatabaseIsCreatedRegisteredAndOffered) {
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyCatalogue());
    CompanyDatabases companies(dm());
    const QString name = companyName();
    QString error;
    messages().answerConfirm(ConfirmResult::Yes);
    // Creating the database registers it in the list and moves the main connection into it. It
    // stores a SIRKETLER row whose connection text does not contain Provider, and asks whether to
    // open it at start-up. The INI then names it under the engine's own key.
    ASSERT_TRUE(companies.create(name, &error)) << error.toStdString();
    EXPECT_TRUE(companies.list().contains(name));
    EXPECT_EQ(SQLLookup("SELECT COUNT(*) FROM UYEKART"), "0")
        << "the main connection works in the new database";
    EXPECT_EQ(SQLLookup("SELECT SIRKETADI FROM SIRKETLER WHERE SIRKETADI = '" + name + "'", &dm().DBSetup()),
              name);
    EXPECT_FALSE(SQLLookup("SELECT SIRKETCS FROM SIRKETLER WHERE SIRKETADI = '" + name + "'", &dm().DBSetup())
                     .contains("Provider"))
        << "the connection text is stored sealed";
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Bu veritabanının açılışta otomatik olarak gelmesini ister misiniz.?"});
    IniFile ini(home() + "/Database.Ini");
    ini.load();
    EXPECT_TRUE(ini.value(engine() == DbEngine::PostgreSQL ? "SQL Server Params" : "Fitness",
                          engine() == DbEngine::PostgreSQL ? "Database Name" : "Veri Tabanı Dosyası")
                    .contains(name));
    // A second create with the same name fails with an error, and a name carrying quotes and SQL
    // is refused.
    EXPECT_FALSE(companies.create(name, &error));
    EXPECT_EQ(error, "Bu veritabanı zaten mevcut!");
    EXPECT_FALSE(companies.create("a\"; DROP DATABASE x; --", &error));
    dropCompanyDatabase(name);
}

TEST_P(DatabaseMaintenanceTest, ANewCompanyDatabaseMadeAfterALoginIsTheOneWorkedIn) {
    ASSERT_TRUE(DatabaseMaintenance(dm()).applyCatalogue());
    UserAccounts accounts(dm());
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + accounts.table() +
                              " (KODU, ADI, YETKISI, YGRUBU) VALUES ('GENEL', 'GENEL', 7, 1)"));
    QString error;
    ASSERT_TRUE(accounts.addUser("AHMET", "Ahmet", "GENEL", &error)) << error.toStdString();
    ASSERT_TRUE(accounts.setPassword(accounts.findUser("AHMET")->id, "gizli"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI) VALUES (1, 'ESKI')"));
    // The current company has a table the catalogue would put back.
    ASSERT_TRUE(dm().DB().run("DROP TABLE KRHIZMETGRUP"));

    // The login screen lists the companies and switches to the chosen one before the checks.
    CompanyList list(dm());
    ASSERT_TRUE(list.ensure());
    const QVector<Company> before = list.companies();
    ASSERT_EQ(before.size(), 1);
    ASSERT_TRUE(list.switchTo(before[0].id, &error)) << error.toStdString();
    // Logs in through the company chosen on the login screen, as the application does before
    // creating.
    ASSERT_TRUE(LoginService(dm(), true).login({"AHMET", "gizli", {}}, {}).ok);

    const QString name = companyName();
    messages().answerConfirm(ConfirmResult::No);
    ASSERT_TRUE(CompanyDatabases(dm()).create(name, &error)) << error.toStdString();
    // The main connection now works in the new database, and every main table is there.
    EXPECT_TRUE(dm().DB().databaseName().contains(name)) << dm().DB().databaseName().toStdString();
    EXPECT_EQ(SQLLookup("SELECT COUNT(*) FROM UYEKART"), "0");
    // Every table, also those the login had just read in the company left.
    for (const TableDef& t : mainTables())
        EXPECT_TRUE(dm().DB().run("SELECT 1 FROM " + dm().DB().dialect().quoteIdentifier(t.name)))
            << t.name.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYEKART"), 1) << "the company left keeps its rows";
    // The company left keeps its rows and its missing table; the catalogue is not applied to it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KRHIZMETGRUP"), -1) << "and gets no catalogue";

    // Registered with its own connection: choosing it at the next login works in it, choosing the
    // old company goes back there.
    int created = 0;
    // Picks the new company's id by name; 0 means it was not registered.
    for (const Company& company : list.companies())
        created = company.name == name ? company.id : created;
    ASSERT_NE(created, 0);
    ASSERT_TRUE(list.switchTo(before[0].id, &error)) << error.toStdString();
    EXPECT_EQ(SQLLookup("SELECT ADI FROM UYEKART"), "ESKI");
    // Switching by id lands in each company's own database, so each registration keeps its own
    // connection.
    ASSERT_TRUE(list.switchTo(created, &error)) << error.toStdString();
    EXPECT_TRUE(dm().DB().databaseName().contains(name));
    EXPECT_EQ(SQLLookup("SELECT COUNT(*) FROM UYEKART"), "0");
    dropCompanyDatabase(name);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(DatabaseMaintenanceTest);
