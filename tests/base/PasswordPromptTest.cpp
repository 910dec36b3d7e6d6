/*
 * Tests AskSystemPassword and AskOptionPassword, which prompt through the scripted message service
 * and compare the typed text with a password kept in the "Sistem" section. The stored() helper
 * reads the raw stored text, so the tests can see whether a plain password has been replaced by a
 * hash. A wrong, empty or cancelled entry must be refused with the kDenied warning, and an option
 * password is asked for only once one is set.
 */
#include "datamodule/PasswordPrompt.h"
#include "foundation/PasswordHash.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// The exact warning expected on every refusal.
const QString kDenied = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

class PasswordPromptTest : public DbTest {
protected:
    QString stored(const QString& key) {
        QString value;
        dm().params().find("Sistem", key, value);
        return value;
    }
};

TEST_P(PasswordPromptTest, PlainSystemPasswordIsAcceptedOnceThenKeptAsHash) {
    // Stored as plain text with WriteParam, so the first correct entry must be accepted and the
    // value replaced by a hash.
    ASSERT_TRUE(WriteParam("Sistem", "Sistem Şifresi", "1234"));
    messages().answerPrompt("1234");
    EXPECT_TRUE(AskSystemPassword());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Prompt),
              QStringList{"Şifre Giriş|Please Enter System Password"});
    const QString hash = stored("Sistem Şifresi");
    EXPECT_TRUE(PasswordHash::isHash(hash)) << hash.toStdString();
    // Typing the hash itself must not open the door.
    messages().answerPrompt(hash);
    EXPECT_FALSE(AskSystemPassword());
    messages().answerPrompt("1234");
    EXPECT_TRUE(AskSystemPassword());
}

TEST_P(PasswordPromptTest, WrongPasswordOrCancelIsRefusedWithTheMessage) {
    PasswordPrompt(dm()).StorePassword("Sistem Şifresi", "doğru");
    const struct {
        const char* name;
        QString typed;
        bool cancel;
    } cases[] = {{"wrong", "yanlis", false}, {"cancel", "doğru", true}, {"empty", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        messages().answerPrompt(c.typed, c.cancel);
        EXPECT_FALSE(AskSystemPassword());
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), QStringList{kDenied});
    }
}

TEST_P(PasswordPromptTest, OptionPasswordAsksOnlyWhenOneIsSet) {
    // With no option password stored, the check passes without any prompt.
    EXPECT_TRUE(AskOptionPassword("Rapor Tasarım Şifresi"));
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Prompt).isEmpty());
    ASSERT_TRUE(PasswordPrompt(dm()).StorePassword("Rapor Tasarım Şifresi", "r1"));
    messages().answerPrompt("r1");
    EXPECT_TRUE(AskOptionPassword("Rapor Tasarım Şifresi"));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Prompt),
              QStringList{"Şifre Giriş|Rapor Tasarım Şifresi Giriniz"});
    // A default is stored as the first value; a plain default is hashed on its first use.
    messages().answerPrompt("varsayilan");
    EXPECT_TRUE(AskOptionPassword("Yeni Secenek Sifresi", "varsayilan"));
    EXPECT_TRUE(PasswordHash::isHash(stored("Yeni Secenek Sifresi")));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(PasswordPromptTest);
