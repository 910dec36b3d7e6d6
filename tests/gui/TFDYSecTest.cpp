/*
 * Tests the database choice dialog against a live connection for each engine of the DbTest
 * fixture, with engine() telling the PostgreSQL server case from the file-based one. SetUp stores
 * a known system password and registers the parameter screens. The tests drive the dialog through
 * its named children and answer its messages in advance through the scripted message service. They
 * then read back the ini file, the decoded settings and the live connection. Dialogs that the code
 * under test opens modally are handled by whenModalAppears callbacks, and a PostgreSQL database a
 * test creates is dropped in TearDown.
 */
#include "screens/TFDYSec.h"
#include "core/GuiSession.h"
#include "core/TFMain.h"
#include "datamodule/PasswordPrompt.h"
#include "foundation/IniFile.h"
#include "screens/ParameterScreens.h"
#include "support/DbTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

// The system password stored in SetUp; the gate test types it as the right answer.
const QString kStoredPassword = QStringLiteral("gizli");
// The exact question a confirmed save asks; tests compare it literally.
const QString kAllUsers =
    QStringLiteral("Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! Emin misiniz ?");

class TFDYSecTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine or a failed base setup leaves nothing to prepare.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(PasswordPrompt(dm()).StorePassword("Sistem Şifresi", kStoredPassword));
        ParameterScreens::registerScreens();
        // Starts each test with an empty message record, so only the test's own messages are
        // counted.
        messages().clear();
    }
    void TearDown() override {
        DbTest::TearDown();
        dropCreatedDatabase();
    }

    // A missing child fails the test with its name but returns null rather than aborting. click,
    // setText and databaseText then skip it, so the remaining checks still run.
    template <typename T> static T* child(const QWidget& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void click(const QWidget& dialog, const char* name) {
        if (auto* b = child<QPushButton>(dialog, name))
            b->click();
    }
    static void setText(const QWidget& dialog, const char* name, const QString& text) {
        if (auto* edit = child<QLineEdit>(dialog, name))
            edit->setText(text);
    }
    static QString databaseText(const QWidget& dialog) {
        auto* combo = child<QComboBox>(dialog, "cbDatabase");
        return combo ? combo->currentText() : QString();
    }
    // Raw text of the ini file for the "Database" settings, or empty when it cannot be opened.
    // Tests compare it before and after a save and search it for the password in plain text.
    QString iniText() {
        QFile file(dm().ini().iniPath("Database"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A temporary table lives only as long as its connection: it is gone after a reconnect.
    void markConnection() { ASSERT_TRUE(dm().DB().run("CREATE TEMP TABLE RECONNECT_MARK (X INTEGER)")); }
    // Returns whether the query ran; false after markConnection means the connection was replaced.
    bool sameConnection() { return dm().DB().run("SELECT COUNT(*) FROM RECONNECT_MARK"); }

    // The name of a database the test creates: unique on a shared server, dropped when the test ends.
    QString newDatabaseName() {
        // On the file engine a fixed name is enough, and m_created stays empty, so TearDown drops
        // nothing.
        if (engine() != DbEngine::PostgreSQL)
            return QStringLiteral("YENI_SIRKET");
        // The current database name plus "_yeni" keeps the new database distinct for each test
        // database on a shared server; the name is remembered for TearDown.
        m_created = dm().DB().databaseName() + "_yeni";
        return m_created;
    }

private:
    void dropCreatedDatabase() {
        if (m_created.isEmpty())
            return;
        PgServer pg;
        QString why;
        ASSERT_TRUE(PgServer::find(pg, &why)) << why.toStdString();
        // PostgreSQL cannot drop a database from a session connected to it, so a separate
        // connection to the "postgres" database does the drop. WITH (FORCE) ends other sessions
        // still open on the target.
        const QString connection = QStringLiteral("TFDYSecTestAdmin");
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", connection);
            admin.setHostName(pg.host);
            admin.setPort(pg.port);
            admin.setUserName(pg.user);
            admin.setDatabaseName("postgres");
            ASSERT_TRUE(admin.open());
            QSqlQuery drop(admin);
            EXPECT_TRUE(drop.exec("DROP DATABASE IF EXISTS \"" + m_created + "\" WITH (FORCE)"));
            admin.close();
        }
        // The inner block destroys the admin handle first, because removeDatabase expects no
        // QSqlDatabase for that connection to be alive.
        QSqlDatabase::removeDatabase(connection);
    }

    QString m_created;
};

TEST_P(TFDYSecTest, ShowsTheChoiceInForceAndNeverThePassword) {
    // Saves the current choice with a known password, built by an immediately called lambda, so
    // the test can check that this password never shows up in the dialog.
    DatabaseChoice(dm(), true).save([&] {
        auto fields = DatabaseChoice(dm(), true).current();
        fields.password = "Kayıtlı Şifre";
        return fields;
    }());
    TFDYSec dialog(dm());
    const bool server = engine() == DbEngine::PostgreSQL;
    EXPECT_EQ(dialog.windowTitle(), "Database Operations");
    // Index 0 is the server kind and 1 the file kind; the server and login fields are enabled only
    // for the server kind.
    EXPECT_EQ(child<QComboBox>(dialog, "cbKind")->currentIndex(), server ? 0 : 1);
    EXPECT_EQ(child<QLineEdit>(dialog, "edServer")->isEnabled(), server);
    EXPECT_EQ(child<QLineEdit>(dialog, "edLogin")->isEnabled(), server);
    const QLineEdit* password = child<QLineEdit>(dialog, "edPassword");
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // No line edit may reveal the stored password, either in its text or in its placeholder.
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        EXPECT_FALSE(edit->text().contains("Kayıtlı")) << edit->objectName().toStdString();
        EXPECT_FALSE(edit->placeholderText().contains("Kayıtlı")) << edit->objectName().toStdString();
    }
    EXPECT_EQ(databaseText(dialog), server ? dm().DB().databaseName() : "TEST");
    child<QComboBox>(dialog, "cbKind")->setCurrentIndex(server ? 1 : 0);
    EXPECT_EQ(child<QLineEdit>(dialog, "edServer")->isEnabled(), !server);

    // With the kind restored and the database text cleared, the list button must refill the combo
    // from the available databases, the current one among them.
    child<QComboBox>(dialog, "cbKind")->setCurrentIndex(server ? 0 : 1);
    child<QComboBox>(dialog, "cbDatabase")->setCurrentText("");
    click(dialog, "btnList");
    QStringList items;
    for (int i = 0; i < child<QComboBox>(dialog, "cbDatabase")->count(); ++i)
        items.append(child<QComboBox>(dialog, "cbDatabase")->itemText(i));
    EXPECT_TRUE(items.contains(server ? dm().DB().databaseName() : "TEST")) << items.join(',').toStdString();
}

TEST_P(TFDYSecTest, SavingChecksTheInputsAndKeepsTheDialogOpen) {
    const struct {
        const char* name;
        const char* field;
        QString warning;
    } cases[] = {{"server", "edServer", "Önce Server Adını Yazınız"},
                 {"login", "edLogin", "Önce User Adını Yazınız"},
                 {"database", nullptr, "Önce Databaseleri Seçiniz"}};
    // Each case fills in a complete server setup, then blanks one of server, login or database
    // name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        TFDYSec dialog(dm());
        child<QComboBox>(dialog, "cbKind")->setCurrentIndex(0);
        setText(dialog, "edServer", "db1:5432");
        setText(dialog, "edLogin", "kulup");
        child<QComboBox>(dialog, "cbDatabase")->setCurrentText("KULUP");
        if (c.field)
            setText(dialog, c.field, "");
        else
            child<QComboBox>(dialog, "cbDatabase")->setCurrentText("");
        const QString before = iniText();
        // The confirmation is answered Yes beforehand, so only the input check can stop the save;
        // the unchanged ini file proves it did.
        messages().answerConfirm(ConfirmResult::Yes);
        click(dialog, "btnSave");
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), QStringList{c.warning});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(iniText(), before);
    }
}

