/*
 * Tests CaptionRights::addMissing, which gives every right on a caption to each user or group code
 * that has no USERD row for that caption. It asks for confirmation first, returns the number of
 * rows added, and warns instead when no codes exist at all.
 */
#include "users/CaptionRights.h"

#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class CaptionRightsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"USER", "USERD"}));
        // USER is quoted through the dialect because it is a reserved word in SQL.
        user = dm().DB().dialect().quoteIdentifier("USER");
    }
    QString user;
};

TEST_P(CaptionRightsTest, CodesWithoutARowGetEveryRightOnTheCaption) {
    // GENEL has YGRUBU 1 and is the only code added as a group; the others, including a null
    // YGRUBU, are added as users.
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO " + user +
                      " (KODU, YGRUBU) VALUES ('GENEL', 1), ('ALI', 0), ('AYSE', NULL), ('VELI', 0)"));
    // ALI already has a row for the caption and is left alone even with LISTE 0. AYSE's row is for
    // another caption, so she still counts as missing.
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, LISTE) VALUES ('ALI', 'Kasa', 0), "
                              "('AYSE', 'Kasa Menu', 1)"));
    // Answering no adds nothing and returns 0.
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_EQ(CaptionRights(dm()).addMissing("Kasa", CaptionRights::Codes::Users), 0);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"});

    messages().answerConfirm(ConfirmResult::Yes);
    // AYSE and VELI gain full rights; ALI keeps a single row and GENEL gets none among the users.
    EXPECT_EQ(CaptionRights(dm()).addMissing("Kasa", CaptionRights::Codes::Users), 2);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM USERD WHERE FORM = 'Kasa' AND KODU IN ('AYSE', 'VELI') AND LISTE = 1 "
              "AND EKLE = 1 AND YENILE = 1 AND SIL = 1 AND SEC = 1 AND COGALT = 1 AND YAZDIR = 1 "
              "AND RAPOR = 1 AND DETAY = 1"),
        2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'ALI'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'GENEL'"), 0);

    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_EQ(CaptionRights(dm()).addMissing("Kasa", CaptionRights::Codes::Groups), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD WHERE KODU = 'GENEL' AND FORM = 'Kasa' AND SIL = 1"), 1);
}

TEST_P(CaptionRightsTest, WithoutUsersTheScreenAsksForThemFirst) {
    // With an empty USER table, only the warning appears; no question is asked and nothing is
    // added.
    EXPECT_EQ(CaptionRights(dm()).addMissing("Kasa", CaptionRights::Codes::Users), 0);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{"Önce Grup ve Kullanıcıları Ekleyiniz..."});
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERD"), 0);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(CaptionRightsTest);
