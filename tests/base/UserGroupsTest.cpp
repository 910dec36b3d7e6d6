/*
 * Checks how group rights are built in USERD in two ways: by filling a group with every module
 * listed in the Users.Cfg captions file, and by copying another group's rows after a prompt and a
 * confirmation. SetUp seeds three USER rows: two groups (YGRUBU 1) at levels 3 and 7, and one
 * plain user. It keeps the quoted USER name for the tests. The helpers write the captions file
 * into the data module's folder, read back one rights row as a digit string, and insert a row with
 * all nine flags equal. Prompts and confirmations are answered in advance through the scripted
 * message service, which also records each text shown.
 */
#include "users/UserGroups.h"

#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "users/Rights.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class UserGroupsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"USER", "USERD", "CONFIG"}));
        user = dm().DB().dialect().quoteIdentifier("USER");
        ASSERT_TRUE(dm().DB().run("INSERT INTO " + user +
                                  " (KODU, ADI, YETKISI, YGRUBU) VALUES ('G3', 'Resepsiyon', 3, 1), "
                                  "('KAYNAK', 'Kaynak', 7, 1), ('ALI', 'Ali', 7, 0)"));
    }
    // The bytes are written exactly as given, so a test controls line endings, blank lines and
    // repeated captions.
    void writeCaptions(const QByteArray& lines) {
        QFile file(dm().folder().filePath("Users.Cfg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }
    // The flags of a rights row in digit order, e.g. "111011111"; empty when there is no row.
    QString flags(const QString& code, const QString& form) {
        QueryResult rows;
        EXPECT_TRUE(
            dm().DB().run("SELECT LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, RAPOR, DETAY FROM USERD "
                          "WHERE KODU = ? AND FORM = ?",
                          {code, form}, &rows));
        EXPECT_LE(rows.rowCount(), 1) << "one row per screen";
        QString text;
        // Reading stops at once on an empty result and gives "" for a missing row. Otherwise the
        // nine flags become digits in the SELECT's column order, LISTE first and DETAY last.
        for (int c = 0; !rows.isEmpty() && c < rows.columnCount(); ++c)
            text += QString::number(rows.value(0, c).toInt());
        return text;
    }
    void grant(const QString& code, const QString& form, int all) {
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE, EKLE, YENILE, SIL, SEC, COGALT, YAZDIR, "
                          "RAPOR, DETAY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {code, form, all, all, all, all, all, all, all, all, all}));
    }
    QString user;
};

TEST_P(UserGroupsTest, AllModulesFollowTheLevelAndTheSettingAndGiveMenusEveryRight) {
    // The file has a CRLF line, a blank line and a repeated caption, yet only three distinct
    // captions come out. Each caption yields a screen row and a " Menu" row, hence 6.
    writeCaptions("Üye Kartı\r\nKasa\n\nÜye Kartı\nŞube Tanımları\n");
    struct Case {
        const char* setting;
        int level;
        const char* screen;
    };
    // Flags run LISTE, EKLE, YENILE, SIL, then five more. With the setting at 1, level 1 sets only
    // LISTE and the last five, level 3 adds EKLE and YENILE, and level 4 adds SIL too. With the
    // setting at 0, no screen flag is set whatever the level.
    const Case cases[] = {
        {"1", 3, "111011111"}, {"1", 1, "100011111"}, {"1", 4, "111111111"}, {"0", 3, "000000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting ") + c.setting + ", level " + std::to_string(c.level));
        // Clearing USERD for each case keeps an earlier case's rows from counting as already
        // present.
        ASSERT_TRUE(dm().DB().run("DELETE FROM USERD"));
        ASSERT_TRUE(
            dm().params().WriteParam("Yetkilendirme", "Hakların Sil haric hepsi TRUE gelsin", c.setting));
        EXPECT_EQ(UserGroups(dm()).addAllModules("G3", c.level), 6);
        for (const QString caption : {"Üye Kartı", "Kasa", "Şube Tanımları"}) {
            EXPECT_EQ(flags("G3", caption), c.screen) << caption.toStdString();
            EXPECT_EQ(flags("G3", caption + " Menu"), "111111111") << caption.toStdString();
        }
    }
}

TEST_P(UserGroupsTest, AllModulesKeepTheRowsTheGroupHas) {
    writeCaptions("Kasa\nÜye Kartı\n");
    grant("G3", "KASA", 0);
    // The existing "KASA" row stands for "Kasa" despite its case, so only "Kasa Menu" and the two
    // Üye Kartı rows are added: 3, not 4.
    EXPECT_EQ(UserGroups(dm()).addAllModules("G3", 3), 3);
    EXPECT_EQ(flags("G3", "KASA"), "000000000");
    EXPECT_EQ(flags("G3", "Kasa"), "");
    // A second run finds every row in place, adds none and leaves four rows in all.
    EXPECT_EQ(UserGroups(dm()).addAllModules("G3", 3), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 4);
}

TEST_P(UserGroupsTest, AllModulesWithoutTheCaptionsFileAskForTheRecordingMode) {
    try {
        UserGroups(dm()).addAllModules("G3", 3);
        ADD_FAILURE() << "no refusal";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(),
                  "Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma Parametrelerinden Form Adı "
                  "Kaydet Modunu Aktif hale getiriniz.");
    }
    // The refusal comes before anything is written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 0);
}

