/*
 * Checks how tab-separated clipboard text from a spreadsheet is split into rows and cells, and
 * then pasted as new records into a dataset. The pure tests pass strings to
 * SpreadsheetPaste::parse and compare the resulting grids, including a round trip through
 * ClipboardText::fromTable. The database fixture builds a SATIR table and a STOK lookup table,
 * opens a TDDSet on SATIR, and wires a PasteTarget whose add, save and cancel callbacks drive that
 * dataset. Each paste consumes scripted confirm answers in order, so every test queues its answers
 * before calling paste.
 */
#include "screens/SpreadsheetPaste.h"

#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "data/TableDef.h"
#include "foundation/MiravaError.h"
#include "screens/ClipboardText.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// Each case states the whole expected grid. CRLF and LF both end a line, and a trailing break adds
// no empty row. A line holding only a tab is dropped, while empty cells inside a kept line stay as
// empty strings.
TEST(SpreadsheetPasteParse, SplitsLinesAndCellsAsSpreadsheetsCopyThem) {
    struct Case {
        const char* name;
        QString text;
        QVector<QStringList> lines;
    };
    // A doubled quote inside a quoted cell stands for one quote, and a quoted cell may hold tabs
    // and line breaks. A quote that does not start the cell stays literal text, as the last case
    // shows.
    const Case cases[] = {
        {"windows line ends, trailing break", "A\tB\r\n1\t2\r\n", {{"A", "B"}, {"1", "2"}}},
        {"empty cells are kept", "A\t\tC\n\t2\t\n", {{"A", "", "C"}, {"", "2", ""}}},
        {"blank lines are dropped", "A\n\n\t\nB", {{"A"}, {"B"}}},
        {"quoted cell with tab, break and quotes",
         "\"x\ty\"\t\"line1\nline2\"\t\"say \"\"hi\"\"\"\n",
         {{"x\ty", "line1\nline2", "say \"hi\""}}},
        {"a quote inside a cell is text", "5\" ekran\tB\n", {{"5\" ekran", "B"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpreadsheetPaste::parse(c.text), c.lines) << c.name;
}

// Whatever ClipboardText writes must parse back to the same cells, including embedded breaks, tabs
// and quotes. The header row is built from the second member of each column pair, the caption, so
// three data rows come back as four lines.
TEST(SpreadsheetPasteParse, ReadsBackWhatTheClipboardCopyWrites) {
    ExportTable table;
    table.columns = {{"ADI", "Adı"}, {"NOTU", "Not"}};
    table.texts = {{"AHMET", "iki\nsatır"}, {"O\"NEIL", "tab\tiçinde"}, {"\"tırnak", ""}};
    const QVector<QStringList> lines = SpreadsheetPaste::parse(ClipboardText::fromTable(table));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], (QStringList{"Adı", "Not"}));
    EXPECT_EQ(lines[1], (QStringList{"AHMET", "iki\nsatır"}));
    EXPECT_EQ(lines[2], (QStringList{"O\"NEIL", "tab\tiçinde"}));
    EXPECT_EQ(lines[3], (QStringList{"\"tırnak", ""}));
}

class SpreadsheetPasteTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dataset is created here, after the base setup has run, because it needs dm().DB() to
        // build on.
        m_lines = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(applyTables({"SAYACLAR"}));
        SchemaRepair repair(dm().DB());
        for (const TableDef& t :
             {TableDef{"SATIR", {Int("ID"), Int("STOKID"), Flt("MIKTAR"), Dt("TARIH"), Txt("ACIKLAMA", 40)}},
              TableDef{"STOK", {Int("STOKID"), Txt("KODU", 20), Txt("ADI", 40)}}})
            ASSERT_TRUE(repair.createTableIfMissing(t)) << repair.lastError().toStdString();
        // Two stock rows give the paste something to resolve: the text Krem must become STOKID 8,
        // and a name matching neither row must stay unresolved.
        ASSERT_TRUE(dm().DB().run("INSERT INTO STOK VALUES (7, 'SMP', 'Şampuan'), (8, 'KRM', 'Krem')"));
        lines().eTableName = "SATIR";
        ASSERT_TRUE(lines().open()) << lines().lastError().toStdString();
        target.dataset = &lines();
        // Captions, labels and field names are three ways a header can match a field.
        // visibleFields fixes the column order used when the clipboard has no header row.
        target.captions = {{"STOKID", "Stok Adı"}, {"MIKTAR", "Miktar"}};
        target.labels = {{"ACIKLAMA", "Açıklama"}};
        target.visibleFields = {"STOKID", "MIKTAR", "ACIKLAMA"};
        // These callbacks are how SpreadsheetPaste appends, posts and cancels rows on the target
        // dataset.
        target.add = [this] { return lines().append(); };
        target.save = [this] { return lines().post(); };
        target.cancel = [this] { lines().cancel(); };
    }
    // Runs one paste with the given text as the clipboard contents and returns the count the paste
    // reports. The caption Satırlar reappears inside the first confirmation question.
    int paste(const QString& clipboard) {
        return SpreadsheetPaste(dm()).run(
            "Satırlar", [clipboard] { return clipboard; }, target);
    }

    TDDSet& lines() { return *m_lines; }
    std::unique_ptr<TDDSet> m_lines;
    PasteTarget target;
};

