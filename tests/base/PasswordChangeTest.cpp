/*
 * Tests PasswordChange, which checks a request made of a user code, the old password and the new
 * password typed twice, then asks for confirmation and stores the new hash. SetUp builds the user
 * table, seeds the first users and adds AHMET with the password "gizli", so every test starts from
 * a known stored hash. Messages go through the scripted message service, whose queued answers
 * decide the confirmation and whose recorded texts the tests compare.
 */
#include "users/PasswordChange.h"
#include "foundation/PasswordHash.h"
#include "support/DbTest.h"
#include "users/LoginService.h"
#include "users/UserAccounts.h"

#include <QDate>

using namespace mirava;
using namespace mirava::test;

namespace {

using ChangeField = PasswordChange::Field;

class PasswordChangeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // If the base setup skipped the test or failed fatally, nothing more can be prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        UserAccounts accounts(dm());
        ASSERT_TRUE(accounts.ensureTable());
        ASSERT_TRUE(accounts.seedFirstUsers(true));
        QString error;
        ASSERT_TRUE(accounts.addUser("AHMET", "Ahmet", "GENEL", &error)) << error.toStdString();
        ASSERT_TRUE(accounts.setPassword(accounts.findUser("AHMET")->id, "gizli"));
        // Clears whatever the seeding showed, so that the tests see only their own messages.
        messages().clear();
    }

    // Reads AHMET's hash afresh on each call; it dereferences the lookup, so AHMET must exist.
    QString storedHash() { return UserAccounts(dm()).findUser("AHMET")->storedPassword; }
};

TEST_P(PasswordChangeTest, ChecksRunInOrderAndARefusalChangesNothing) {
    // Sets "1234" as the temporary password so that the last case reaches the temporary-password
    // check.
    ASSERT_TRUE(WriteParam("Login", LoginService::temporaryPasswordKey(), "1234"));
    const QString before = storedHash();
    const struct {
        PasswordChangeRequest request;
        ChangeField field;
        const char* message;
    } cases[] = {
        // Each case also fails every later check, so only the order decides which message comes.
        {{"YOK", "yanlis", "a", "b"},
         ChangeField::NewPassword,
         "Girdiğiniz yeni şifre ile tekrar girilen yeni şifre uyuşmamaktadır! Lütfen düzeltiniz."},
        {{"YOK", "yanlis", "", ""}, ChangeField::Code, "Kullanıcı kodu geçersiz!"},
        {{"GENEL", "", "a", "a"}, ChangeField::Code, "Kullanıcı kodu geçersiz!"},
        {{"AHMET", "yanlis", "", ""}, ChangeField::OldPassword, "Eski şifreniz hatalı!"},
        {{"AHMET", "gizli", "", ""}, ChangeField::NewPassword, "Yeni şifreyi giriniz."},
        {{"AHMET", "gizli", "1234", "1234"},
         ChangeField::NewPassword,
         "Geçici şifre yeni şifre olarak kullanılamaz."},
    };
    // Each request runs on a new PasswordChange with messages cleared, and it must flag the given
    // field, raise exactly one warning and ask no question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        messages().clear();
        const auto result = PasswordChange(dm()).change(c.request);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.field, c.field);
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
                  QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
    }
    // None of the refused requests touched the stored hash.
    EXPECT_EQ(storedHash(), before);
}

TEST_P(PasswordChangeTest, AConfirmedChangeStoresTheHashAndTheMonthlyMarker) {
    ASSERT_TRUE(WriteParam("Login", "Aylik Sifre Degistirmek Zorunlu", "1"));
    // The marker key joins the month number with the user code; in March it would be "3. Ayda
    // AHMET Sifresi Degisti".
    const QString marker = PasswordChange::monthlyMarker(QDate::currentDate().month(), "AHMET");
    EXPECT_EQ(marker, QString::number(QDate::currentDate().month()) + ". Ayda AHMET Sifresi Degisti");
    // The code is given in lower case, yet the change still applies to AHMET.
    const PasswordChangeRequest request{"ahmet", "gizli", "Çok Gizli", "Çok Gizli"};

    // A "No" answer refuses the change after the single confirmation question, and the old
    // password still verifies.
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(PasswordChange(dm()).change(request).ok);
    EXPECT_TRUE(PasswordHash::verify(storedHash(), "gizli"));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Şifreniz yeni şifre ile değiştirilecektir. Onaylıyor musunuz?"});

    messages().clear();
    messages().answerConfirm(ConfirmResult::Yes);
    ASSERT_TRUE(PasswordChange(dm()).change(request).ok);
    // The new password is stored as an argon2id hash, and because the monthly setting is on, the
    // marker is written as "1".
    EXPECT_TRUE(storedHash().startsWith("$argon2id$"));
    EXPECT_TRUE(PasswordHash::verify(storedHash(), "Çok Gizli"));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Info),
              QStringList{"Şifreniz başarı ile değiştirildi."});
    EXPECT_EQ(ReadParam("Login", marker), "1");
    // Logging in with the new password must succeed.
    EXPECT_TRUE(LoginService(dm(), true).login({"AHMET", "Çok Gizli", {}}, {}).ok);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(PasswordChangeTest);
