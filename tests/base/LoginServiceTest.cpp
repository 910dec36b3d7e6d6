/*
 * Tests the login service against a real database on both engines. It covers first-start seeding,
 * refusals that name the wrong field, and what a successful login writes to the context, the
 * access table and the last-user settings. It also covers language choice, password hashing, the
 * temporary password and one-time module preparations. The fixture creates the needed tables in
 * SetUp, adds accounts through UserAccounts so passwords are stored as the program stores them,
 * and logs in through a fresh LoginService each time. Every login gets a ForcedChange callback;
 * the default one fails the test if a password change is asked for, so tests that expect a change
 * pass their own.
 */
#include "users/LoginService.h"
#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "foundation/PasswordHash.h"
#include "support/DbTest.h"
#include "users/Rights.h"
#include "users/UserAccounts.h"

using namespace mirava;
using namespace mirava::test;

namespace {

using Field = LoginResult::Field;

// Fixture whose helpers build accounts and read stored columns, so each test can drive
// LoginService and then inspect the user table directly.
class LoginServiceTest : public DbTest {
protected:
    // Returns early when the base fixture skipped the engine or already failed, so applyTables
    // never runs against a database that is not there.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // ERISIM and LOG must exist because successful logins and later edits write rows there,
        // and the tests count those rows.
        ASSERT_TRUE(applyTables({"SAYACLAR", "USERD", "ERISIM", "MESAJ", "SUBELER", "LOG"}));
    }

    // A group GENEL and the user with this code and password (stored as the program stores it).
    int addUser(const QString& code, const QString& password, const QString& extraSets = {}) {
        UserAccounts accounts(dm());
        EXPECT_TRUE(accounts.ensureTable());
        // The group row is inserted only when groupCode finds none, so calling addUser several
        // times in one test leaves a single GENEL row. YGRUBU = 1 is what the later count queries
        // use to tell the group row from user rows.
        if (accounts.groupCode("GENEL").isEmpty()) {
            EXPECT_TRUE(dm().DB().run("INSERT INTO " + accounts.table() +
                                      " (KODU, ADI, YETKISI, YGRUBU) VALUES ('GENEL', 'GENEL', 7, 1)"));
        }
        QString error;
        EXPECT_TRUE(accounts.addUser(code, code + " Adı", "GENEL", &error)) << error.toStdString();
        const auto account = accounts.findUser(code);
        EXPECT_TRUE(account.has_value());
        // On a failed lookup the EXPECT above has already recorded the failure; callers then get 0
        // as the id.
        if (!account)
            return 0;
        // With an empty password setPassword is skipped, which leaves an account whose login goes
        // through the forced-change callback (see YENI below).
        if (!password.isEmpty()) {
            EXPECT_TRUE(accounts.setPassword(account->id, password));
        }
        // extraSets is raw SET-clause text, for example "SUBEID = 9" or "ONBURO = NULL, POS = 0",
        // applied to the new account by its USERID.
        if (!extraSets.isEmpty()) {
            EXPECT_TRUE(dm().DB().run(
                "UPDATE " + accounts.table() + " SET " + extraSets + " WHERE USERID = ?", {account->id}));
        }
        return account->id;
    }

    LoginResult login(const QString& code, const QString& password, const QString& language = {},
                      const LoginService::ForcedChange& forced = {}) {
        // The flag true gives the Turkish texts and DIL TR seen in these tests; the English test
        // builds the service with false instead. An empty callback converts to false, so
        // noForcedChange() is used in its place.
        return LoginService(dm(), true).login({code, password, language}, forced ? forced : noForcedChange());
    }

    static LoginService::ForcedChange noForcedChange() {
        // Returning false also refuses the change, so an unexpected request both fails the test
        // and ends the login refused.
        return [](const QString& code, const QString&) {
            ADD_FAILURE() << "unexpected password change for " << code.toStdString();
            return false;
        };
    }

    QString users() { return UserAccounts(dm()).table(); }

    // Reads one column of the account with the given code as text. The column name is spliced into
    // the SQL, and the code is bound.
    QString stored(const QString& column, const QString& code) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run(
            "SELECT " + column + " FROM " + UserAccounts(dm()).table() + " WHERE KODU = ?", {code}, &rows));
        // A null stays empty: the shared server hands a null number over as a typed value.
        return rows.isEmpty() || rows.value(0, 0).isNull() ? QString() : rows.value(0, 0).toString();
    }
};

