/*
 * Tests DbObjectInstaller, which creates views, functions and triggers, runs one-off statements
 * and adds columns, each under a version whose mark is kept in the parameter store. A step runs
 * while its mark for that name and version is not set, sets the mark to 1 on success and leaves it
 * 0 on failure; deleting the marks lets it run again. The fixture creates a LOG table with quoted
 * reserved-word names and a plain UYE table, and turns tracing on so that errors not shown as
 * messages can be read from dm().trace(). CoreDbObjects::install is checked through the LOGLISTESI
 * view and the FN_READEXEINI function.
 */
#include "data/DbObjectInstaller.h"
#include "data/CoreDbObjects.h"
#include "data/TableDef.h"
#include "foundation/SqlQuote.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class DbObjectInstallerTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const SqlDialect& d = dm().DB().dialect();
        // LOG, USER and TABLE go through quoteIdentifier, and the identity and date-time column
        // types come from the dialect, so one statement builds the table on each engine.
        ASSERT_TRUE(dm().DB().run(
            "CREATE TABLE " + d.quoteIdentifier("LOG") + " (LOGID " + d.identityColumn() + ", TARIH " +
            d.columnType(ColumnKind::DateTime) + ", SAAT " + d.columnType(ColumnKind::DateTime) + ", " +
            d.quoteIdentifier("USER") + " VARCHAR(15), ISLEM VARCHAR(10), " + d.quoteIdentifier("TABLE") +
            " VARCHAR(15), KAYITNO VARCHAR(25), DEGISIKLIK VARCHAR(100), ICERIK1 TEXT)"));
        ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE (UYEID INTEGER, ADI VARCHAR(50))"));
        // With tracing on, error lines stay in dm().trace(), where the tests look when an error is
        // not shown as a message.
        dm().trace().setEnabled(true);
    }

    // Wraps any query as a derived table, so one COUNT(*) tells whether it returned a row.
    bool exists(const QString& sql) { return count("SELECT COUNT(*) FROM (" + sql + ") AS X") > 0; }
    // The dialect's table existence query is used for views as well; the view counts as present
    // when that query returns any row.
    bool viewExists(const QString& name) { return exists(dm().DB().dialect().tableExistsSql(name)); }
    void dropView(const QString& name) { ASSERT_TRUE(dm().DB().run("DROP VIEW " + name)); }
    // Reads a mark from the parameter store and returns "(none)" when the key is absent, so a
    // missing mark differs from a stored 0.
    QString marker(const QString& section, const QString& key) {
        QString value;
        return dm().params().find(section, key, value) ? value : QStringLiteral("(none)");
    }
    // What "Genel Bakım" does to the installation marks.
    void forgetInstallations() {
        ASSERT_TRUE(
            dm().DB().run("DELETE FROM CONFIG WHERE PROGNAME = 'Fitness' AND SECTIONSTR LIKE 'Guncelle%'"));
        // The cache is cleared after the direct DELETE, so later reads see the marks gone instead
        // of values cached earlier.
        ClearParamCache();
    }
    // Writes the terminal parameter that decides whether a technical schema error is shown as an
    // Error message ("1") or only traced ("0").
    void warnTechnicalErrors(const char* on) {
        ASSERT_TRUE(WriteTerminalParam("Database Islemleri", "Teknik Hata Mesajlarini Uyar",
                                       QString::fromLatin1(on)));
    }
    // Calls FN_READEXEINI with bound parameters and returns the single cell of its one-row result.
    QVariant readExeIni(const QString& program, const QString& section, const QString& key) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT FN_READEXEINI(?, ?, ?)", {program, section, key}, &rows));
        return rows.value(0, 0);
    }
};