TEST_P(TFDYSecTest, SavingSealsThePasswordReconnectsAndCloses) {
    const QString typed = QStringLiteral("Yeni Şifre 2024!");
    {
        TFDYSec dialog(dm());
        setText(dialog, "edPassword", typed);
        // Marks the connection so the check after saving can tell whether a reconnect happened.
        markConnection();
        messages().answerConfirm(ConfirmResult::Yes);
        click(dialog, "btnSave");
        EXPECT_EQ(messages().texts(ScriptedMessageService::Question), QStringList{kAllUsers});
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(sameConnection());
    }
    // Neither the whole password nor a fragment of it may appear in the ini file, while
    // LoadDatabaseSettings still returns it exactly.
    EXPECT_FALSE(iniText().contains(typed));
    EXPECT_FALSE(iniText().contains("Şifre 2024"));
    EXPECT_EQ(dm().LoadDatabaseSettings().password, typed);

    // Shown again the password stays hidden, and saving without typing keeps it.
    TFDYSec again(dm());
    EXPECT_EQ(child<QLineEdit>(again, "edPassword")->text(), "");
    // Answering No to the question leaves the dialog open, and the stored password stays as it
    // was.
    messages().answerConfirm(ConfirmResult::No);
    click(again, "btnSave");
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(dm().LoadDatabaseSettings().password, typed);
}

