/*
 * Tests how plain-text reports reach a printer. RawPrinterChoice matches a printer name against
 * the server's queues or asks the printer screen. RawPrinter lists queues from the print server
 * named by CUPS_SERVER. SpoolRawText and PrintRawText write the paged print file in the DOS code
 * page. AnsweringPrinterScreen takes the printer screen's place while it exists and records what
 * it was offered. The last test starts a private print server, points CUPS_SERVER at it for its
 * duration, and compares the bytes the server received with the spool file.
 */
#include "datamodule/ParamStore.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "support/PrivateCupsServer.h"
#include "support/QStringPrinter.h"
#include "textreports/PrintRawText.h"
#include "textreports/RawPrinter.h"
#include "textreports/RawPrinterChoice.h"
#include "textreports/TextOutputWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using namespace mirava;
using namespace mirava::test;

namespace {

// The printer screen answered from the test: it keeps what it was offered and gives `answer`.
class AnsweringPrinterScreen : public TextOutputWindows {
public:
    // Registers itself as the current printer screen and clears that in the destructor, so a
    // screen is in effect only within its scope.
    explicit AnsweringPrinterScreen(QString answer) : m_answer(std::move(answer)) { setCurrent(this); }
    ~AnsweringPrinterScreen() override { setCurrent(nullptr); }

    void showText(const QString&, const TextReportOutput&) override {}
    QString chooseTextFile(const QString&) override { return {}; }
    // Keeps the last list of queues offered and every proposed name, then returns the scripted
    // answer. An empty answer makes PrintRawText return false in the last test.
    QString choosePrinter(const QStringList& printers, const QString& proposed) override {
        offered = printers;
        asked.append(proposed);
        return m_answer;
    }
    void editLayout(const QString&) override {}