TEST_P(SpreadsheetPasteTest, HeadersMatchByNameLabelOrCaptionAndStockTextsBecomeKeys) {
    // Matching ignores case, so miktar finds MIKTAR. An unknown header and an empty one both map
    // to an empty field, but only the non-empty one is listed as unmatched.
    const auto match = SpreadsheetPaste::matchHeaders({"miktar", "Açıklama", "Stok Adı", "YAŞ", ""}, target);
    EXPECT_EQ(match.fields, (QStringList{"MIKTAR", "ACIKLAMA", "STOKID", "", ""}));
    EXPECT_EQ(match.unmatched, QStringList{"YAŞ"});

    // The first Yes answers the opening question and the second confirms the header row. TARIH
    // matches by its field name even though it has no caption or label and is not visible, so no
    // unknown-header question is asked.
    messages().answerConfirm(ConfirmResult::Yes);
    messages().answerConfirm(ConfirmResult::Yes);
    // The cells use a decimal comma and a day-first date. The query below proves they arrived as
    // 2.5 and 5 March 2024.
    EXPECT_EQ(paste("Stok Adı\tMiktar\tTARIH\tAçıklama\r\nKrem\t2,5\t05.03.2024\tilk\r\nYok\t1\t\t\r\n"), 2);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              (QStringList{"Excelden Kolon Başlıkları ile  Hafızaya Aldığınız Satırları Satırlar ne  "
                           "Kopyalacaktır ; Emin misiniz ?",
                           "İlk satırda kolon başlıkları var mı?"}));
    // The date is tested as a range from that day up to the next, so the match holds however each
    // engine stores the time part.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATIR WHERE STOKID = 8 AND MIKTAR = 2.5 AND ACIKLAMA = 'ilk' AND "
                    "TARIH >= " +
                    dm().DB().dialect().dateLiteral(QDate(2024, 3, 5)) + " AND TARIH < " +
                    dm().DB().dialect().dateLiteral(QDate(2024, 3, 6))),
              1);
    // A stock name nobody has leaves the line without an item rather than with a wrong one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATIR WHERE STOKID IS NULL AND MIKTAR = 1"), 1);
}

// After No to the header question, each line's cells fill STOKID, MIKTAR and ACIKLAMA in that
// order. A short line leaves the remaining fields null, and a numeric stock cell is stored as the
// key itself.
TEST_P(SpreadsheetPasteTest, WithoutHeadersCellsFillTheVisibleColumnsInOrder) {
    messages().answerConfirm(ConfirmResult::Yes);
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_EQ(paste("7\t3\tbir\n8\t4\n"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATIR WHERE STOKID = 7 AND MIKTAR = 3 AND ACIKLAMA = 'bir'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATIR WHERE STOKID = 8 AND MIKTAR = 4 AND ACIKLAMA IS NULL"), 1);
}

TEST_P(SpreadsheetPasteTest, RefusalsStopBeforeAnyLine) {
    struct Case {
        const char* name;
        QString clipboard;
        QVector<ConfirmResult> answers;
        QString error; // empty: stopped silently
    };
    // Answers are consumed in order. No to the first question stops silently. A blank clipboard is
    // refused with an error after the first Yes. Declining to continue without the unmatched
    // header YAŞ raises the cancel error.
    const Case cases[] = {
        {"first question answered no", "MIKTAR\n1\n", {ConfirmResult::No}, {}},
        {"blank clipboard",
         " \r\n\t\n",
         {ConfirmResult::Yes},
         "Önce aktarmak istediğiniz satırları excelden kolon başlıkları ile birlikte hafızaya kopyalayınız!"},
        {"unknown header refused",
         "MIKTAR\tYAŞ\n1\t30\n",
         {ConfirmResult::Yes, ConfirmResult::Yes, ConfirmResult::No},
         "Kullanıcı İsteği İle İptal Edildi."},
    };
    for (const Case& c : cases) {
        // Clearing the scripted service keeps answers left over from one case out of the next.
        messages().clear();
        for (ConfirmResult answer : c.answers)
            messages().answerConfirm(answer);
        QString error;
        // A refusal either returns 0 or throws MiravaError, and the caught text separates the
        // silent stop from the reported ones.
        try {
            EXPECT_EQ(paste(c.clipboard), 0) << c.name;
        } catch (const MiravaError& e) {
            error = e.text();
        }
        EXPECT_EQ(error, c.error) << c.name;
        // No row may reach SATIR, whichever question stopped the paste.
        EXPECT_EQ(count("SELECT COUNT(*) FROM SATIR"), 0) << c.name;
    }
    // The last question asked comes from the third case and names the unmatched header after a
    // line break.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question).constLast(),
              "Aşağıdaki alanlar bulunamadı. Bu alanlar aktarılmadan devam edilsin mi ?\nYAŞ");
}

MIRAVA_ON_BOTH_ENGINES(SpreadsheetPasteTest);

} // namespace