TEST_P(TFDYSecTest, TheNewDatabaseCommandCreatesADatabaseWithAnotherName) {
    TFDYSec dialog(dm());
    const QString current = databaseText(dialog);
    // A name that differs only in case counts as the current database, so it is refused with a
    // warning and the choice stays.
    messages().answerPrompt(current.toLower());
    click(dialog, "btnNewDatabase");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{"Please Enter A Different Database Name"});
    EXPECT_EQ(databaseText(dialog), current);

    messages().clear();
    const QString name = newDatabaseName();
    messages().answerPrompt(name);
    // The prompt gets the new name and the question that follows gets No; the connection still
    // moves to the new database, and the dialog stays open.
    messages().answerConfirm(ConfirmResult::No);
    click(dialog, "btnNewDatabase");

    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).isEmpty())
        << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    EXPECT_EQ(databaseText(dialog), name);
    // The server engine connects by name, while the file engine opens DB/<name>.db, for example a
    // path ending in DB/YENI_SIRKET.db.
    if (engine() == DbEngine::PostgreSQL) {
        EXPECT_EQ(dm().DB().databaseName(), name);
    } else {
        EXPECT_TRUE(dm().DB().databaseName().endsWith("DB/" + name + ".db"))
            << dm().DB().databaseName().toStdString();
    }
    // A CONFIG table in the new database shows that it was created with the program's tables
    // rather than left empty.
    EXPECT_TRUE(dm().DB().run("SELECT COUNT(*) FROM CONFIG"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// A wrong password must keep the dialog closed and show a warning; the right one opens it without
// any warning.
TEST_P(TFDYSecTest, OpensOnlyAfterTheSystemPassword) {
    const struct {
        const char* name;
        QString typed;
        bool opens;
    } cases[] = {{"wrong", "yanlış", false}, {"right", kStoredPassword, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        messages().answerPrompt(c.typed);
        bool opened = false;
        QObject owner;
        // Runs when a modal dialog appears during openDatabaseChoice. It records whether the
        // dialog is TFDYSec, saves a screenshot, then cancels so the call returns.
        whenModalAppears(owner, [&](QDialog& dialog) {
            opened = qobject_cast<TFDYSec*>(&dialog) != nullptr;
            QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
            EXPECT_TRUE(dialog.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/TFDYSec.png"));
            click(dialog, "btnCancel");
        });
        ParameterScreens::openDatabaseChoice(dm());
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning).isEmpty(), c.opens);
    }
}

TEST_P(TFDYSecTest, WithoutConnectionSettingsTheStartAsksWhereTheDataLivesAndGoesOnThere) {
    const bool server = engine() == DbEngine::PostgreSQL;
    const DatabaseSettings working = dm().LoadDatabaseSettings();
    // A table that exists only in the working database proves at the end that the session went on
    // in that database.
    ASSERT_TRUE(dm().DB().run("CREATE TABLE SECILEN_VERITABANI (X INTEGER)"));
    DatabaseSettings missing;
    missing.sharedServer = true;
    missing.loginName = working.loginName;
    // Server settings holding only a login name and the shared-server flag leave no usable
    // connection, which is the case this test needs.
    ASSERT_TRUE(DatabaseSettings::saveServer(dm().ini(), dm().secrets(), missing));

    GuiSession session(dm());
    dm().setMessages(&messages());
    int logins = 0;
    // Replaces the real login step with a counter that always succeeds.
    session.setLoginStep([&logins](TFSDM&, QWidget*) { return ++logins > 0; });
    int asked = 0;
    QObject owner;
    // The start must open TFDYSec exactly once; the callback fills in the working settings and
    // saves, as a user would.
    whenModalAppears(owner, [&](QDialog& dialog) {
        ++asked;
        ASSERT_NE(qobject_cast<TFDYSec*>(&dialog), nullptr);
        child<QComboBox>(dialog, "cbKind")->setCurrentIndex(server ? 0 : 1);
        setText(dialog, "edServer", working.serverName);
        setText(dialog, "edLogin", working.loginName);
        child<QComboBox>(dialog, "cbDatabase")->setCurrentText(server ? working.databaseName : "TEST");
        click(dialog, "btnSave");
    });
    ASSERT_TRUE(session.start()) << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(logins, 1);
    ASSERT_NE(session.mainWindow(), nullptr);
    EXPECT_TRUE(dm().DB().run("SELECT COUNT(*) FROM SECILEN_VERITABANI")) << "the chosen database is in use";
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty())
        << "nobody works anywhere yet: nothing to confirm";
    // The saved shared-server flag follows the kind chosen: true only for PostgreSQL.
    EXPECT_EQ(dm().LoadDatabaseSettings().sharedServer, server);
}

} // namespace

// Instantiates the parameterized tests above for the engines that engine() tells apart inside
// them.
MIRAVA_ON_BOTH_ENGINES(TFDYSecTest);