TEST_P(DbObjectInstallerTest, LogListShowsTheLogUnderItsOwnNames) {
    const SqlDialect& d = dm().DB().dialect();
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 0));
    // The row is inserted under the table's own column names. The view must then show USER as
    // KULLANICI and TABLE as TABLOADI.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO " + d.quoteIdentifier("LOG") + " (TARIH, SAAT, " +
                          d.quoteIdentifier("USER") + ", ISLEM, " + d.quoteIdentifier("TABLE") +
                          ", KAYITNO, DEGISIKLIK, ICERIK1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                      {when, when, "ADMIN", "Update", "UYE", "17", "ADI: AHMET -> MEHMET", "uzun içerik"}));
    DbObjectInstaller installer(dm());
    CoreDbObjects::install(installer);
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT * FROM LOGLISTESI", {}, &rows));
    QStringList fields;
    for (const QString& f : rows.fieldNames())
        fields.append(f.toUpper());
    // Field names are upper-cased before the comparison, and the expected order puts ICERIK1
    // before KAYITNO and DEGISIKLIK.
    EXPECT_EQ(fields, QStringList({"LOGID", "TARIH", "SAAT", "KULLANICI", "ISLEM", "TABLOADI", "ICERIK1",
                                   "KAYITNO", "DEGISIKLIK"}));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "LOGID").toInt(), 1);
    EXPECT_EQ(QueryResult::toDateTime(rows.value(0, "TARIH")), when);
    EXPECT_EQ(rows.value(0, "KULLANICI").toString(), "ADMIN");
    EXPECT_EQ(rows.value(0, "ISLEM").toString(), "Update");
    EXPECT_EQ(rows.value(0, "TABLOADI").toString(), "UYE");
    EXPECT_EQ(rows.value(0, "ICERIK1").toString(), "uzun içerik");
    EXPECT_EQ(rows.value(0, "KAYITNO").toString(), "17");
    EXPECT_EQ(rows.value(0, "DEGISIKLIK").toString(), "ADI: AHMET -> MEHMET");
    // Installing records the marks LOGLISTESI 3 and FN_READEXEINI 2, and one Wait message is shown
    // for each object as it is created.
    EXPECT_EQ(marker("Guncelleme", "LOGLISTESI 3 Olusturuldu"), "1");
    EXPECT_EQ(marker("Guncelleme", "FN_READEXEINI 2 Olusturuldu"), "1");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Wait),
              QStringList({"LOGLISTESI is being created...", "FN_READEXEINI is being created..."}));
}

TEST_P(DbObjectInstallerTest, ReadExeIniAnswersAStoredValueAnEmptyTextOrNull) {
    // The section and key carry single and double quotes and non-ASCII letters, so the lookup is
    // tested with texts that need quoting.
    ASSERT_TRUE(WriteParam("O'Brien's \"Bölüm\"", "Müşteri'nin Adı", "it's ok"));
    ASSERT_TRUE(WriteParam("Genel", "Bos Deger", ""));
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)",
                      {"Fitness", "Genel", "Degersiz", QVariant(QMetaType::fromType<QString>())}));
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)",
                      {"Otel", "Genel", "Degersiz", "baska program"}));
    DbObjectInstaller installer(dm());
    CoreDbObjects::install(installer);
    // A stored empty text and a stored NULL both come back as an empty text. Only a missing key,
    // or a section that matches just in part, gives NULL.
    const struct {
        const char* program;
        const char* section;
        const char* key;
        QVariant expected; // a null QVariant: SQL NULL
    } cases[] = {
        {"Fitness", "O'Brien's \"Bölüm\"", "Müşteri'nin Adı", QString("it's ok")},
        {"Fitness", "Genel", "Bos Deger", QString("")},
        {"Fitness", "Genel", "Degersiz", QString("")},
        {"Otel", "Genel", "Degersiz", QString("baska program")},
        {"Fitness", "Genel", "Yok", QVariant()},
        {"Fitness", "O'Brien's", "Müşteri'nin Adı", QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " / " + c.section + " / " + c.key);
        const QVariant value =
            readExeIni(QString::fromUtf8(c.program), QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        // Nullness and text are compared separately, because a null QVariant and an empty QString
        // both give an empty toString.
        EXPECT_EQ(value.isNull(), c.expected.isNull());
        EXPECT_EQ(value.toString(), c.expected.toString());
    }
    // The function also serves literal SQL, the way report texts call it.
    QueryResult rows;
    // The literals built with SqlQuote must find the same stored value as the bound parameters
    // did.
    ASSERT_TRUE(dm().DB().run("SELECT FN_READEXEINI('Fitness', " + SqlQuote("O'Brien's \"Bölüm\"") + ", " +
                                  SqlQuote("Müşteri'nin Adı") + ")",
                              {}, &rows));
    EXPECT_EQ(rows.value(0, 0).toString(), "it's ok");
}

