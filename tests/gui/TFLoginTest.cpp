/*
 * Tests the login dialog through its static execLogin entry point on both database engines. Each
 * modal window is answered by a callback registered with whenModalAppears before the call that
 * opens it, and callbacks nested inside one another answer dialogs opened from within an earlier
 * one. SetUp builds the user, access-log and company tables, seeds the languages and turns the
 * company choice off. addUser then makes one account with a password and a language. Tests check
 * the session user afterwards, the ERISIM rows counted by status, stored terminal parameters and
 * the exact texts passed to the scripted message service.
 */
#include "users/TFLogin.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/StartupPreparation.h"
#include "foundation/PasswordHash.h"
#include "foundation/RegionalFormats.h"
#include "foundation/SecretBox.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"
#include "users/CompanyList.h"
#include "users/IdleLogin.h"
#include "users/LoginService.h"
#include "users/TFSirketTanim.h"
#include "users/UserAccounts.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace mirava;
using namespace mirava::test;

namespace {

class TFLoginTest : public DbTest {
protected:
    // Returns early when the base skipped this engine or already failed, since every table step
    // below needs a working database.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            applyTables({"SAYACLAR", "USERD", "ERISIM", "MESAJ", "SUBELER", "LANGCODE", "SIRKETLER"}));
        // Seeds the language rows that the login's language box is filled from.
        StartupPreparation(dm()).seedLanguages();
        // The company choice has a test of its own.
        ASSERT_TRUE(WriteTerminalParam("LOGIN", "LOGINDE SIRKET SECIMI AKTIF", "0"));
    }

    // Creates one login-ready user in group GENEL. The first users are seeded before the named one
    // is added.
    void addUser(const QString& code, const QString& password, const QString& language = {}) {
        UserAccounts accounts(dm());
        ASSERT_TRUE(accounts.ensureTable());
        accounts.seedFirstUsers(true);
        QString error;
        ASSERT_TRUE(accounts.addUser(code, code, "GENEL", &error)) << error.toStdString();
        // The user is looked up again only for its numeric id, which both setPassword and the DIL
        // update key on; an empty language is written as it is.
        const int id = accounts.findUser(code)->id;
        ASSERT_TRUE(accounts.setPassword(id, password));
        ASSERT_TRUE(
            dm().DB().run("UPDATE " + accounts.table() + " SET DIL = ? WHERE USERID = ?", {language, id}));
        // Drops whatever seeding and adding reported, so a test's message checks see only the
        // messages its own dialogs produce.
        messages().clear();
    }

    // A missing widget records a non-fatal failure naming it and returns nullptr; type and click
    // then do nothing instead of crashing.
    template <typename T> static T* child(const QWidget& parent, const char* name) {
        T* widget = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void type(const QWidget& dialog, const char* name, const QString& text) {
        if (auto* edit = child<QLineEdit>(dialog, name))
            edit->setText(text);
    }
    static void click(const QWidget& dialog, const char* name) {
        if (auto* b = child<QPushButton>(dialog, name))
            b->click();
    }
    // OK from the password field: from the code field it only moves on.
    static void okFromPassword(QDialog& dialog) {
        child<QLineEdit>(dialog, "edPassword")->setFocus();
        click(dialog, "btnOk");
    }
    static void saveShot(QWidget& widget, const QString& name) {
        // mkpath also succeeds when the directory exists, so every shot can call it.
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(widget.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name + ".png"));
    }
    // The login speaks the workstation's language: Turkish or English.
    static QString byLocale(const char* turkish, const char* english) {
        return QString::fromUtf8(IsTurkishLocale() ? turkish : english);
    }
    // The status is pasted into the SQL text; callers pass only the one-letter codes A and P.
    int accessRows(const QString& status) {
        return count("SELECT COUNT(*) FROM ERISIM WHERE STATU = '" + status + "'");
    }
};

// With no users at all, the login seeds S itself, and logging in with that temporary account
// forces a password change before the login completes.
TEST_P(TFLoginTest, FirstStartSendsSToThePasswordChange) {
    QObject owner;
    QStringList seen;
    // The change-dialog callback is armed inside the login callback, so it is ready before OK
    // opens that dialog and cannot answer the login itself.
    whenModalAppears(owner, [&](QDialog& login) {
        seen << login.objectName();
        type(login, "edCode", "S");
        whenModalAppears(owner, [&](QDialog& change) {
            seen << change.objectName() + ":" + change.windowTitle();
            EXPECT_EQ(child<QLineEdit>(change, "edCode")->text(), "S");
            EXPECT_TRUE(child<QLineEdit>(change, "edCode")->isReadOnly());
            type(change, "edNewPassword", "İlk Şifre");
            type(change, "edRepeatPassword", "İlk Şifre");
            // Yes is queued before OK because saving the new password asks for a confirmation.
            messages().answerConfirm(ConfirmResult::Yes);
            click(change, "btnOk");
        });
        okFromPassword(login);
    });
    ASSERT_TRUE(TFLogin::execLogin(dm(), nullptr));
    // Both names in this order show that the password change opened from inside the login.
    EXPECT_EQ(seen, (QStringList{"FLogin", "FSifreDegistir:Şifre Değiştirme"}));
    // The seeding notice follows the workstation's language. The forced-change and success notices
    // come out in Turkish on every workstation.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              (QStringList{byLocale("İlk Kullanıcı Kodu S Olarak Eklenmiştir !",
                                    "As the first User Code \"S\" Added!"),
                           "Geçiçi olarak verilmiş şifreyi değiştirmek zorundasınız.",
                           "Şifreniz başarı ile değiştirildi."}));
    EXPECT_EQ(dm().ctx().User, "S");
    EXPECT_EQ(dm().ctx().UserG, "GENEL");
    EXPECT_TRUE(PasswordHash::verify(UserAccounts(dm()).findUser("S")->storedPassword, "İlk Şifre"));
    // One ERISIM row with status A marks the completed login, and the user is remembered as the
    // terminal's last user.
    EXPECT_EQ(accessRows("A"), 1);
    EXPECT_EQ(ReadTerminalParam("Login", "Son Kullanici"), "S");
}

