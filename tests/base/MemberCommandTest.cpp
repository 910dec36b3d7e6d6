/*
 * Runs the program as a separate process on the member find command and checks its exit status,
 * standard output and standard error. Rows are written through the fixture's database and the
 * child is given the fixture's home, which the assertions rely on to see them. A successful find
 * prints a fixed-width table ending in a row count. Wrong arguments exit with 2 and a message, and
 * an unreadable member table exits with 1.
 */
#include "support/DbTest.h"
#include "support/ProgramRun.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class MemberCommandTest : public DbTest {
protected:
    ProgramRun member(const QStringList& args) {
        // Prefixes every call with the fixture's home and the member command, so tests pass only
        // the subcommand and its arguments.
        return ProgramRun::mirava(QStringList{"--home", home(), "member"} + args);
    }
};

TEST_P(MemberCommandTest, FindPrintsTheMatchingMembersAsATable) {
    ASSERT_TRUE(applyTables({"UYEKART"}));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF) VALUES "
                              "(4, 'İrem', 'KAYA', '100004', 'A'), (5, 'Ayşe', 'Kaya', '100005', 'P'), "
                              "(6, 'Ali', 'Işık', 'ş6:', NULL)"));
    // Matching ignores case, so kaya finds both KAYA and Kaya; the rows come in the order the
    // expected table fixes.
    const ProgramRun found = member({"find", "kaya"});
    ASSERT_EQ(found.status, 0) << found.err.toStdString();
    EXPECT_EQ(found.out, QStringLiteral("UYEID  ADI   SOYADI  KARTNO  AKTIF\n"
                                        "-----  ----  ------  ------  -----\n"
                                        "5      Ayşe  Kaya    100005  P\n"
                                        "4      İrem  KAYA    100004  A\n"
                                        "(2 rows)\n"));
    // S6 finds the card ş6:, so ş matches s and card numbers are searched as well as names.
    const ProgramRun byCard = member({"find", "S6"});
    ASSERT_EQ(byCard.status, 0) << byCard.err.toStdString();
    EXPECT_TRUE(byCard.out.contains("6      Ali  Işık    ş6:"));
    EXPECT_TRUE(byCard.out.endsWith("(1 rows)\n"));
    // 100% finds nothing though 100004 and 100005 start with 100, so % is taken as a literal
    // character, not a wildcard.
    const ProgramRun none = member({"find", "100%"});
    EXPECT_EQ(none.status, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.endsWith("(0 rows)\n")) << none.out.toStdString();

    const struct {
        QStringList args;
        int status;
        const char* inErr;
    } refused[] = {
        {{"find"}, 2, "member find needs the text to search for"},
        {{"find", "  "}, 2, "member find needs the text to search for"},
        {{"find", "a", "b"}, 2, "usage"},
        {{}, 2, "usage"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        const ProgramRun run = member(r.args);
        // Usage errors exit with 2, print nothing on standard output and write one prefixed
        // message on standard error.
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith("mirava: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(r.inErr))) << run.err.toStdString();
    }
    const ProgramRun help = member({"--help"});
    EXPECT_EQ(help.status, 0);
    // --help is no error: it exits with 0 and prints the usage text on standard output.
    EXPECT_TRUE(help.out.startsWith("mirava member find TEXT")) << help.out.toStdString();
}

TEST_P(MemberCommandTest, AnUnreadableMemberTableFailsWithOneLine) {
    // The start-up prepares the tables; a table lost afterwards must not read as "nobody found".
    ASSERT_EQ(member({"find", "x"}).status, 0);
    // Renamed rather than dropped: the views start-up installed on the table would refuse a drop.
    ASSERT_TRUE(dm().DB().run("ALTER TABLE UYEKART RENAME TO UYEKART_YOK"))
        << dm().DB().lastError().toStdString();
    // With the table gone, find exits with 1 and writes a single line on standard error instead of
    // printing an empty table.
    const ProgramRun failed = member({"find", "kaya"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.isEmpty()) << failed.out.toStdString();
    EXPECT_TRUE(failed.err.startsWith("mirava: the members could not be read: ")) << failed.err.toStdString();
    EXPECT_EQ(failed.err.count('\n'), 1);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(MemberCommandTest);