// On an empty table, logging in as lower-case "s" seeds GENEL and S. The service then asks for a
// change for "S" with an empty old password, so "S/" is recorded. The callback sets "Yeni1" itself
// and returns true, which lets this first login succeed.
TEST_P(LoginServiceTest, FirstStartCreatesGenelAndSWhoMustChooseAPassword) {
    QStringList asked;
    const auto change = [&](const QString& code, const QString& oldPassword) {
        asked << code + "/" + oldPassword;
        const auto account = UserAccounts(dm()).findUser(code);
        return account && UserAccounts(dm()).setPassword(account->id, "Yeni1");
    };
    const LoginResult first = login("s", "", {}, change);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(asked, QStringList{"S/"});
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              (QStringList{"İlk Kullanıcı Kodu S Olarak Eklenmiştir !",
                           "Geçiçi olarak verilmiş şifreyi değiştirmek zorundasınız."}));
    EXPECT_EQ(dm().ctx().User, "S");
    EXPECT_EQ(dm().ctx().UserG, "GENEL");
    EXPECT_EQ(dm().ctx().UserName, "Supervisor");
    EXPECT_EQ(dm().ctx().authorityLevel, 7);
    // The seeded group row carries every module column set to 1, as well as group marker 1 and
    // authority 7.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM " + users() +
              " WHERE KODU = 'GENEL' AND YGRUBU = 1 AND YETKISI = 7 AND "
              "ONBURO = 1 AND STOK = 1 AND SANTRAL = 1 AND POS = 1 AND MUHASEBE = 1 AND PERSONEL = 1 AND "
              "RAPORLAR = 1 AND SATINALMA = 1"),
        1);
    // The seeded user row belongs to GENEL, has language TR and is not a group row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + users() +
                    " WHERE KODU = 'S' AND GRUBU = 'GENEL' AND DIL = 'TR' AND "
                    "YETKISI = 7 AND YGRUBU = 0"),
              1);
    // The chosen password now logs in without a further change, and the table is seeded only once.
    messages().clear();
    EXPECT_TRUE(login("S", "Yeni1").ok);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Info).isEmpty());
    // Two rows, GENEL and S: the second login found the table non-empty and seeded nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + users()), 2);
}

TEST_P(LoginServiceTest, EnglishDeskSeedsAnEnglishSupervisor) {
    // On the English desk an empty callback leaves the first start refused on the password field,
    // after the English seeding message, and S is stored with DIL EN.
    const LoginResult result = LoginService(dm(), false).login({"S", "", {}}, {});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.field, Field::Password);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info).value(0), "As the first User Code \"S\" Added!");
    EXPECT_EQ(stored("DIL", "S"), "EN");
    EXPECT_EQ(LoginService(dm(), false).login({"NOBODY", "", {}}, {}).field, Field::Code);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning).value(0), "Wrong User Code !");
}

// Each case must produce exactly one warning, because messages are cleared per case. GENEL exists
// in the table but is a group row, so it is refused as a user code just like the missing YOK.
TEST_P(LoginServiceTest, RefusalsNameTheFieldAndChangeNothing) {
    addUser("AHMET", "gizli");
    const struct {
        const char* code;
        const char* password;
        Field field;
        const char* message;
    } cases[] = {
        {"", "gizli", Field::Code, "Kullanıcı Kodunu Giriniz"},
        {"GENEL", "", Field::Code, "Kullanıcı Kodu Hatalı !"},
        {"YOK", "gizli", Field::Code, "Kullanıcı Kodu Hatalı !"},
        {"AHMET", "yanlis", Field::Password, "Kullanıcı Şifresi Hatalı !"},
        {"AHMET", "", Field::Password, "Kullanıcı Şifresi Hatalı !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        messages().clear();
        const LoginResult result = login(QString::fromUtf8(c.code), QString::fromUtf8(c.password));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.field, c.field);
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
                  QStringList{QString::fromUtf8(c.message)});
    }
    // A refused forced change is a refused login too.
    addUser("YENI", "");
    // YENI has no password, so logging in asks for a change; a callback that returns false turns
    // the login into a refusal on the password field.
    EXPECT_EQ(login("YENI", "", {}, [](const QString&, const QString&) { return false; }).field,
              Field::Password);

    // None of the refused logins left a trace: the context and database user code are empty, no
    // access row exists and no last-user parameter was written.
    EXPECT_TRUE(dm().ctx().User.isEmpty());
    EXPECT_EQ(dm().ctx().userId, 0);
    EXPECT_TRUE(dm().DB().eUserCode.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ERISIM"), 0);
    QString last;
    EXPECT_FALSE(dm().params().find(dm().params().terminalSection("Login"), "Son Kullanici", last));
}

