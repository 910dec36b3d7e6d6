/*
 * Opens the user, group, branch and rights screens through ScreenOpener and checks what their
 * buttons and actions write to the USER, USERD and SUBELER tables. count() reads the results over
 * a separate connection. SetUp creates the tables the screens use, seeds one group row and two
 * user rows, and registers the screens. TearDown deletes each screen instance that ScreenOpener
 * kept, so every test opens fresh ones. Buttons are looked up by their exact visible text.
 */
#include "users/UserScreens.h"

#include "data/TDDSetModel.h"
#include "foundation/PasswordHash.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"
#include "users/BranchConnection.h"
#include "users/TFSubeTanim.h"
#include "users/TFUserGrup.h"
#include "users/TFUserSimple.h"
#include "users/TFYetkiTDev.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace mirava;
using namespace mirava::test;

namespace {

class UserScreensTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only these tables are created, so a screen that touches any other table fails here; the
        // branch test creates its extra UYEFATURA table by hand.
        ASSERT_TRUE(applyTables({"USER", "USERD", "SUBELER", "SUBEFIRMALAR", "DEPO", "FORMLAR", "FORMDETAY",
                                 "SAYACLAR", "CONFIG", "LOG", "ERISIM"}));
        // USER is a reserved word in SQL, so the table name is quoted by the current engine's
        // dialect and that quoted form is reused in every query on it.
        user = dm().DB().dialect().quoteIdentifier("USER");
        // G3 is a group row (YGRUBU 1) without a password. The other two rows are users: one with
        // a stored password and a group flag of 0, the other with a NULL group flag.
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO " + user +
                          " (KODU, ADI, YETKISI, YGRUBU, SIFRESI) VALUES ('G3', 'Resepsiyon', 3, 1, NULL), "
                          "('ALI', 'Ali Can', 7, 0, 'eski'), ('AYSE', 'Ayşe Kaya', 5, NULL, NULL)"));
        registerUserScreens();
    }
    void TearDown() override {
        // ScreenOpener keeps one instance per class name; deleting them here stops a screen and
        // its state from carrying over into the next test.
        for (const char* name : {"TFUserGrup", "TFUserSimple", "TFSubeTanim", "TFYetkiTDev"})
            delete ScreenOpener::instance(name);
        DbTest::TearDown();
    }
    // The mode and the filter are passed through to ShowForm; the result is null if the form
    // opened is not of the requested class.
    template <typename Screen> Screen* open(const char* className, int mode = 0, const QString& filter = {}) {
        return qobject_cast<Screen*>(ScreenOpener::ShowForm(dm(), className, mode, 0, false, filter));
    }
    // Matches the caption exactly, including the double space in "Seçili Satırdaki Tüm  Yetkileri
    // Ver"; a missing button is reported as a failure.
    QPushButton* button(QWidget* screen, const QString& text) {
        for (QPushButton* b : screen->findChildren<QPushButton*>()) {
            if (b->text() == text)
                return b;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    void save(QWidget* screen, const QString& name) {
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
    QString user;
};

TEST_P(UserScreensTest, GroupCardAddsEveryRecordedScreenAndSaysModuleSettingsAreOff) {
    auto* screen = open<TFUserGrup>("TFUserGrup", 1, "YGRUBU = 1 AND KODU = 'G3'");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    // Without Users.Cfg in the home folder, adding all modules only reports an error.
    button(screen, "Tüm Modülleri Ekle")->click();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma Parametrelerinden Form Adı "
                          "Kaydet Modunu Aktif hale getiriniz."});

    QFile captions(dm().folder().filePath("Users.Cfg"));
    ASSERT_TRUE(captions.open(QIODevice::WriteOnly));
    // Three captions, one per line, are read from Users.Cfg.
    captions.write("Üye Kartı\nKasa\nŞube Tanımları\n");
    captions.close();
    button(screen, "Tüm Modülleri Ekle")->click();
    // Three captions give six rights rows: three with list, add and refresh but no delete, and
    // three whose FORM ends in " Menu" with SIL set.
    EXPECT_EQ(screen->rights().recordCount(), 6);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM USERD WHERE KODU = 'G3' AND FORM NOT LIKE '% Menu' AND LISTE = 1 AND "
              "EKLE = 1 AND YENILE = 1 AND SIL = 0"),
        3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'G3' AND FORM LIKE '% Menu' AND SIL = 1"), 3);

    ASSERT_TRUE(screen->rights().locate("FORM", "Kasa"));
    // The row must be located first, because granting every right acts on the current row only.
    button(screen, "Seçili Satırdaki Tüm  Yetkileri Ver")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'G3' AND FORM = 'Kasa' AND SIL = 1"), 1);

    QStringList texts;
    for (QLabel* label : screen->findChildren<QLabel*>())
        texts.append(label->text());
    // Both labels report that the module-level settings are off.
    EXPECT_TRUE(texts.contains("Modül Bazında Giriş Sınırlaması Devrede Değil"));
    EXPECT_TRUE(texts.contains("Modül Bazında Yetki Seviyesi Devrede Değil"));
    save(screen, "TFUserGrup.png");
}