TEST_P(DbObjectInstallerTest, ObjectIsInstalledOncePerVersionUntilTheMarksAreDeleted) {
    DbObjectInstaller installer(dm());
    ASSERT_TRUE(installer.createView("1", "UYELISTESI", "SELECT UYEID, ADI FROM UYE"));
    ASSERT_TRUE(viewExists("UYELISTESI"));
    // The view is dropped behind the installer's back while its version 1 mark is set. The next
    // version 1 call returns true, creates nothing and shows no Wait message.
    dropView("UYELISTESI");
    messages().clear();
    EXPECT_TRUE(installer.createView("1", "UYELISTESI", "SELECT UYEID, ADI FROM UYE"));
    EXPECT_FALSE(viewExists("UYELISTESI"));
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Wait).isEmpty());

    // A new version string is a new mark, so version 2 creates the view again and records a mark
    // of its own.
    EXPECT_TRUE(installer.createView("2", "UYELISTESI", "SELECT UYEID FROM UYE"));
    EXPECT_TRUE(viewExists("UYELISTESI"));
    EXPECT_EQ(marker("Guncelleme", "UYELISTESI 2 Olusturuldu"), "1");

    dropView("UYELISTESI");
    // Once the marks are deleted, version 2 runs once more and the view is back.
    forgetInstallations();
    EXPECT_TRUE(installer.createView("2", "UYELISTESI", "SELECT UYEID FROM UYE"));
    EXPECT_TRUE(viewExists("UYELISTESI"));
}

TEST_P(DbObjectInstallerTest, NewVersionReplacesTheObject) {
    DbObjectInstaller installer(dm());
    ASSERT_TRUE(installer.createView("1", "UYELISTESI", "SELECT UYEID FROM UYE"));
    // Version 2 replaces the version 1 view instead of failing on the existing name, so only ADI
    // remains.
    ASSERT_TRUE(installer.createView("2", "UYELISTESI", "SELECT ADI FROM UYE"));
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT * FROM UYELISTESI", {}, &rows));
    EXPECT_EQ(rows.fieldNames().join(',').toUpper(), "ADI");
}