    QStringList offered;
    QStringList asked;

private:
    QString m_answer;
};

// Gives an empty array when the file cannot be opened, so a missing file fails the comparison
// instead of stopping the test.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RawPrinterChoice, TheExactNameWinsElseTheLastQueueContainingIt) {
    // An exact name is taken as it is. Otherwise case is ignored and the last queue containing the
    // name wins: Epson gives Epson_LX_Kat2, OKI gives oki and ml gives Oki_ML. An empty name
    // matches nothing, even though every queue contains it.
    const QStringList queues{"Epson_LX", "Epson_LX_Kat2", "Oki_ML", "oki"};
    const struct {
        const char* name;
        const char* queue;
    } cases[] = {
        {"Epson_LX", "Epson_LX"},
        {"Epson", "Epson_LX_Kat2"},
        {"OKI", "oki"},
        {"ml", "Oki_ML"},
        {"Canon", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RawPrinterChoice::find(queues, QString::fromUtf8(c.name)), QString::fromUtf8(c.queue))
            << c.name;
}

TEST(RawPrinterChoice, AnUnknownNameIsAskedOnThePrinterScreenOrRefusedWithoutOne) {
    const QStringList queues{"Epson_LX", "Oki_ML"};
    // With no printer screen, an unknown name is refused rather than asked.
    EXPECT_THROW(RawPrinterChoice::choose(queues, "Canon"), MiravaError);
    try {
        RawPrinterChoice::choose(queues, {});
        ADD_FAILURE() << "no printer and nobody to ask must be refused";
    } catch (const MiravaError& error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Yazıcı seçilmedi"))) << error.text().toStdString();
    }
    // From here on the screen exists, so an unknown name is asked and the screen's answer is
    // taken.
    AnsweringPrinterScreen screen("Oki_ML");
    EXPECT_EQ(RawPrinterChoice::choose(queues, "Canon"), "Oki_ML");
    EXPECT_EQ(RawPrinterChoice::choose(queues, "Epson"), "Epson_LX") << "a found queue is not asked";
    EXPECT_EQ(screen.asked, QStringList{"Canon"});
    EXPECT_EQ(screen.offered, queues);
}

TEST(RawPrinter, APrintServerThatDoesNotAnswerIsRefusedWithTheReason) {
    const QByteArray previousServer = qgetenv("CUPS_SERVER");
    // Port 9 (discard) of the loopback address: nothing listens there.
    qputenv("CUPS_SERVER", "127.0.0.1:9");
    // The previous server setting is put back on every exit. An empty previous value is treated as
    // unset.
    const auto restoreServer = qScopeGuard([&] {
        if (previousServer.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", previousServer);
    });
    try {
        const QStringList queues = RawPrinter::queues();
        ADD_FAILURE() << "no server, yet queues: " << queues.join(", ").toStdString();
    } catch (const MiravaError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Yazıcı listesi alınamadı: ")))
            << error.text().toStdString();
        // The message must be longer than its prefix, which shows that the server's reason follows
        // it.
        EXPECT_GT(error.text().size(), QStringLiteral("Yazıcı listesi alınamadı: ").size())
            << "the reason is given";
    }
}

class RawPrintingTest : public DbTest {
protected:
    // Spool file number n, inside the Temp folder under the home folder.
    QString printFile(int n) const {
        return QDir(home()).filePath(QStringLiteral("Temp/Dokum%1.Txt").arg(n));
    }

    // Three title lines come first, then numbered lines from 003 upward until there are count
    // lines in all. Each numbered line carries Turkish letters so the code-page conversion shows.
    static QStringList reportLines(int count) {
        QStringList lines{"ÜYE LİSTESİ", "Adı        Tutar", "---------- -----"};
        for (int i = 3; i < count; ++i)
            lines.append(QStringLiteral("Işıl %1").arg(i, 3, 10, QChar(u'0')));
        return lines;
    }
};

TEST_P(RawPrintingTest, ThePrintFileIsPagedWithTheTitlesAgainAndInTheDosCodePage) {
    // Temp is removed first so that the spool has to create it.
    QDir(home()).rmpath(QStringLiteral("Temp"));
    ASSERT_FALSE(QFileInfo::exists(QDir(home()).filePath(QStringLiteral("Temp"))));
    const QStringList lines = reportLines(120);
    const QString path = SpoolRawText(dm(), lines, "Adı        Tutar", "---------- -----");
    EXPECT_EQ(path, printFile(0)) << "the temporary folder is made when missing";

    // In the Turkish DOS code page "Ü" is 9A, "İ" 98, "ş" 9F and "ı" 8D.
    QByteArray expected = "\x9aYE L\x98STES\x98\x0f\r\nAd\x8d        Tutar\r\n---------- -----\r\n";
    // Each data line is the converted name followed by its number, padded to three digits and
    // ended with CR LF.
    for (int i = 3; i < lines.size(); ++i) {
        expected += "I\x9f\x8dl " + QByteArray::number(i).rightJustified(3, '0');
        // Pages end after printed lines 54 and 108, the repeated titles counted.
        if (i == 54 || i == 106)
            expected += "\x0c\r\nAd\x8d        Tutar\r\n---------- -----";
        expected += "\r\n";
    }
    // The last page is closed with the same bytes that end every earlier page.
    expected += "\x0c\r\n";
    const QByteArray bytes = FileBytes(path);
    EXPECT_EQ(bytes, expected);
}

TEST_P(RawPrintingTest, ARawJobReachesThePrinterUnchangedThroughThePrintServer) {
    PrivateCupsServer server;
    QString why;
    // Without a print server the test is skipped on a desk but fails under CI.
    if (!server.start("MIRAVA_RAW", &why)) {
        if (qEnvironmentVariableIsSet("CI"))
            GTEST_FAIL() << "a print server is required under CI: " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    const QByteArray previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server.address().toUtf8());
    const auto restoreServer = qScopeGuard([&] {
        if (previousServer.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", previousServer);
    });
    // Six lines per page for this terminal. The cache is cleared so the print reads the new value.
    ASSERT_TRUE(dm().params().WriteTerminalParam("Printer", "DOS Çıktı Satır Sayısı", "6"));
    ClearParamCache();
    // No titles given: the line before the first column rule after the third line repeats them.
    const QStringList lines{"Rapor", "Tarih", "", "Kod Adı", "--- ----", "1   Çağrı", "2   Gül", "3   Ilık"};
    {
        // The empty answer cancels after MIRAVA_RAW, the server's only queue, has been offered.
        AnsweringPrinterScreen cancelled({});
        EXPECT_FALSE(PrintRawText(dm(), lines, {}, {}, "Canon"));
        EXPECT_EQ(cancelled.asked, QStringList{"Canon"});
        EXPECT_EQ(cancelled.offered, QStringList{"MIRAVA_RAW"});
    }
    {
        // The screen names a queue the server lacks, so sending fails with the queue name and the
        // reason.
        AnsweringPrinterScreen unknown("YOK_YAZICI");
        try {
            PrintRawText(dm(), lines, {}, {}, {});
            ADD_FAILURE() << "a queue the server does not have must be refused";
        } catch (const MiravaError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("YOK_YAZICI yazıcısına gönderilemedi: ")))
                << error.text().toStdString();
        }
    }
    EXPECT_TRUE(PrintRawText(dm(), lines, {}, {}, "mirava")) << "found by part of its name, nobody asked";

    const QByteArray expected =
        "Rapor\x0f\r\nTarih\r\n\r\nKod Ad\x8d\r\n--- ----\r\n1   \x80"
        "a\xa7r\x8d\x0c\r\nKod Ad\x8d\r\n--- ----\r\n2   G\x81l\r\n3   Il\x8dk\r\n\x0c\r\n";
    EXPECT_EQ(FileBytes(printFile(0)), expected);
    // The server must receive exactly the bytes of the spool file, and its log is shown if it does
    // not.
    EXPECT_EQ(server.waitForOutput(expected.size()), expected) << server.log().toStdString();
}

MIRAVA_ON_BOTH_ENGINES(RawPrintingTest);

} // namespace