TEST_P(UserScreensTest, UserListKeepsGroupsOutAndPasswordsHashedAndUnprintable) {
    auto* screen = open<TFUserSimple>("TFUserSimple");
    ASSERT_TRUE(screen);
    // The list shows two records: the group row G3 is left out, while the user with a NULL group
    // flag stays in. The password column is not among the grid's fields.
    ASSERT_EQ(screen->tDBG().recordCount(), 2);
    EXPECT_FALSE(screen->tDBG().locate("KODU", "G3"));
    EXPECT_FALSE(screen->tDBG().hasField("SIFRESI"));

    ASSERT_TRUE(screen->tDBG().locate("KODU", "ALI"));
    ASSERT_TRUE(screen->Edit());
    auto* password = screen->findChild<QLineEdit*>("edSIFRE");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The password field starts empty even though the row has a stored password, so the stored
    // value is never shown.
    EXPECT_EQ(password->text(), "");
    password->setText("Yeni-Şifre");
    // setText does not emit textEdited, which only user edits raise, so the signal is emitted by
    // hand for the screen to take the new password.
    Q_EMIT password->textEdited(password->text());
    save(screen, "TFUserSimple.png");
    ASSERT_TRUE(screen->Save());
    // Saving empties the field again, and the column then holds a value that PasswordHash::verify
    // accepts for the typed password.
    EXPECT_EQ(password->text(), "");
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT SIFRESI FROM " + user + " WHERE KODU = 'ALI'", {}, &rows));
    EXPECT_TRUE(PasswordHash::verify(rows.value(0, 0).toString(), "Yeni-Şifre"));

    // Printing the list is refused with a warning.
    screen->AYazdir->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{"Güvenlik Açısından Bu Bilgiler Yazdırılamaz"});
}