TEST_P(DbObjectInstallerTest, TriggerIsReplacedNotDoubled) {
    ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE_IZ (UYEID INTEGER, KAT INTEGER)"));
    // Each install passes two forms of the same trigger: a statement list with a plpgsql function
    // plus a trigger that runs it, and a single trigger statement with an inline body. factor is
    // the multiplier the trigger writes into KAT.
    auto install = [this](const QString& version, int factor) {
        const QString f = QString::number(factor);
        DbObjectInstaller installer(dm());
        return installer.createTrigger(
            version, "TR_UYE_IZ", "UYE",
            {"CREATE OR REPLACE FUNCTION TR_UYE_IZ_FN() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "INSERT INTO UYE_IZ VALUES (NEW.UYEID, NEW.UYEID * " +
                 f + "); RETURN NEW; END $$",
             "CREATE TRIGGER TR_UYE_IZ AFTER INSERT ON UYE FOR EACH ROW EXECUTE FUNCTION TR_UYE_IZ_FN()"},
            "CREATE TRIGGER TR_UYE_IZ AFTER INSERT ON UYE BEGIN INSERT INTO UYE_IZ VALUES (NEW.UYEID, "
            "NEW.UYEID * " +
                f + "); END");
    };
    ASSERT_TRUE(install("1", 2));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (5, 'AHMET')"));
    ASSERT_TRUE(install("2", 10));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (6, 'AYŞE')"));
    // Member 5 was inserted under factor 2 and keeps KAT 10. Member 6 was inserted after version 2
    // and gets 6 * 10 = 60. UYE_IZ holds only two rows, so the old trigger did not fire alongside
    // the new one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE_IZ"), 2);
    EXPECT_EQ(count("SELECT KAT FROM UYE_IZ WHERE UYEID = 5"), 10);
    EXPECT_EQ(count("SELECT KAT FROM UYE_IZ WHERE UYEID = 6"), 60);
}

TEST_P(DbObjectInstallerTest, FailedStepStaysUnmarkedAndSucceedsOnceFixed) {
    using Step = std::function<bool(DbObjectInstaller&, bool fixed)>;
    const struct {
        const char* what;
        const char* marker;
        Step step;
    } cases[] = {
        {"view", "UYELISTESI 1 Olusturuldu",
         [](DbObjectInstaller& i, bool fixed) {
             return i.createView("1", "UYELISTESI",
                                 fixed ? "SELECT ADI FROM UYE" : "SELECT YOKALAN FROM UYE");
         }},
        {"function", "FN_READEXEINI 1 Olusturuldu",
         [](DbObjectInstaller& i, bool fixed) {
             return i.createFunction(
                 "1", "FN_READEXEINI",
                 fixed ? "CREATE OR REPLACE FUNCTION FN_READEXEINI(VARCHAR, VARCHAR, VARCHAR) "
                         "RETURNS VARCHAR LANGUAGE SQL AS $$ SELECT ''::VARCHAR $$"
                       : "CREATE OR REPLACE FUNCTION FN_READEXEINI() RETURNS YOKTIP LANGUAGE SQL "
                         "AS $$ SELECT 1 $$",
                 fixed ? "FN_READEXEINI" : "FN_YOK");
         }},
        {"trigger", "TR_UYE 1 Olusturuldu",
         [](DbObjectInstaller& i, bool fixed) {
             const QString table = fixed ? "UYE" : "YOKTABLO";
             return i.createTrigger("1", "TR_UYE", table,
                                    {"CREATE OR REPLACE FUNCTION TR_UYE_FN() RETURNS trigger LANGUAGE "
                                     "plpgsql AS $$ BEGIN RETURN NEW; "
                                     "END $$",
                                     "CREATE TRIGGER TR_UYE BEFORE INSERT ON " + table +
                                         " FOR EACH ROW EXECUTE FUNCTION TR_UYE_FN()"},
                                    "CREATE TRIGGER TR_UYE AFTER INSERT ON " + table +
                                        " BEGIN SELECT 1; END");
         }},
        {"statement", "UYE_ADI_DOLDUR 1.Kez Yapildi",
         [](DbObjectInstaller& i, bool fixed) {
             return i.runOnce("1", "UYE_ADI_DOLDUR",
                              fixed ? "UPDATE UYE SET ADI = 'x' WHERE ADI IS NULL"
                                    : "UPDATE YOKTABLO SET ADI = 'x'");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DbObjectInstaller installer(dm());
        // A failure returns false and stores mark 0. A second broken attempt is not skipped; it
        // runs and fails again. The fixed step then succeeds and turns the mark to 1.
        EXPECT_FALSE(c.step(installer, false));
        EXPECT_EQ(marker("Guncelleme", c.marker), "0");
        EXPECT_FALSE(c.step(installer, false));
        EXPECT_TRUE(c.step(installer, true));
        EXPECT_EQ(marker("Guncelleme", c.marker), "1");
    }
}

TEST_P(DbObjectInstallerTest, StatementRunsOnce) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (1, 'AHMET')"));
    DbObjectInstaller installer(dm());
    // Called twice at version 1, the doubling insert happens only once, so UYE goes from 1 row to
    // 2; the second call still returns true.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(installer.runOnce("1", "UYE_COGALT", "INSERT INTO UYE SELECT UYEID + 1, ADI FROM UYE"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 2);
    EXPECT_EQ(marker("Guncelleme", "UYE_COGALT 1.Kez Yapildi"), "1");
    // Version 2 is a new mark, so the statement runs again and doubles 2 rows to 4.
    EXPECT_TRUE(installer.runOnce("2", "UYE_COGALT", "INSERT INTO UYE SELECT UYEID + 2, ADI FROM UYE"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 4);
}

TEST_P(DbObjectInstallerTest, MissingColumnIsAddedOnceAndAnExistingOneIsLeftAlone) {
    const SqlDialect& d = dm().DB().dialect();
    DbObjectInstaller installer(dm());
    // The column's mark goes into the "Guncelleme YeniAlanlar" section, keyed by table and column.
    ASSERT_TRUE(installer.addColumnOnce("UYE", Txt("TELEFON", 20)));
    EXPECT_TRUE(exists(d.columnExistsSql("UYE", "TELEFON")));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, TELEFON) VALUES (1, '05321234567')"));
    EXPECT_EQ(marker("Guncelleme YeniAlanlar", "UYE TELEFON Eklendi"), "1");
    // Marked: a column dropped behind the installer's back is not added again.
    ASSERT_TRUE(dm().DB().run("ALTER TABLE UYE DROP COLUMN TELEFON"));
    EXPECT_TRUE(installer.addColumnOnce("UYE", Txt("TELEFON", 20)));
    EXPECT_FALSE(exists(d.columnExistsSql("UYE", "TELEFON")));

    // An existing column (in another case) keeps its type and values.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (2, 'AYŞE')"));
    // The trace is cleared first, so the empty errorLines check covers only this call on a column
    // that already exists.
    dm().trace().clear();
    EXPECT_TRUE(installer.addColumnOnce("UYE", Int("adi")));
    EXPECT_EQ(marker("Guncelleme YeniAlanlar", "UYE adi Eklendi"), "1");
    EXPECT_TRUE(dm().trace().errorLines().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'AYŞE'"), 1);
}

TEST_P(DbObjectInstallerTest, SchemaErrorIsShownOnlyWhereTheDeskAsksForIt) {
    const struct {
        const char* warn;
        bool shown;
    } cases[] = {{"1", true}, {"0", false}};
    // With "1" the error appears as one Error message and nothing is traced; with "0" it appears
    // only in the trace. The warn text also serves as the version, so each round has a fresh mark
    // and really runs the broken view.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warn);
        warnTechnicalErrors(c.warn);
        messages().clear();
        dm().trace().clear();
        DbObjectInstaller installer(dm());
        EXPECT_FALSE(
            installer.createView(QString::fromLatin1(c.warn), "UYELISTESI", "SELECT YOKALAN FROM UYE"));
        const QStringList errors = messages().texts(ScriptedMessageService::Error);
        const QStringList traced = dm().trace().errorLines();
        EXPECT_EQ(errors.size(), c.shown ? 1 : 0);
        EXPECT_EQ(traced.size(), c.shown ? 0 : 1);
        const QStringList reported = c.shown ? errors : traced;
        ASSERT_EQ(reported.size(), 1);
        // Whichever way it is reported, the single text must name both the missing column and the
        // view being created.
        EXPECT_TRUE(reported.first().contains("YOKALAN", Qt::CaseInsensitive))
            << reported.first().toStdString();
        EXPECT_TRUE(reported.first().contains("UYELISTESI")) << reported.first().toStdString();
    }
}

} // namespace

// Instantiates the TEST_P cases above with the macro's parameters.
MIRAVA_ON_BOTH_ENGINES(DbObjectInstallerTest);