TEST_P(TFLoginTest, AWrongPasswordIsSelectedForRetypingAndCancelEndsTheLogin) {
    addUser("AHMET", "gizli", "EN");
    // The remembered last user is what prefills the code field below.
    ASSERT_TRUE(WriteTerminalParam("Login", "Son Kullanici", "AHMET"));
    QObject owner;
    whenModalAppears(owner, [&](QDialog& login) {
        const bool turkish = IsTurkishLocale();
        EXPECT_EQ(login.windowTitle(), turkish ? "Sisteme Giriş" : "Login");
        EXPECT_EQ(child<QPushButton>(login, "btnOk")->text(), turkish ? "&Tamam" : "&Ok");
        EXPECT_EQ(child<QPushButton>(login, "btnCancel")->text(), turkish ? "&Vazgeç" : "&Cancel");
        QLineEdit* code = child<QLineEdit>(login, "edCode");
        QLineEdit* password = child<QLineEdit>(login, "edPassword");
        EXPECT_EQ(code->text(), "AHMET");
        // The language follows the user's own once the code is known.
        EXPECT_EQ(child<QComboBox>(login, "cbLanguage")->currentData().toString(), "EN");
        EXPECT_GE(child<QComboBox>(login, "cbLanguage")->findData("DE"), 0);

        // OK with focus in the code field only moves focus on, so nothing is checked and no
        // message appears.
        code->setFocus();
        click(login, "btnOk");
        EXPECT_EQ(login.focusWidget(), password);
        EXPECT_TRUE(messages().shown().isEmpty());

        // A wrong password keeps the dialog open with one warning, then puts focus back in the
        // password with its text selected for retyping.
        password->setText("yanlis");
        click(login, "btnOk");
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
                  QStringList{byLocale("Kullanıcı Şifresi Hatalı !", "Wrong User Password !")});
        EXPECT_EQ(login.focusWidget(), password);
        EXPECT_EQ(password->selectedText(), "yanlis");
        saveShot(login, "TFLogin");
        click(login, "btnCancel");
    });
    // Cancel returns false, leaves no session user and writes no ERISIM row at all, not even for
    // the failed attempt.
    EXPECT_FALSE(TFLogin::execLogin(dm(), nullptr));
    EXPECT_TRUE(dm().ctx().User.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ERISIM"), 0);
}

TEST_P(TFLoginTest, ReLoginRecordsTheOpeningAndReplacesTheUserOnTheMainWindow) {
    addUser("AHMET", "gizli");
    addUser("AYSE", "parola");
    // Logs AHMET in first, so that a user is still logged in when the screen opens again.
    ASSERT_TRUE(LoginService(dm(), true).login({"AHMET", "gizli", {}}, {}).ok);
    QWidget main;
    // execLogin finds these labels by object name on the window it is given and rewrites them for
    // the new user.
    auto* user = new QLabel(&main);
    user->setObjectName("lblKullanici");
    auto* time = new QLabel(&main);
    time->setObjectName("lblLoginSaati");
    QObject owner;
    whenModalAppears(owner, [&](QDialog& login) {
        // Opening the screen marks the user still logged in as waiting.
        EXPECT_EQ(accessRows("P"), 1);
        type(login, "edCode", "AYSE");
        type(login, "edPassword", "parola");
        okFromPassword(login);
    });
    ASSERT_TRUE(TFLogin::execLogin(dm(), &main));
    EXPECT_EQ(dm().ctx().User, "AYSE");
    EXPECT_EQ(user->text(), "Kullanıcı : AYSE");
    EXPECT_TRUE(time->text().startsWith("Login Saati : "));
    // One row of each status remains: the P written when the screen opened and the A for AYSE's
    // login.
    EXPECT_EQ(accessRows("A"), 1);
    EXPECT_EQ(accessRows("P"), 1);
}

