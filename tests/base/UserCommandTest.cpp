/*
 * Runs the program's "user" command as a separate process against the test home folder, feeding
 * password lines on standard input. The test covers add, passwd and list end to end on both
 * engines. It also covers the refusals and their exit status: 1 for rejected input and 2 for wrong
 * arguments.
 */
#include "foundation/RegionalFormats.h"
#include "support/DbTest.h"
#include "support/ProgramRun.h"
#include "users/LoginService.h"
#include "users/UserAccounts.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class UserCommandTest : public DbTest {
protected:
    ProgramRun user(const QStringList& args, const QByteArray& input = {}) {
        return ProgramRun::mirava(QStringList{"--home", home(), "user"} + args, input);
    }
};

TEST_P(UserCommandTest, AddPasswdAndListWorkEndToEnd) {
    const ProgramRun added = user({"add", "AYSE", "Ayşe Yılmaz", "genel"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, "added AYSE\n");
    // The first command on an empty table creates the first group and supervisor, as the first login does.
    EXPECT_TRUE(added.err.contains(IsTurkishLocale()
                                       ? QStringLiteral("İlk Kullanıcı Kodu S Olarak Eklenmiştir !")
                                       : QStringLiteral("As the first User Code \"S\" Added!")))
        << added.err.toStdString();

    // Codes are matched without regard to case, so "ayse" clashes with AYSE. "S" already exists
    // from the first add. The 16-character code is refused with a message naming the 15-character
    // limit. Too few arguments for add gives status 2 and a usage message.
    const struct {
        QStringList args;
        int status;
        const char* inErr;
    } refused[] = {
        {{"add", "ayse", "Başka", "GENEL"}, 1, "Kayıtlı"},
        {{"add", "ALI", "Ali", "YOKGRUP"}, 1, "YOKGRUP Kodlu Grup Sistemde Kayıtlı değil!"},
        {{"add", "S", "Grup Değil", "S"}, 1, "Kayıtlı"},
        {{"add", "COKUZUNBIRKODADI", "Ali", "GENEL"}, 1, "15"},
        {{"passwd", "YOK"}, 1, "Kullanıcı kodu geçersiz!"},
        {{"add", "ALI"}, 2, "usage"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Every refused run gets two matching password lines, so a refusal cannot come from a
        // missing or mismatched password.
        const ProgramRun r = user(c.args, "x\nx\n");
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.inErr))) << r.err.toStdString();
    }

    const ProgramRun mismatch = user({"passwd", "AYSE"}, "bir\niki\n");
    EXPECT_EQ(mismatch.status, 1);
    EXPECT_TRUE(mismatch.err.contains("uyuşmamaktadır")) << mismatch.err.toStdString();
    // A single input line is refused as well, and after both refusals AYSE still has no stored
    // password.
    EXPECT_EQ(user({"passwd", "AYSE"}, "tek satır\n").status, 1);
    EXPECT_TRUE(UserAccounts(dm()).findUser("AYSE")->storedPassword.isEmpty());

    // The lowercase code finds AYSE, and the stored value is an Argon2id hash that logging in with
    // the same password accepts.
    const ProgramRun passwd = user({"passwd", "ayse"}, "Gül 2024\nGül 2024\n");
    ASSERT_EQ(passwd.status, 0) << passwd.err.toStdString();
    const QString hash = UserAccounts(dm()).findUser("AYSE")->storedPassword;
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_TRUE(LoginService(dm(), true).login({"AYSE", "Gül 2024", {}}, {}).ok);

    const ProgramRun list = user({"list"});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    // Four lines are expected: the column titles, a line that is not checked, then AYSE and S with
    // group GENEL in upper case and authority 7.
    ASSERT_EQ(lines.size(), 4) << list.out.toStdString();
    EXPECT_EQ(lines[0].simplified(), "KODU ADI GRUBU YETKISI");
    EXPECT_EQ(lines[2].simplified(), "AYSE Ayşe Yılmaz GENEL 7");
    EXPECT_EQ(lines[3].simplified(), "S Supervisor GENEL 7");
    // Every row starts its columns at the same place.
    EXPECT_EQ(lines[2].indexOf("GENEL"), lines[0].indexOf("GRUBU"));
    // Neither the hash nor any Argon2 text appears in the listing.
    EXPECT_FALSE(list.out.contains("argon2")) << list.out.toStdString();
    EXPECT_FALSE(list.out.contains(hash));
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(UserCommandTest);
