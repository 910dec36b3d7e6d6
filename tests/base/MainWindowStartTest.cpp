/*
 * Tests start-up pieces of the main window. The colour theme depends on the day of the month, and
 * a theme a user confirms is kept for that user. The home picture file is written only when
 * missing. The window settings come from working parameters, with defaults when none are written.
 * Parameter-backed cases run on both engines through the DbTest fixture; the pure rules are plain
 * tests.
 */
#include "datamodule/ColourTheme.h"
#include "datamodule/MainWindowSettings.h"
#include "foundation/DataFolder.h"
#include "foundation/HomePicture.h"
#include "support/DbTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace mirava;
using namespace mirava::test;

namespace {

// The themes repeat every five days: the index is (day - 1) mod 5. Day 10 gives 9 mod 5 = 4,
// Caramel; 29 February gives 28 mod 5 = 3, Xmas2008Blue; 31 December gives 30 mod 5 = 0, Lilian.
TEST(ColourThemeRule, AnUnfixedThemeFollowsTheDayOfTheMonth) {
    const struct {
        QDate date;
        const char* theme;
    } cases[] = {
        {{2025, 3, 1}, "Lilian"},       {{2025, 3, 2}, "Office2010Blue"}, {{2025, 3, 3}, "MoneyTwins"},
        {{2025, 3, 4}, "Xmas2008Blue"}, {{2025, 3, 5}, "Caramel"},        {{2025, 3, 6}, "Lilian"},
        {{2025, 3, 10}, "Caramel"},     {{2024, 2, 29}, "Xmas2008Blue"},  {{2025, 12, 31}, "Lilian"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ColourTheme::forDate(c.date), QString::fromLatin1(c.theme));
    }
}

// ensure() returns the path of AnaResim.JPG in the data folder. It writes the given content only
// when the file is missing, so the club's own picture survives. With empty content it writes
// nothing and returns an empty path.
TEST(HomePictureFile, TheBuiltInPictureIsWrittenOnlyWhenTheFileIsMissing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DataFolder folder(dir.path());
    const QString path = HomePicture::ensure(folder, "built-in");
    ASSERT_EQ(path, dir.filePath("AnaResim.JPG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write("the club's own");
    file.close();
    EXPECT_EQ(HomePicture::ensure(folder, "built-in"), path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "the club's own");

    QTemporaryDir other;
    EXPECT_TRUE(HomePicture::ensure(DataFolder(other.path()), {}).isEmpty()) << "no empty picture is written";
    EXPECT_FALSE(QFile::exists(other.filePath("AnaResim.JPG")));
}

class MainWindowStartTest : public DbTest {};

// Answering No leaves the day's theme in place and fix() returns false. Answering Yes stores the
// theme under "<user> Tema" in Gorunum, and both attempts asked the same question.
TEST_P(MainWindowStartTest, AUserKeepsTheThemeFixedForHimAfterConfirming) {
    dm().ctx().User = QStringLiteral("AYSE");
    const QDate third(2025, 3, 3);
    EXPECT_EQ(ColourTheme::userTheme(dm(), third), "MoneyTwins");

    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(ColourTheme::fix(dm(), "Caramel"));
    EXPECT_EQ(ColourTheme::userTheme(dm(), third), "MoneyTwins");
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(ColourTheme::fix(dm(), "Caramel"));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList(
                  2, "AYSE Kullanıcısı için Caramel Teması Varsayılan Olarak Belirlenecek ;Onaylayınız  ?"));
    EXPECT_EQ(ReadParam("Gorunum", "AYSE Tema"), "Caramel");
    EXPECT_EQ(ColourTheme::userTheme(dm(), third), "Caramel");

    dm().ctx().User = QStringLiteral("MEHMET");
    EXPECT_EQ(ColourTheme::userTheme(dm(), third), "MoneyTwins") << "another user keeps the day's theme";
    WriteParam("Gorunum", "MEHMET Tema", "Silinmis Tema");
    // A stored name that is not a known theme is ignored, so the day's theme is used instead.
    EXPECT_EQ(ColourTheme::userTheme(dm(), third), "MoneyTwins") << "an unknown name falls back to the day's";
}

// With nothing written, the defaults are room T9999, toolbar pictures on, toolbar not on the left
// and the payment button shown. Both start-up switches are off.
TEST_P(MainWindowStartTest, SettingsAndSwitchesComeFromTheWorkingParameters) {
    MainWindowSettings s = MainWindowSettings::read(dm());
    EXPECT_EQ(s.cashRoomNumber, "T9999");
    EXPECT_TRUE(s.toolBarPictures);
    EXPECT_FALSE(s.toolBarLeft);
    EXPECT_TRUE(s.paymentButton);
    dm().ctx().User = QStringLiteral("SPACI");
    EXPECT_FALSE(MainWindowSettings::spaAgendaAtStart(dm()));
    EXPECT_FALSE(MainWindowSettings::passivationAtStart(dm()));

    WriteParam("SPA", "Pesin Hesap Oda No", "K100");
    WriteParam("Gorunum", "ToolBar Resimleri Gorunsun", "0");
    WriteParam("Gorunum", "ToolBar Solda", "1");
    WriteParam("Gorunum", "Odeme Resmi Gorunsun", "0");
    // The SPA agenda key starts with the user code, so only SPACI gets the agenda, while the
    // passivation switch is global.
    WriteParam("SPA", "SPACI - Acilista SPA ekrani gelsin", "1");
    WriteParam("SPA", "Baslangicda otomatik uye pasife alma sistemi devrede", "1");
    s = MainWindowSettings::read(dm());
    EXPECT_EQ(s.cashRoomNumber, "K100");
    EXPECT_FALSE(s.toolBarPictures);
    EXPECT_TRUE(s.toolBarLeft);
    EXPECT_FALSE(s.paymentButton);
    EXPECT_TRUE(MainWindowSettings::spaAgendaAtStart(dm()));
    EXPECT_TRUE(MainWindowSettings::passivationAtStart(dm()));
    dm().ctx().User = QStringLiteral("RESEPSIYON");
    EXPECT_FALSE(MainWindowSettings::spaAgendaAtStart(dm())) << "the agenda switch is per user";
}

MIRAVA_ON_BOTH_ENGINES(MainWindowStartTest);

} // namespace