TEST_P(TFLoginTest, IdleTimeBringsTheLoginBackOnlyWhenAskedFor) {
    addUser("AHMET", "gizli");
    // Two minutes gives a wait of 2 × 60 × 1000 = 120000 ms.
    ASSERT_TRUE(WriteParam("Login", IdleLogin::minutesKey(), "2"));
    QWidget window;
    IdleLogin idle(dm(), &window);
    EXPECT_TRUE(idle.isWaiting());
    EXPECT_EQ(idle.waitMilliseconds(), 2 * 60 * 1000);

    bool shown = false;
    {
        // A separate owner, confined to this block, holds the probe callback apart from the owner
        // that answers the real login further down.
        QObject probe;
        whenModalAppears(probe, [&](QDialog& login) {
            shown = true;
            login.reject();
        });
        idle.idle();
        // Lets a dialog that idle() might have queued appear before shown is checked. The
        // parameter is still off, so none does.
        QApplication::processEvents();
    }
    EXPECT_FALSE(shown);
    EXPECT_TRUE(idle.isWaiting());

    QObject owner;

    // With the parameter on, idle() runs the login modally and returns only once it has ended, so
    // the user is set right after the call.
    ASSERT_TRUE(WriteParam("Login", "Uzun Sure Kullanilmadiginda LOGIN ekrani gelsin", "1"));
    whenModalAppears(owner, [&](QDialog& login) {
        type(login, "edCode", "AHMET");
        type(login, "edPassword", "gizli");
        okFromPassword(login);
    });
    idle.idle();
    EXPECT_EQ(dm().ctx().User, "AHMET");
    EXPECT_TRUE(idle.isWaiting());

    // Input anywhere in the program starts the wait again.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // A key press delivered to the watched window restarts the wait.
    QApplication::sendEvent(&window, &key);
    EXPECT_TRUE(idle.isWaiting());
}

TEST_P(TFLoginTest, CompaniesAreChosenOnTheSharedServerAndKeptSealed) {
    addUser("AHMET", "gizli");
    // The company choice is turned on for this test only. The stored system password guards the
    // companies screen.
    ASSERT_TRUE(WriteTerminalParam("LOGIN", "LOGINDE SIRKET SECIMI AKTIF", "1"));
    ASSERT_TRUE(PasswordPrompt(dm()).StorePassword("Sistem Şifresi", "sistem"));
    // Only the PostgreSQL engine gets the company-choosing login FLogin2. Elsewhere the plain
    // FLogin appears, is rejected, and execLogin returns false.
    const bool server = engine() == DbEngine::PostgreSQL;
    QObject owner;
    whenModalAppears(owner, [&](QDialog& login) {
        EXPECT_EQ(login.objectName(), server ? "FLogin2" : "FLogin");
        if (!server) {
            login.reject();
            return;
        }
        auto* companies = child<QComboBox>(login, "cbCompany");
        // At first the list holds one company, named after the current database.
        ASSERT_EQ(companies->count(), 1);
        EXPECT_EQ(companies->currentText(), dm().DB().databaseName());

        // The companies screen, behind the system password: a new company with a connection that fails.
        messages().answerPrompt("sistem");
        whenModalAppears(owner, [&](QDialog& define) {
            EXPECT_EQ(define.windowTitle(), "Şirket Tanımları");
            click(define, "btnNew");
            type(define, "edName", "Kapalı Şirket");
            type(define, "edConnection",
                 "Provider=PostgreSQL;User ID=x;Password=çok gizli;Initial Catalog=yok;"
                 "Data Source=/nonexistent:1");
            click(define, "btnSave");
            auto* list = child<QTableWidget>(define, "grdCompanies");
            // The saved company joins the existing one, and each row's connection column is shown
            // masked.
            ASSERT_EQ(list->rowCount(), 2);
            for (int r = 0; r < list->rowCount(); ++r)
                EXPECT_EQ(list->item(r, 1)->text(), "********");
            saveShot(define, "TFSirketTanim");
            click(define, "btnClose");
        });
        click(login, "btnCompanies");
        ASSERT_EQ(companies->count(), 2);

        companies->setCurrentIndex(companies->findText("Kapalı Şirket"));
        type(login, "edCode", "AHMET");
        type(login, "edPassword", "gizli");
        okFromPassword(login);
        // Logging into the company whose connection fails keeps the dialog open with one warning
        // and no user. Switching back to the current database then succeeds.
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning).size(), 1);
        EXPECT_TRUE(dm().ctx().User.isEmpty());

        companies->setCurrentIndex(companies->findText(dm().DB().databaseName()));
        okFromPassword(login);
    });
    EXPECT_EQ(TFLogin::execLogin(dm(), nullptr), server);
    if (!server)
        return;
    EXPECT_EQ(dm().ctx().User, "AHMET");
    QueryResult rows;
    // Reads through the setup connection and checks that every stored connection string is sealed
    // and contains neither typed password.
    ASSERT_TRUE(dm().DBSetup().run("SELECT SIRKETCS FROM SIRKETLER", {}, &rows));
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_TRUE(SecretBox::isSealed(rows.value(r, 0).toString()));
        EXPECT_FALSE(rows.value(r, 0).toString().contains("gizli"));
    }
}

} // namespace

// Instantiates each TEST_P above once per database engine the macro covers.
MIRAVA_ON_BOTH_ENGINES(TFLoginTest);