TEST_P(LoginServiceTest, SuccessSetsTheContextTheAccessAndTheLastUser) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO SUBELER (SUBEID, SUBEKODU, SUBEADI) VALUES (3, 'MRK', 'Merkez')"));
    // AHMET is placed in branch 3, which exists. AYSE gets branch 9, which has no SUBELER row;
    // this is used in the re-login below.
    const int ahmet = addUser("AHMET", "gizli",
                              "SUBEID = 3, GOREVI = 'Resepsiyon', SKODU = 'MRK', MASRAFMERKEZLERI = 'M1', "
                              "YETKISI = 2");
    const int ayse = addUser("AYSE", "parola", "SUBEID = 9");
    ASSERT_TRUE(WriteParam("Mesaj", "Login Yaptığında Mesajları Kontrol Et", "1"));
    // Rows 1 and 2 count as unread, because OKUNDU is 0 or NULL. Row 3 is read, and row 4 belongs
    // to AYSE, so AHMET is told of 2 messages.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO MESAJ (ID, ALAN, OKUNDU) VALUES (1, 'AHMET', 0), (2, 'AHMET', NULL), "
                      "(3, 'AHMET', 1), (4, 'AYSE', 0)"));
    // The network account appears later in the database user code "AHMET (ahmet.k)" and in the
    // per-account last-user key.
    dm().ctx().networkUser = "ahmet.k";
    // Rights read before the login must not outlive it.
    EXPECT_FALSE(HasRight("GENEL", "Üye Kartı", '3'));
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, YENILE) VALUES ('GENEL', 'Üye Kartı', 1)"));

    // The lower-case code and "English" give user AHMET, context language "en", database language
    // "EN" and report folder "RPR_en".
    ASSERT_TRUE(login("ahmet", "gizli", "English").ok);
    const LoginContext& ctx = dm().ctx();
    EXPECT_EQ(ctx.User, "AHMET");
    EXPECT_EQ(ctx.userId, ahmet);
    EXPECT_EQ(ctx.UserID, QString::number(ahmet));
    EXPECT_EQ(ctx.UserG, "GENEL");
    EXPECT_EQ(ctx.UserName, "AHMET Adı");
    EXPECT_EQ(ctx.userTitle, "Resepsiyon");
    EXPECT_EQ(ctx.userBranchCodes, "MRK");
    EXPECT_EQ(ctx.costCentres, "M1");
    EXPECT_EQ(ctx.authorityLevel, 2);
    EXPECT_EQ(ctx.branchId, 3);
    EXPECT_EQ(ctx.branchCode, "MRK");
    EXPECT_EQ(ctx.branchName, "Merkez");
    // Branch 3 is written as "03" in the filter, which also admits rows with no branch or branch
    // 0.
    EXPECT_EQ(ctx.branchFilter, " (SUBEID=03 OR SUBEID IS NULL OR SUBEID=0) ");
    EXPECT_EQ(ctx.language, "en");
    EXPECT_EQ(dm().reportFolder("RPR"), "RPR_en");
    EXPECT_EQ(dm().DB().eUserLang, "EN");
    EXPECT_EQ(dm().DB().eUserCode, "AHMET (ahmet.k)");
    EXPECT_EQ(dm().DB().eUserID, ahmet);
    EXPECT_EQ(dm().DB().eSUBEID, "3");
    // A change names the user and the network account it was made from.
    TDDSet branch(dm().DB());
    branch.eTableName = "SUBELER";
    ASSERT_TRUE(branch.open()) << branch.lastError().toStdString();
    ASSERT_TRUE(branch.edit());
    branch.setValue("SUBEADI", "Merkez Şube");
    ASSERT_TRUE(branch.post()) << branch.lastError().toStdString();
    const SqlDialect& d = dm().DB().dialect();
    EXPECT_EQ(SQLLookup("SELECT " + d.quoteIdentifier("USER") + " FROM " + d.quoteIdentifier("LOG")),
              "AHMET (ahmet.k)");
    EXPECT_TRUE(HasRight("GENEL", "Üye Kartı", '3'));
    // The login wrote exactly one access row with status A and branch 3 for AHMET.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ERISIM WHERE USERID = %1 AND STATU = 'A' AND SUBEID = 3")
                  .arg(ahmet)),
        1);
    // The last user is kept under the terminal's section and under a key prefixed with the network
    // account; lastUser() reads it back.
    EXPECT_EQ(ReadTerminalParam("Login", "Son Kullanici"), "AHMET");
    EXPECT_EQ(ReadParam("Login", "ahmet.k Son Kullanici"), "AHMET");
    EXPECT_EQ(LoginService(dm(), true).lastUser(), "AHMET");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"2 Adet Okunmamış Mesajınız Var"});

    // A re-login replaces everything; a branch that no longer exists is taken off the user.
    ASSERT_TRUE(login("AYSE", "parola").ok);
    EXPECT_EQ(ctx.User, "AYSE");
    EXPECT_EQ(ctx.userId, ayse);
    EXPECT_EQ(ctx.branchId, 0);
    EXPECT_TRUE(ctx.branchName.isEmpty());
    EXPECT_EQ(ctx.branchFilter, " 1=1 ");
    EXPECT_TRUE(dm().DB().eSUBEID.isEmpty());
    EXPECT_EQ(ctx.language, "tr");
    EXPECT_TRUE(stored("SUBEID", "AYSE").isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ERISIM"), 2);
    EXPECT_EQ(ReadTerminalParam("Login", "Son Kullanici"), "AYSE");
}