TEST_P(UserScreensTest, ListRightsAloneChangeNoPasswordNoGroupAndNoRights) {
    // The group has list and select rights on the user and group screens but no modify rights, and
    // a list-only right on Kasa.
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, SEC) VALUES "
                              "('G3', 'Kullanıcı Tanımları', 1, 1), ('G3', 'Grup Tanımları', 1, 1), "
                              "('G3', 'Kasa', 1, 0)"));
    QFile captions(dm().folder().filePath("Users.Cfg"));
    ASSERT_TRUE(captions.open(QIODevice::WriteOnly));
    captions.write("Üye Kartı\n");
    captions.close();
    // The logged-in user becomes a member of G3, so the screens check G3's rights.
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "G3";
    // Each refused modification is expected to report this text.
    const QString refused = TDDSet::refusalText(TDDSet::ukModify);

    auto* users = open<TFUserSimple>("TFUserSimple");
    ASSERT_TRUE(users);
    ASSERT_TRUE(users->tDBG().locate("KODU", "ALI"));
    QTableView* list = users->DBG()->view();
    Q_EMIT list->doubleClicked(list->model()->index(users->tDBG().recNo(), 0));
    // Without modify rights, the double click leaves the screen on the view page.
    ASSERT_EQ(users->currentPage(), TFStdDev::TSR) << "the double click falls back to the view";
    auto* password = users->findChild<QLineEdit*>("edSIFRE");
    EXPECT_TRUE(password->isReadOnly());
    Q_EMIT password->textEdited("sifirla");
    // Even when textEdited is emitted on the read-only field, the text stays empty, so a refused
    // password cannot reach a save.
    EXPECT_EQ(password->text(), "") << "a refused password is not kept for the save";
    auto* group = users->findChild<QComboBox*>("edGRUBU");
    EXPECT_FALSE(group->isEnabled());
    group->setCurrentText("G3");
    // The disabled group box shows the row's value again after setCurrentText, and the row's group
    // is empty.
    EXPECT_EQ(group->currentText(), "") << "the box shows the row again";
    // Both the save action and a direct Save are refused, so the error text appears twice and the
    // row keeps its old password and empty group.
    users->AKaydet->trigger();
    users->Save();
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM " + user + " WHERE KODU = 'ALI' AND SIFRESI = 'eski' AND GRUBU IS NULL"),
        1);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error), (QStringList{refused, refused}));

    auto* groups = open<TFUserGrup>("TFUserGrup", 1, "YGRUBU = 1 AND KODU = 'G3'");
    ASSERT_TRUE(groups);
    messages().clear();
    // The prompt answer and the confirmation are queued for "Başka Grubun Detaylarını Al", which
    // asks for a group code and then for a confirmation.
    messages().answerPrompt("G3");
    messages().answerConfirm(ConfirmResult::Yes);
    for (const char* command : {"Tüm Modülleri Ekle", "Başka Grubun Detaylarını Al"})
        button(groups, QString::fromUtf8(command))->click();
    ASSERT_TRUE(groups->rights().locate("FORM", "Kasa"));
    button(groups, "Seçili Satırdaki Tüm  Yetkileri Ver")->click();
    TDBGrid* lines = groups->RDBD();
    // Editing the SIL cell through the grid model is refused, so setData returns false.
    EXPECT_FALSE(lines->model()->setData(
        lines->model()->index(groups->rights().recNo(), groups->rights().fieldIndex("SIL")), 1));
    groups->Save();
    // Three refusals are recorded across these attempts, and USERD keeps only the three seeded
    // rows, none of them with a delete, add or refresh right.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error), (QStringList{refused, refused, refused}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE SIL = 1 OR EKLE = 1 OR YENILE = 1"), 0);
}

TEST_P(UserScreensTest, DeletingAUserFromTheListTakesItsRights) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('ALI', 'Kasa', 1), "
                              "('G3', 'Kasa', 1)"));
    auto* screen = open<TFUserSimple>("TFUserSimple");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->tDBG().locate("KODU", "ALI"));
    // Answering No cancels the deletion with an info message and leaves both rights rows in place.
    messages().answerConfirm(ConfirmResult::No);
    screen->ASil->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info), QStringList{"İşlem iptal Edildi"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 2);

    messages().answerConfirm(ConfirmResult::Yes);
    screen->ASil->trigger();
    // Answering Yes removes the user row together with its own rights row; the group's rights row
    // with the same form remains, and the list drops to one record.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM " + user + " WHERE KODU = 'ALI'"), 0);
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
}

