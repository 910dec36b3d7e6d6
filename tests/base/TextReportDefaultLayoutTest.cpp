/*
 * Tests the layouts the program writes when none exists yet. WriteDefaultRecordLayout writes a
 * record layout of field names and slots, and an existing file is kept as it is.
 * DefaultTextLayouts::listLayout builds a list layout from a header block, column titles, dash
 * rules and a band of slots, and RaporOlustur writes it to a file. An unwritable folder is
 * reported through the message service, and loading a missing layout throws a MiravaError naming
 * its path.
 */
#include "foundation/MiravaError.h"
#include "support/ListRows.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedMessageService.h"
#include "textreports/DefaultTextLayouts.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;
using namespace mirava::test;

namespace {

TEST(TextReportDefaultLayout, TheRecordLayoutPrintsEveryFieldUnderItsNameAndIsNeverOverwritten) {
    QTemporaryDir home;
    const QString folder = home.filePath("Tsr");
    ScriptedMessageService messages;
    ASSERT_TRUE(WriteDefaultRecordLayout({"ADI", "SOYADI"}, "TFUyeKartiEkrani", folder, messages));
    // The file name is the screen name cut to eight characters with .Rpf added: TFUyeKartiEkrani
    // becomes TFUyeKar.
    const QString path = QDir(folder).filePath("TFUyeKar.Rpf");
    const QStringList layout = TextLayoutRun::load(path);
    EXPECT_EQ(layout, (QStringList{"ADI       :        [ADI]", "SOYADI       :        [SOYADI]"}));

    TextReportContext context;
    context.layoutName = "TFUyeKar.Rpf";
    const auto record = ListRows::make({"ADI", "SOYADI"}, {{"Ayşegül", "Yılmaz"}});
    // Each slot is as wide as its bracketed name. [ADI] gives five characters, so Ayşegül is cut
    // to Ayşeg, and [SOYADI] gives eight, so Yılmaz is padded with two spaces.
    EXPECT_EQ(TextLayoutRun(context).run(layout, record.get(), nullptr).lines,
              (QStringList{"ADI       :        Ayşeg", "SOYADI       :        Yılmaz  "}));

    // A second call with other fields leaves the designed file as it was and shows no message.
    ASSERT_TRUE(WriteDefaultRecordLayout({"KODU"}, "TFUyeKartiEkrani", folder, messages));
    EXPECT_EQ(TextLayoutRun::load(path), layout) << "a designed layout is kept";
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST(TextReportDefaultLayout, AnUnwritableFolderIsReported) {
    QTemporaryDir home;
    // A plain file takes the Tsr name, so the folder cannot be created there and the write fails.
    QFile blocker(home.filePath("Tsr"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedMessageService messages;
    EXPECT_FALSE(WriteDefaultRecordLayout({"ADI"}, "TFUye", home.filePath("Tsr"), messages));
    EXPECT_EQ(messages.texts(ScriptedMessageService::Error).size(), 1);
}

TEST(TextReportDefaultLayout, TheListLayoutLinesUpTitlesRulesAndSlots) {
    const QList<ListLayoutColumn> columns{
        {"KODU", "Kodu", 40, false},   {"YOK", "Yok", 80, false},      {"ADI", "Adı Soyadı", 96, false},
        {"TARIH", "Tarih", 30, false}, {"BAKIYE", "Bakiye", 16, true},
    };
    const QStringList lines =
        DefaultTextLayouts::listLayout("Üye Listesi", columns, {"KODU", "ADI", "TARIH", "BAKIYE"}, true);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], QString(" Mirava Bilisim").leftJustified(87) + "Tarih : [BUGUN   ]");
    EXPECT_EQ(lines[2], " [UNVAN1" + QString(77, u' ') + "] Saat  : [>BUSAAT ]");
    EXPECT_EQ(lines[3], " [UNVAN2" + QString(77, u' ') + "] Yetki.: [PYETKILI]");
    // The three header lines are 105 wide: 87 for the left text or title slot and 18 for the date,
    // time or user label with its slot.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(lines[i].size(), 105);
    EXPECT_EQ(lines[4], " Üye Listesi");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], QString(" Kodu   Adı Soyadı   Tarih      Bakiye   "));
    EXPECT_EQ(lines[7], QString(" ------ ------------ ---------- ---------"));
    // Titles, dashes and slots share each column's width, here 6, 12, 10 and 9, one space apart
    // after a leading space. The flagged BAKIYE slot starts with ">". YOK is not among the chosen
    // fields and is left out.
    EXPECT_EQ(lines[8], QString("{[KODU] [ADI       ] [TARIH   ] [>BAKIYE]}"));

    // false selects the English labels and the shorter name in the first header line.
    const QStringList english = DefaultTextLayouts::listLayout("Members", columns, {"KODU"}, false);
    EXPECT_EQ(english[1], QString(" Mirava").leftJustified(87) + "Date  : [BUGUN   ]");
    EXPECT_TRUE(english[2].endsWith("Time  : [>BUSAAT ]"));
    EXPECT_TRUE(english[3].endsWith("User  : [PYETKILI]"));
}

TEST(TextReportDefaultLayout, TheListLayoutIsWrittenOnlyWhenItCannotBeRead) {
    QTemporaryDir home;
    const QString folder = home.filePath("Tsr");
    const QList<ListLayoutColumn> columns{{"ADI", "Adı", 40, false}};
    // The file name comes from the screen name, TFUyeLis.Lst. A second call with other columns
    // finds the file readable and leaves it alone.
    ASSERT_TRUE(RaporOlustur("TFUyeListesi", "Üyeler", columns, {"ADI"}, true, folder));
    const QString path = QDir(folder).filePath("TFUyeLis.Lst");
    EXPECT_EQ(TextLayoutRun::load(path).last(), QString("{[ADI]}"));
    ASSERT_TRUE(
        RaporOlustur("TFUyeListesi", "Üyeler", {{"KODU", "Kodu", 40, false}}, {"KODU"}, true, folder));
    EXPECT_EQ(TextLayoutRun::load(path).last(), QString("{[ADI]}"));
}

TEST(TextReportDefaultLayout, AMissingLayoutStopsTheReportWithItsPath) {
    QTemporaryDir home;
    const QString path = home.filePath("Tsr/YOK.Rpf");
    try {
        TextLayoutRun::load(path);
        FAIL() << "no error";
    } catch (const MiravaError& error) {
        EXPECT_EQ(error.text(), path + " Form Dosyasi Bulunamadi");
    }
}

} // namespace