// loginLanguage(chosen, programDefault) follows the rows below. With default TR, an empty or
// Turkish choice gives TR, "EN" stays EN and "Deutsch" gives DE. With any other default the
// default wins after trimming and upper-casing, so TR under EN and FR under " en " both give EN.
TEST_P(LoginServiceTest, LanguageRules) {
    const struct {
        const char* chosen;
        const char* programDefault;
        const char* language;
    } cases[] = {
        {"", "TR", "TR"},        {"TURKISH", "TR", "TR"}, {"tr", "TR", "TR"},   {"EN", "TR", "EN"},
        {"Deutsch", "TR", "DE"}, {"TR", "EN", "EN"},      {"FR", " en ", "EN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            LoginService::loginLanguage(QString::fromUtf8(c.chosen), QString::fromUtf8(c.programDefault)),
            QString::fromUtf8(c.language))
            << c.chosen << " / " << c.programDefault;
}

TEST_P(LoginServiceTest, PasswordsAreArgon2idAndPlainOnesAreRehashedOnce) {
    // A table of an older installation: the password column is too narrow for a hash.
    const auto& tables = TFDMSTDTABLO::tables();
    // The dereference assumes the catalogue has a table named USER; only the copy is narrowed, the
    // catalogue itself is left as it is.
    TableDef old =
        *std::find_if(tables.begin(), tables.end(), [](const TableDef& t) { return t.name == "USER"; });
    for (FieldDef& field : old.fields)
        if (field.name == "SIFRESI")
            field.size = 15;
    ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing(old));
    const QString table = UserAccounts(dm()).table();
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + table + " (KODU, YGRUBU, YETKISI) VALUES ('GENEL', 1, 7)"));
    // SIFRESIFRELI 0 marks SIFRESI as plain text, which is the case the login must rehash.
    ASSERT_TRUE(dm().DB().run("INSERT INTO " + table +
                              " (KODU, GRUBU, YGRUBU, YETKISI, SIFRESI, SIFRESIFRELI) "
                              "VALUES ('ESKI', 'GENEL', 0, 5, 'eski parola', 0)"));

    // The plain password logs in and is replaced by an argon2id hash, with the flag set to 1.
    ASSERT_TRUE(login("ESKI", "eski parola").ok);
    const QString hash = stored("SIFRESI", "ESKI");
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_TRUE(PasswordHash::verify(hash, "eski parola"));
    EXPECT_EQ(stored("SIFRESIFRELI", "ESKI"), "1");
    // A second login leaves the stored hash unchanged, so the rehash happens once. Typing the hash
    // itself is refused, so the stored text is never compared directly against the input.
    EXPECT_TRUE(login("ESKI", "eski parola").ok);
    EXPECT_EQ(stored("SIFRESI", "ESKI"), hash);
    EXPECT_FALSE(login("ESKI", hash).ok);

    // A stored value flagged as hashed that is not one of ours never matches, not even as text.
    ASSERT_TRUE(
        dm().DB().run("UPDATE " + table + " SET SIFRESI = 'x', SIFRESIFRELI = 1 WHERE KODU = 'ESKI'"));
    EXPECT_FALSE(login("ESKI", "x").ok);
}