TEST_P(UserScreensTest, BranchesInUseStayAndConnectionsAreSealedAndMasked) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO SUBELER (SUBEID, SUBEKODU, SUBEADI) VALUES (1, 'M', 'Merkez'), "
                              "(2, 'S', 'Sahil')"));
    // An invoice row that refers to branch 1 marks that branch as used.
    ASSERT_TRUE(dm().DB().run("CREATE TABLE UYEFATURA (UYEFATURAID INTEGER, SUBEID INTEGER)"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEFATURA VALUES (1, 1)"));
    auto* screen = open<TFSubeTanim>("TFSubeTanim");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->tDBG().locate("SUBEID", 1));
    // A used branch is refused with an error and both branches remain.
    screen->ASil->trigger();
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList{"Bu Şube Kodu Kullanılmış Silinemez."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM SUBELER"), 2);

    ASSERT_TRUE(screen->tDBG().locate("SUBEID", 2));
    ASSERT_TRUE(screen->Edit());
    BranchConnection::Parts parts;
    parts.server = "otel.example";
    parts.login = "spa";
    parts.password = "Gizli-1";
    parts.database = "OTEL";
    // The connection string is built from its parts and handed to the screen for this column.
    screen->setConnection("HOTELCONNSTR", BranchConnection::build(parts));
    ASSERT_TRUE(screen->Save());
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("SELECT HOTELCONNSTR FROM SUBELER WHERE SUBEID = 2", {}, &rows));
    const QString stored = rows.value(0, 0).toString();
    // The stored value contains neither the password nor the server in plain text, yet
    // BranchConnection can open it and give the password back.
    EXPECT_FALSE(stored.contains("Gizli-1"));
    EXPECT_FALSE(stored.contains("otel.example"));
    EXPECT_EQ(BranchConnection::parts(BranchConnection(dm()).open(stored)).password, "Gizli-1");
    // The screen shows the connection with the password masked, both while editing and after
    // returning to the view.
    EXPECT_TRUE(screen->shownConnection("HOTELCONNSTR").contains("Password=****"));
    ASSERT_TRUE(screen->View());
    save(screen, "TFSubeTanim.png");
    EXPECT_FALSE(screen->shownConnection("HOTELCONNSTR").contains("Gizli-1"));
    // The connection column is hidden in the list grid.
    EXPECT_TRUE(screen->DBG()->view()->isColumnHidden(screen->tDBG().fieldIndex("HOTELCONNSTR")));

    messages().answerConfirm(ConfirmResult::Yes);
    // The second branch is not used by any invoice, so after a Yes it is deleted.
    screen->ASil->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM SUBELER"), 1);
}

TEST_P(UserScreensTest, RightsScreenShowsOneCaptionAndAddsTheUsersWithoutARow) {
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('ALI', 'Kasa', 0), "
                              "('G3', 'Kasa Menu', 1), ('G3', 'Üye Kartı', 1)"));
    auto* screen = qobject_cast<TFYetkiTDev*>(
        ScreenOpener::ShowForm(dm(), "TFYetkiTDev", 0, 0, false, {},
                               [](QWidget& rights) { static_cast<TFYetkiTDev&>(rights).setForm("Kasa"); }));
    ASSERT_TRUE(screen);
    // Pending events are processed so the screen finishes loading before the records are counted.
    QApplication::processEvents();
    // Two of the three seeded rights rows are listed.
    EXPECT_EQ(screen->tDBG().recordCount(), 2);
    messages().answerConfirm(ConfirmResult::Yes);
    // Once confirmed, "Kullanıcıları Ekle" adds a row only for the user who had none, with the
    // delete right set; the list grows to three records.
    button(screen, "Kullanıcıları Ekle")->click();
    EXPECT_EQ(screen->tDBG().recordCount(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'AYSE' AND FORM = 'Kasa' AND SIL = 1"), 1);
    ASSERT_TRUE(screen->tDBG().locate("KODU", "ALI"));
    // Granting every right to the current user sets the list right on its existing row, which was
    // seeded with LISTE = 0.
    button(screen, "Kullanıcıya Tüm Yetkileri Ver")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'ALI' AND FORM = 'Kasa' AND LISTE = 1"), 1);
}

} // namespace

// Instantiates every test of the fixture once for each database engine.
MIRAVA_ON_BOTH_ENGINES(UserScreensTest);
