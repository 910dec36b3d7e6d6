/*
 * Tests SimpleFormRights, which decides whether the logged-in user's group may save on a simple
 * form. SetUp seeds USERD with rows keyed by group and form caption. Rights are checked only when
 * the authorisation parameter is 1 and someone is logged in. canSave then follows the group's EKLE
 * flag for the caption and falls back to the authority level when no row exists. A failed read
 * refuses the save and shows the query error.
 */
#include "screens/SimpleFormRights.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class SimpleFormRightsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The rows give RESEPSIYON one refused and one allowed form, and MUHASEBE one allowed
        // form.
        ASSERT_TRUE(applyTables({"USERD"}));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO USERD (KODU, FORM, EKLE) VALUES ('RESEPSIYON', 'Kasa Tanımı', ?), "
                          "('RESEPSIYON', 'Banka Tanımı', ?), ('MUHASEBE', 'Kasa Tanımı', ?)",
                          {false, true, true}));
    }
    // Sets the session fields that the rights read; an empty user stands for nobody logged in.
    void login(const QString& user, const QString& group, int level) {
        dm().ctx().User = user;
        dm().ctx().UserG = group;
        dm().ctx().authorityLevel = level;
    }
};

TEST_P(SimpleFormRightsTest, RightsApplyOnlyWhenSwitchedOnAndSomeoneIsLoggedIn) {
    SimpleFormRights rights(dm());
    login("AYSE", "RESEPSIYON", 1);
    EXPECT_FALSE(rights.checked()) << "off by default";
    ASSERT_TRUE(WriteParam("Sipmle Formlar", "Yetkilendirme", "1"));
    EXPECT_TRUE(rights.checked());
    login("", "", 0);
    EXPECT_FALSE(rights.checked()) << "before the login nobody's rights are known";
}

TEST_P(SimpleFormRightsTest, TheGroupsAddFlagDecidesAndWithoutARowTheLevel) {
    struct Case {
        QString group;
        QString caption;
        int level;
        bool canSave;
    };
    // Lower-case group and caption still find their row, so matching ignores case, and level 7
    // does not override a refusing row. Without a row, level 0 refuses and level 1 allows.
    const Case cases[] = {
        {"RESEPSIYON", "Kasa Tanımı", 7, false}, {"resepsiyon", "KASA TANıMı", 7, false},
        {"RESEPSIYON", "Banka Tanımı", 0, true}, {"MUHASEBE", "Kasa Tanımı", 0, true},
        {"MUHASEBE", "Banka Tanımı", 0, false},  {"MUHASEBE", "Banka Tanımı", 1, true},
    };
    SimpleFormRights rights(dm());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.toStdString() + " " + c.caption.toStdString() + " " + std::to_string(c.level));
        login("AYSE", c.group, c.level);
        EXPECT_EQ(rights.canSave(c.caption), c.canSave);
    }
}

TEST_P(SimpleFormRightsTest, UnreadableRightsDoNotSave) {
    // Dropping the table makes the read fail: the save is refused and exactly one error is shown.
    ASSERT_TRUE(dm().DB().run("DROP TABLE USERD"));
    login("AYSE", "MUHASEBE", 7);
    EXPECT_FALSE(SimpleFormRights(dm()).canSave("Kasa Tanımı"));
    const QStringList errors = messages().texts(ScriptedMessageService::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Query Calismadi : ")) << errors[0].toStdString();
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SimpleFormRightsTest);