// The temporary password setting starts in plain "1234". Each login with it asks for a change,
// counted in asked, and the refusing callback makes both logins fail.
TEST_P(LoginServiceTest, TheTemporaryPasswordMustBeChangedAndIsKeptHashed) {
    addUser("AHMET", "1234");
    ASSERT_TRUE(WriteParam("Login", LoginService::temporaryPasswordKey(), "1234"));
    int asked = 0;
    EXPECT_FALSE(
        login("AHMET", "1234", {}, [&](const QString&, const QString&) { return ++asked, false; }).ok);
    EXPECT_EQ(asked, 1);
    // After the first login the setting holds a hash of "1234", and the second request (asked 2)
    // shows that the hashed setting is still recognised.
    const QString setting = ReadParam("Login", LoginService::temporaryPasswordKey());
    EXPECT_TRUE(PasswordHash::verify(setting, "1234")) << setting.toStdString();
    EXPECT_FALSE(
        login("AHMET", "1234", {}, [&](const QString&, const QString&) { return ++asked, false; }).ok);
    EXPECT_EQ(asked, 2);
}

TEST_P(LoginServiceTest, ModulePreparationsRunOnce) {
    // ONBURO NULL becomes 1 while POS 0 stays 0, and YETKISIPOS is filled from YETKISI 5. Each
    // preparation sets its "done" parameter to 1.
    addUser("AHMET", "gizli", "ONBURO = NULL, POS = 0, YETKISI = 5");
    ASSERT_TRUE(WriteParam("Yetkilendirme", "Modul Bazinda Giris Sinirlamasi Devrede", "1"));
    ASSERT_TRUE(WriteParam("Yetkilendirme", "Modul Bazinda Yetki Seviyeleri Devrede", "1"));
    ASSERT_TRUE(login("AHMET", "gizli").ok);
    EXPECT_EQ(stored("ONBURO", "AHMET"), "1");
    EXPECT_EQ(stored("POS", "AHMET"), "0");
    EXPECT_EQ(stored("YETKISIPOS", "AHMET"), "5");
    EXPECT_EQ(ReadParam("Yetkilendirme", "Modul Bazinda Giris Yetkisi On Hazirlik Yapildi v2"), "1");
    EXPECT_EQ(ReadParam("Yetkilendirme", "Modul Bazinda Yetki Seviyesi On Hazirlik Yapildi v1"), "1");
    // After the edits a second login leaves YETKISIPOS 2 and STOK NULL as they are, so neither
    // preparation ran again. The context still takes its authority level, 5, from YETKISI.
    ASSERT_TRUE(dm().DB().run("UPDATE " + users() + " SET YETKISIPOS = 2, STOK = NULL WHERE KODU = 'AHMET'"));
    ASSERT_TRUE(login("AHMET", "gizli").ok);
    EXPECT_EQ(stored("YETKISIPOS", "AHMET"), "2");
    EXPECT_EQ(stored("STOK", "AHMET"), "");
    EXPECT_EQ(dm().ctx().authorityLevel, 5);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(LoginServiceTest);
