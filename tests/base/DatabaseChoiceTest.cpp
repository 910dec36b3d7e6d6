/*
 * Tests DatabaseChoice, which checks, saves and applies the database connection choice. Pure
 * checks for listing and saving return the first missing input as warning text, or empty text when
 * nothing is missing. Fixture tests save into the Database INI file, seal the password, ask the
 * all-users question, reconnect, and list and create databases. The scripted message service needs
 * its answers queued before the call that asks, and it records shown texts by kind for the checks.
 */
#include "datamodule/DatabaseChoice.h"
#include "foundation/IniFile.h"
#include "support/DbTest.h"

#include <QFile>
#include <ostream>

using namespace mirava;
using namespace mirava::test;

namespace {

using Fields = DatabaseChoice::Fields;

// The question that save asks before it switches every user to the new choice.
const QString kAllUsers =
    QStringLiteral("Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?");

// A shared-server choice; the password slot is left empty.
Fields server(const QString& serverName, const QString& login, const QString& database) {
    return {true, serverName, login, {}, database};
}

// An embedded choice that names only its database.
Fields embedded(const QString& database) {
    return {false, {}, {}, {}, database};
}

// --- What listing needs, in both languages ----------------------------------------------------

struct ListingCase {
    const char* name;
    Fields fields;
    bool turkish;
    QString expected;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const ListingCase& row, std::ostream* out) {
    *out << row.name;
}

class DatabaseChoiceListingTest : public ::testing::TestWithParam<ListingCase> {};

// The server name is checked before the login, and whitespace counts as missing. The database name
// is not needed to list, and an embedded choice needs nothing.
TEST_P(DatabaseChoiceListingTest, NamesTheFirstMissingInputInTheUsersLanguage) {
    const ListingCase& row = GetParam();
    EXPECT_EQ(DatabaseChoice::listingProblem(row.fields, row.turkish), row.expected);
}

const QString kServerTr = QStringLiteral("Lütfen SQL Server Adını veya IP Adresini Giriniz");
const QString kServerEn = QStringLiteral("Please Enter The SQL Server Name or IP Address");
const QString kLoginTr = QStringLiteral("Lütfen SQL Server Kullanıcı Kodunu ve Şifresini Giriniz.");
const QString kLoginEn = QStringLiteral("Please Enter The SQL Server User Code and Password.");

// Each instance is named after the case's name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    DatabaseChoice, DatabaseChoiceListingTest,
    ::testing::Values(ListingCase{"no_server_tr", server("", "postgres", ""), true, kServerTr},
                      ListingCase{"blank_server_en", server("  ", "postgres", ""), false, kServerEn},
                      ListingCase{"nothing_tr", server("", "", ""), true, kServerTr},
                      ListingCase{"no_login_tr", server("db1:5432", "", ""), true, kLoginTr},
                      ListingCase{"no_login_en", server("db1:5432", " ", ""), false, kLoginEn},
                      ListingCase{"complete_tr", server("db1", "postgres", ""), true, {}},
                      ListingCase{"complete_en", server("db1", "postgres", ""), false, {}},
                      ListingCase{"embedded_needs_nothing", embedded(""), false, {}}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

TEST(DatabaseChoiceTexts, MissingInputTextsFollowTheLanguage) {
    EXPECT_EQ(DatabaseChoice::serverNameMissingText(true), kServerTr);
    EXPECT_EQ(DatabaseChoice::serverNameMissingText(false), kServerEn);
    EXPECT_EQ(DatabaseChoice::loginMissingText(true), kLoginTr);
    EXPECT_EQ(DatabaseChoice::loginMissingText(false), kLoginEn);
}

// --- What saving needs ------------------------------------------------------------------------

struct SaveCheckCase {
    const char* name;
    Fields fields;
    QString expected;
};

void PrintTo(const SaveCheckCase& row, std::ostream* out) {
    *out << row.name;
}

class DatabaseChoiceSaveCheckTest : public ::testing::TestWithParam<SaveCheckCase> {};

// Checks run in the order server, login, database, and the texts are Turkish only. An embedded
// choice may leave its name empty, but a name with a path or a space is refused with the name
// quoted.
TEST_P(DatabaseChoiceSaveCheckTest, NamesTheFirstMissingInput) {
    const SaveCheckCase& row = GetParam();
    EXPECT_EQ(DatabaseChoice::saveProblem(row.fields), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    DatabaseChoice, DatabaseChoiceSaveCheckTest,
    ::testing::Values(
        SaveCheckCase{"no_server", server("", "postgres", "KULUP"), "Önce Server Adını Yazınız"},
        SaveCheckCase{"nothing", server(" ", "", ""), "Önce Server Adını Yazınız"},
        SaveCheckCase{"no_login", server("db1", "", "KULUP"), "Önce User Adını Yazınız"},
        SaveCheckCase{"no_database", server("db1", "postgres", " "), "Önce Databaseleri Seçiniz"},
        SaveCheckCase{"server_complete", server("db1", "postgres", "KULUP"), {}},
        SaveCheckCase{"embedded_without_name", embedded(""), {}},
        SaveCheckCase{"embedded_named", embedded("SUBE_2"), {}},
        SaveCheckCase{"embedded_path_refused", embedded("../SUBE"), "Geçersiz veritabanı adı: ../SUBE"},
        SaveCheckCase{"embedded_blank_refused", embedded("SUBE 2"), "Geçersiz veritabanı adı: SUBE 2"}),
    [](const ::testing::TestParamInfo<SaveCheckCase>& info) { return std::string(info.param.name); });

// --- Saving into the database INI and working in the choice -------------------------------------

class DatabaseChoiceTest : public DbTest {
protected:
    // Reloads from disk on each call, so it sees what the last save wrote.
    IniFile ini() {
        IniFile file(dm().ini().iniPath("Database"));
        file.load();
        return file;
    }
    // The raw file text, or empty when the file cannot be opened. It is used to search for a
    // plaintext password and to compare the file byte for byte.
    QString iniText() {
        QFile file(dm().ini().iniPath("Database"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A temporary table lives only as long as its connection: it is gone after a reconnect.
    void markConnection() { ASSERT_TRUE(dm().DB().run("CREATE TEMP TABLE RECONNECT_MARK (X INTEGER)")); }
    // False once the temporary table is gone, which means the connection was opened again.
    bool sameConnection() { return dm().DB().run("SELECT COUNT(*) FROM RECONNECT_MARK"); }
};

// current() mirrors the connection in force: a shared server on PostgreSQL, otherwise an embedded
// database named TEST. A saved password is stored but never handed back, and selectedDatabase
// overrides the database name.
TEST_P(DatabaseChoiceTest, ShowsTheChoiceInForceWithoutThePassword) {
    DatabaseChoice choice(dm(), true);
    EXPECT_FALSE(choice.hasStoredPassword());
    Fields fields = choice.current();
    EXPECT_EQ(fields.sharedServer, engine() == DbEngine::PostgreSQL);
    if (engine() == DbEngine::PostgreSQL) {
        EXPECT_EQ(fields.databaseName, dm().DB().databaseName());
        EXPECT_FALSE(fields.serverName.isEmpty());
    } else {
        EXPECT_EQ(fields.databaseName, "TEST");
    }
    fields.password = "Kulüp Şifresi 7";
    // Queued before save, because save asks the all-users question.
    messages().answerConfirm(ConfirmResult::No);
    choice.save(fields);
    EXPECT_TRUE(choice.hasStoredPassword());
    EXPECT_TRUE(choice.current().password.isEmpty());
    dm().selectedDatabase = "SECILEN";
    EXPECT_EQ(choice.current().databaseName, "SECILEN");
}

// Answering Yes gives exactly one question and no error. The INI holds only a sealed password that
// LoadDatabaseSettings opens again. The engine flag is 1 only on PostgreSQL. The temporary table
// is gone, so the connection was reopened, and CONFIG is readable on it. The cache is cleared and
// the chosen database is selected.
TEST_P(DatabaseChoiceTest, SavingSealsThePasswordAsksAndReconnects) {
    DatabaseChoice choice(dm(), true);
    Fields fields = choice.current();
    const QString password = QStringLiteral("Gizli Şifre 42!");
    fields.password = password;
    // A cache entry seeded so the test can show that a successful save empties the cache.
    dm().paramCache().add(ParamCache::key("Sistem", "Eski"), "1");
    markConnection();
    messages().answerConfirm(ConfirmResult::Yes);

    EXPECT_TRUE(choice.save(fields));

    EXPECT_EQ(messages().texts(ScriptedMessageService::Question), QStringList{kAllUsers});
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());
    const QString text = iniText();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(password)) << "the password must not be readable at rest";
    EXPECT_FALSE(text.contains("Gizli"));
    EXPECT_TRUE(SecretBox::isSealed(ini().value("SQL Server Params", "Pswd Encrypted")));
    EXPECT_EQ(dm().LoadDatabaseSettings().password, password);
    EXPECT_EQ(ini().value("Database", "SQL Server 2000"), engine() == DbEngine::PostgreSQL ? "1" : "0");
    EXPECT_FALSE(sameConnection()) << "the main connection must have been opened again";
    EXPECT_TRUE(dm().DB().run("SELECT COUNT(*) FROM CONFIG"));
    QString cached;
    EXPECT_FALSE(dm().paramCache().lookup(ParamCache::key("Sistem", "Eski"), cached));
    EXPECT_EQ(dm().selectedDatabase, fields.databaseName);
}

TEST_P(DatabaseChoiceTest, AnEmptyPasswordKeepsTheStoredOne) {
    DatabaseChoice choice(dm(), true);
    Fields fields = choice.current();
    fields.password = "ilk";
    // One No answer per save below, since each of the three saves asks.
    messages().answerConfirm(ConfirmResult::No);
    messages().answerConfirm(ConfirmResult::No);
    messages().answerConfirm(ConfirmResult::No);
    choice.save(fields);
    // An empty password leaves the stored one in place, and a non-empty one replaces it.
    fields.password.clear();
    choice.save(fields);
    EXPECT_EQ(dm().LoadDatabaseSettings().password, "ilk");
    fields.password = "ikinci";
    choice.save(fields);
    EXPECT_EQ(dm().LoadDatabaseSettings().password, "ikinci");
}

// Answering No makes save return false, keeps the old connection and leaves selectedDatabase
// empty, yet the new server, login and database are already in the INI.
TEST_P(DatabaseChoiceTest, AnsweringNoKeepsTheConnectionButTheFileIsWritten) {
    DatabaseChoice choice(dm(), true);
    Fields fields = choice.current();
    fields.sharedServer = true;
    fields.serverName = "yeni-sunucu:5433";
    fields.loginName = "kulup";
    fields.databaseName = "KULUP2";
    markConnection();
    messages().answerConfirm(ConfirmResult::No);

    EXPECT_FALSE(choice.save(fields));

    EXPECT_EQ(messages().texts(ScriptedMessageService::Question), QStringList{kAllUsers});
    EXPECT_TRUE(sameConnection());
    EXPECT_TRUE(dm().selectedDatabase.isEmpty());
    const IniFile file = ini();
    EXPECT_EQ(file.value("Database", "SQL Server 2000"), "1");
    EXPECT_EQ(file.value("SQL Server Params", "Server Name"), "yeni-sunucu:5433");
    EXPECT_EQ(file.value("SQL Server Params", "Login Name"), "kulup");
    EXPECT_EQ(file.value("SQL Server Params", "Database Name"), "KULUP2");
}

// The named case runs first and writes DB/SUBE2.db. The unnamed case then keeps that file, so an
// empty name leaves the stored file as it was. The server catalog name is never touched by an
// embedded save.
TEST_P(DatabaseChoiceTest, AnEmbeddedChoiceNamesItsFileAndKeepsTheServerCatalog) {
    const QString catalogBefore = ini().value("SQL Server Params", "Database Name");
    const QString fileBefore = ini().value("Fitness", "Veri Tabanı Dosyası");
    const struct {
        const char* name;
        QString database;
        QString file;
    } cases[] = {{"named", "SUBE2", "DB/SUBE2.db"}, {"unnamed", "", "DB/SUBE2.db"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().answerConfirm(ConfirmResult::No);
        EXPECT_FALSE(DatabaseChoice(dm(), true).save(embedded(c.database)));
        const IniFile file = ini();
        EXPECT_EQ(file.value("Database", "SQL Server 2000"), "0");
        EXPECT_EQ(file.value("Fitness", "Veri Tabanı Dosyası"), c.file);
        EXPECT_EQ(file.value("SQL Server Params", "Database Name"), catalogBefore);
    }
    // Shows that the file value really changed rather than matching by chance.
    EXPECT_NE(fileBefore, "DB/SUBE2.db");
}

// A Yes answer is queued, but no question is asked: the warning comes first and the INI text stays
// identical.
TEST_P(DatabaseChoiceTest, AnIncompleteChoiceIsRefusedBeforeAnythingIsWritten) {
    const QString before = iniText();
    const struct {
        const char* name;
        Fields fields;
        QString warning;
    } cases[] = {{"server", server("", "postgres", "KULUP"), "Önce Server Adını Yazınız"},
                 {"login", server("db1", "", "KULUP"), "Önce User Adını Yazınız"},
                 {"database", server("db1", "postgres", ""), "Önce Databaseleri Seçiniz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        messages().answerConfirm(ConfirmResult::Yes);
        EXPECT_FALSE(DatabaseChoice(dm(), true).save(c.fields));
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), QStringList{c.warning});
        EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
        EXPECT_EQ(iniText(), before);
    }
}

TEST_P(DatabaseChoiceTest, ListingWithoutServerOrLoginTellsTheUserInTheirLanguage) {
    const struct {
        const char* name;
        bool turkish;
        Fields fields;
        QString warning;
    } cases[] = {{"server_tr", true, server("", "postgres", ""), kServerTr},
                 {"server_en", false, server("", "postgres", ""), kServerEn},
                 {"login_tr", true, server("db1", "", ""), kLoginTr},
                 {"login_en", false, server("db1", "", ""), kLoginEn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        QStringList names{"ESKI"};
        // Listing fails with the missing-input warning in the choice's language.
        EXPECT_FALSE(DatabaseChoice(dm(), c.turkish).listDatabases(c.fields, names));
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), QStringList{c.warning});
    }
}

// With the choice in force, listing succeeds silently and includes the current database.
TEST_P(DatabaseChoiceTest, ListingNamesTheCompanyDatabases) {
    DatabaseChoice choice(dm(), false);
    QStringList names;
    ASSERT_TRUE(choice.listDatabases(choice.current(), names));
    EXPECT_TRUE(names.contains(choice.current().databaseName)) << names.join(',').toStdString();
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Every case returns no name. Cancel and blank input end silently, while the current name,
// compared ignoring case and padding, draws a warning. The prompt is recorded as title|text.
TEST_P(DatabaseChoiceTest, ANewDatabaseNeedsANameOtherThanTheCurrentOne) {
    const struct {
        const char* name;
        QString typed;
        bool cancel;
        QStringList warnings;
    } cases[] = {{"cancelled", "YENI", true, {}},
                 {"empty", "  ", false, {}},
                 {"same", "kulup", false, {"Please Enter A Different Database Name"}},
                 {"same_padded", " KULUP ", false, {"Please Enter A Different Database Name"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        messages().answerPrompt(c.typed, c.cancel);
        EXPECT_EQ(DatabaseChoice(dm(), true).createDatabase("KULUP"), QString());
        EXPECT_EQ(messages().texts(ScriptedMessageService::Prompt),
                  QStringList{"Database Operations|Please Enter New Database Name"});
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), c.warnings);
        EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty());
    }
}

// A name the validator refuses shows an error quoting it, and no database name is returned.
TEST_P(DatabaseChoiceTest, ANewDatabaseWithAnInvalidNameShowsWhyItWasNotMade) {
    messages().answerPrompt("KULUP;DROP");
    EXPECT_EQ(DatabaseChoice(dm(), true).createDatabase("KULUP"), QString());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"Geçersiz veritabanı adı: KULUP;DROP"});
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(DatabaseChoiceTest);
