/*
 * Runs StdTextPrint against a real table on both database engines. The fixture creates STDISLEM
 * with two rows and opens it ordered by ID. The fixture's windows member records the text windows
 * shown, their captions and the text folders offered. The tests steer the output with
 * TextOutputKind and queue confirm answers before each print. They check what is shown, which
 * layout file is saved in the Tsr folder, and how the kind changes.
 */
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"
#include "support/QStringPrinter.h"
#include "support/RecordingTextWindows.h"
#include "textreports/StdTextPrint.h"
#include "textreports/TextOutputKind.h"

#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class TextReportStdPrintTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The output kind is held outside the fixture, so it is reset before each test to keep an
        // earlier test's kind from leaking in.
        TextOutputKind::reset();
        ASSERT_TRUE(
            dm().DB().run("CREATE TABLE STDISLEM (ID INTEGER, ADI VARCHAR(20), FIYAT DOUBLE PRECISION)"));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO STDISLEM (ID, ADI, FIYAT) VALUES (1, 'Masaj', 50), (2, 'Sauna', 20)"));
        list = std::make_unique<TDDSet>(dm().DB());
        list->eTableName = "STDISLEM";
        list->eOrder = "ID";
        ASSERT_TRUE(list->open());
    }
    // The list columns in the order ID, ADI, FIYAT, each given with a title and a width.
    QList<ListLayoutColumn> columns() const {
        return {{"ID", "No", 40, true}, {"ADI", "İşlem", 96, false}, {"FIYAT", "Fiyat", 64, true}};
    }
    std::unique_ptr<TDDSet> list;
    RecordingTextWindows windows;
};

TEST_P(TextReportStdPrintTest, ARecordPrintForAFileKindIsShownAndUsesTheDefaultRecordLayout) {
    TextOutputKind::set(3);
    messages().answerConfirm(ConfirmResult::Yes);
    StdTextPrint print(dm(), "TFISLEMTANIM", "İşlem Tanımları");
    ASSERT_TRUE(print.printRecord(*list, nullptr, false));
    ASSERT_EQ(windows.shown.size(), 1);
    // The caption shows that the layout name is built from the first 8 characters of the print
    // name plus ".Rpf".
    EXPECT_EQ(windows.captions.first(), "TFISLEMT.Rpf");
    EXPECT_TRUE(windows.shown.first().lines.contains("ADI       :        Masaj"))
        << windows.shown.first().lines.join('\n').toStdString();
    EXPECT_EQ(TextOutputKind::current(dm().params()), 0)
        << "a record print turns the kind to the text screen";
    EXPECT_TRUE(QFile::exists(dm().folder().subFolder("Tsr") + "TFISLEMT.Rpf"));
}

// Two confirm answers are queued before printing. Kind 9 (raw printer) shows no window, while kind
// 3 writes the list to the recorded text file, which holds the title, a row and the count line.
// With kind 0, an empty dataset throws, and a detail print answered No returns false but still
// leaves its "D"-prefixed layout file.
TEST_P(TextReportStdPrintTest, AListPrintFollowsTheKindAndProducesNothingForTheRawPrinter) {
    StdTextPrint print(dm(), "TFISLEMTANIM", "İşlem Tanımları");
    messages().answerConfirm(ConfirmResult::Yes);
    messages().answerConfirm(ConfirmResult::Yes);
    TextOutputKind::set(9);
    print.printList(*list, columns(), false);
    EXPECT_TRUE(windows.shown.isEmpty());

    TextOutputKind::set(3);
    windows.textFile = home() + "/liste.txt";
    ASSERT_TRUE(print.printList(*list, columns(), false));
    EXPECT_EQ(windows.textFolders, QStringList{dm().folder().subFolder("Text")});
    QFile file(windows.textFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(" İşlem Tanımları")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sauna")) << text.toStdString();
    EXPECT_TRUE(text.contains(" Listelenen    2")) << text.toStdString();

    TextOutputKind::set(0);
    TDDSet empty(dm().DB());
    empty.eTableName = "STDISLEM";
    empty.eFilter = "ID < 0";
    ASSERT_TRUE(empty.open());
    EXPECT_THROW(print.printList(empty, columns(), false), MiravaError);
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(print.printList(*list, columns(), true));
    EXPECT_TRUE(QFile::exists(dm().folder().subFolder("Tsr") + "DTFISLEM.Lst"))
        << "a detail page's own layout";
}

MIRAVA_ON_BOTH_ENGINES(TextReportStdPrintTest);

} // namespace