TEST_P(UserGroupsTest, CopyingTakesTheOtherGroupsRowsTheTargetLacks) {
    grant("KAYNAK", "Kasa", 1);
    grant("KAYNAK", "Üye Kartı", 1);
    grant("G3", "Kasa", 0);
    // The lower-case answer still finds the group, and the messages name it as KAYNAK.
    messages().answerPrompt("kaynak");
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(UserGroups(dm()).copyFromOtherGroup("G3"));
    // G3's own Kasa row, all zeros, is kept as it was; only the Üye Kartı row it lacked is copied.
    EXPECT_EQ(flags("G3", "Kasa"), "000000000");
    EXPECT_EQ(flags("G3", "Üye Kartı"), "111111111");
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"KAYNAK Kodlu Grubun Detayları Alınacak?"});
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList{"KAYNAK Kodlu Grubun Detayları Kopyalandı!"});
}

TEST_P(UserGroupsTest, ADataModuleThatIsNotTheCurrentOneAsksAndForgetsOnItsOwnWorkstation) {
    grant("KAYNAK", "Kasa", 1);
    ScriptedMessageService desk2;
    // The second workstation has its own data module and message service, so the question and the
    // notice go to desk2 and not to the default messages().
    auto other = openWorkstation("DESK2", &desk2);
    // The check is false before copying, so the true result at the end can only come from rights
    // read after the copy.
    ASSERT_FALSE(Rights(*other).HasRight("G3", "Kasa", '1'));
    desk2.answerPrompt("KAYNAK");
    desk2.answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(UserGroups(*other).copyFromOtherGroup("G3"));
    EXPECT_EQ(desk2.texts(ScriptedMessageService::Question),
              QStringList{"KAYNAK Kodlu Grubun Detayları Alınacak?"});
    EXPECT_EQ(desk2.texts(ScriptedMessageService::Info),
              QStringList{"KAYNAK Kodlu Grubun Detayları Kopyalandı!"});
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Info).isEmpty());
    EXPECT_TRUE(Rights(*other).HasRight("G3", "Kasa", '1')) << "the copied rights are read anew";
}

TEST_P(UserGroupsTest, CopyingRefusesWhatIsNotAGroupAndStopsOnNo) {
    grant("ALI", "Kasa", 1);
    grant("KAYNAK", "Kasa", 1);
    // Each refusal carries the typed text. ALI exists but is not a group, YOK does not exist, and
    // the quoted text is taken literally and so matches no code.
    for (const QString typed : {"ALI", "X' OR '1'='1", "YOK"}) {
        messages().answerPrompt(typed);
        try {
            UserGroups(dm()).copyFromOtherGroup("G3");
            ADD_FAILURE() << "no refusal for " << typed.toStdString();
        } catch (const MiravaError& e) {
            EXPECT_EQ(e.text(), typed + " Kodlu Grup Sistemde Kayıtlı değil!");
        }
    }
    messages().answerPrompt("KAYNAK");
    messages().answerConfirm(ConfirmResult::No);
    // Answering No, even after a valid group, returns false and writes no G3 row.
    EXPECT_FALSE(UserGroups(dm()).copyFromOtherGroup("G3"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'G3'"), 0);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(UserGroupsTest);
