/*
 * Tests TextReportJob::prepare. It loads a layout from a folder, runs it on a record or a row
 * source, and picks the device from the layout's extension and the requested kind, which it takes
 * by reference and may change. Also tests how RawPrintFile numbers its spool files, and how
 * RawTextPages paginates a raw query print with its header lines repeated.
 */
#include "textreports/TextReportJob.h"
#include "foundation/MiravaError.h"
#include "support/ListRows.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedMessageService.h"
#include "textreports/RawPrintFile.h"
#include "textreports/RawTextPages.h"
#include "textreports/TextReportContext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;
using namespace mirava::test;

namespace {

// Writes the bytes exactly as given, with no encoding step, so a test can store a layout in any
// code page.
void WriteLayout(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(TextReportJob, ARecordPrintForAFileGoesToTheTextScreenWithItsText) {
    QTemporaryDir folder;
    WriteLayout(folder.filePath("TFUyeKar.Rpf"), "Adı: [ADI   ]\n");
    TextReportContext context;
    context.layoutName = "TFUyeKar.Rpf";
    const auto record = ListRows::make({"ADI"}, {{"Şule"}});
    int kind = 3;
    // A record print on an .Rpf layout with kind 3 goes to the text screen, and prepare resets the
    // kind to 0.
    const TextReportJob job = TextReportJob::prepare(context, folder.path(), record.get(), record, kind, 0);
    EXPECT_EQ(job.device, TextReportDevice::TextScreen);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(job.output.lines, QStringList{"Adı: Şule    "});
}

TEST(TextReportJob, ALayoutInTheTurkishWindowsCodePageIsReadToo) {
    QTemporaryDir folder;
    // The layout is stored in the Turkish Windows code page rather than UTF-8 and ends with CR LF.
    // prepare still reads it to the expected text, without the line ending.
    WriteLayout(folder.filePath("ESKI.Lst"), "\xDE\x75le \xDD\xFE\x6C\x65m\r\n");
    TextReportContext context;
    context.layoutName = "ESKI.Lst";
    int kind = 0;
    EXPECT_EQ(TextReportJob::prepare(context, folder.path(), nullptr, nullptr, kind, 0).output.lines,
              QStringList{"Şule İşlem"});
}

TEST(TextReportJob, EditingAListLayoutOrAQuerySpreadsheetBuildsNoText) {
    QTemporaryDir folder;
    TextReportContext context;
    context.layoutName = "UYE.Lst";
    int kind = 4;
    // Kind 4 on a .Lst layout opens it for editing, and kind 2 on a .RPR gives a spreadsheet;
    // neither builds any text.
    EXPECT_EQ(TextReportJob::prepare(context, folder.path(), nullptr, nullptr, kind, 0).device,
              TextReportDevice::EditLayout);
    context.layoutName = "SATIS.RPR";
    kind = 2;
    const TextReportJob job = TextReportJob::prepare(context, folder.path(), nullptr, nullptr, kind, 0);
    EXPECT_EQ(job.device, TextReportDevice::Spreadsheet);
    EXPECT_TRUE(job.output.lines.isEmpty());
}

TEST(TextReportJob, AMissingLayoutOrAStoppedReportGivesNoOutput) {
    QTemporaryDir folder;
    TextReportContext context;
    context.layoutName = "UYE.Lst";
    int kind = 0;
    // With no UYE.Lst in the folder, prepare throws rather than returning a job.
    EXPECT_THROW(TextReportJob::prepare(context, folder.path(), nullptr, nullptr, kind, 0), MiravaError);

    // The band names a field the rows lack. The report stops, and the job has device None and no
    // lines.
    WriteLayout(folder.filePath("UYE.Lst"), "{[YOK]}\n");
    ScriptedMessageService messages;
    context.messages = &messages;
    const auto lines = ListRows::make({"ADI"}, {{"a"}});
    const TextReportJob job = TextReportJob::prepare(context, folder.path(), nullptr, lines, kind, 0);
    EXPECT_EQ(job.device, TextReportDevice::None);
    EXPECT_TRUE(job.output.lines.isEmpty());
}

TEST(TextReportJob, ARawPrintFileStillHeldIsSkippedForTheNextNumber) {
    QTemporaryDir home;
    const QString temp = home.filePath("Temp");
    // The first free number is 0, so write puts the text in Dokum0.Txt inside the given folder.
    EXPECT_EQ(RawPrintFile::write(temp, "abc"), QDir(temp).filePath("Dokum0.Txt"));
    ASSERT_TRUE(QDir(temp).mkpath("Dokum1.Txt")); // stands for a file another print still holds
    QFile::remove(QDir(temp).filePath("Dokum0.Txt"));
    // Dokum0.Txt and Dokum1.Txt are now directories and cannot be written as files, so write moves
    // on to Dokum2.Txt.
    ASSERT_TRUE(QDir(temp).mkpath("Dokum0.Txt"));
    const QString path = RawPrintFile::write(temp, "\x1b\x0f");
    EXPECT_EQ(path, QDir(temp).filePath("Dokum2.Txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes arrive unchanged, control codes included.
    EXPECT_EQ(file.readAll(), QByteArray("\x1b\x0f"));
}

TEST(TextReportJob, ALongListGoesToPaperWithItsColumnTitlesOnEveryPage) {
    QTemporaryDir folder;
    WriteLayout(folder.filePath("UYE.Lst"), " Üye Listesi\n\n Adı  \n -----\n{[ADI ]}\n");
    QList<QVariantList> rows;
    for (int i = 0; i < 120; ++i)
        rows.append({QString::number(i)});
    TextReportContext context;
    context.layoutName = "UYE.Lst";
    // Kind 9 on a .Lst list gives no raw printer, while the same layout saved as .RPR does.
    int kind = 9;
    const TextReportJob job =
        TextReportJob::prepare(context, folder.path(), nullptr, ListRows::make({"ADI"}, rows), kind, 0);
    EXPECT_EQ(job.device, TextReportDevice::None) << "a list print has no raw printer";
    context.layoutName = "UYE.RPR";
    WriteLayout(folder.filePath("UYE.RPR"), " Üye Listesi\n\n Adı  \n -----\n{[ADI ]}\n");
    const TextReportJob query =
        TextReportJob::prepare(context, folder.path(), nullptr, ListRows::make({"ADI"}, rows), kind, 0);
    ASSERT_EQ(query.device, TextReportDevice::RawPrinter);
    const QStringList pages = RawTextPages::paginate(query.output.lines, query.output.firstHeaderLine,
                                                     query.output.secondHeaderLine, RawPrintSettings{});
    for (const int feed : {54, 108}) {
        SCOPED_TRACE(feed);
        EXPECT_TRUE(pages[feed].endsWith(QChar(12)));
        EXPECT_EQ(pages[feed + 1], " Adı  ");
        EXPECT_EQ(pages[feed + 2], " -----");
    }
    EXPECT_EQ(pages[57], " 51     ") << "the rows go on after the titles";
}

} // namespace
