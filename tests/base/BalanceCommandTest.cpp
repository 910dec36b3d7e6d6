/*
 * Runs the balance command as a separate program against a database filled directly and compares
 * its whole output. A member is found by a trimmed card number or by member number. An argument
 * that is one member's card number and another member's number is refused rather than resolved.
 */
#include "support/DbTest.h"
#include "support/ProgramRun.h"

#include <QDate>

using namespace mirava;
using namespace mirava::test;

namespace {

class BalanceCommandTest : public DbTest {
protected:
    ProgramRun balance(const QStringList& args) {
        return ProgramRun::mirava(QStringList{"--home", home(), "balance"} + args);
    }
};

TEST_P(BalanceCommandTest, PrintsTheBalancesOfTheMemberByCardNumberOrNumber) {
    ASSERT_TRUE(applyTables({"UYEKART", "UYEISLEM", "KRUYEISLEM"}));
    ASSERT_TRUE(
        dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO) VALUES "
                      "(4, 'İrem', 'Kaya', '100004'), (7, 'Ali', 'Işık', '4'), (8, 'Can', 'Öz', NULL)"));
    const QDate today = QDate::currentDate();
    // A sale of 250 paid at once, an extra of 30 not paid, an instalment due today and one next week.
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO UYEISLEM (UYEID, ISLEMTIPI, ISLEM, GERCEK, GELIR, TAHSILAT, TARIH, BONUS) VALUES "
        "(4, 0, 'MASAJ', 1, 250, NULL, ?, 2.5), (4, 0, 'NAKIT', 1, 0, 250, ?, NULL), "
        "(4, 0, 'SAUNA', 1, 30, NULL, ?, 0.3), (4, 1, ?, 0, NULL, 100, ?, NULL), (4, 1, ?, 0, NULL, 200, ?, "
        "NULL), "
        "(7, 0, 'SAUNA', 1, 999, NULL, ?, NULL)",
        {today, today, today, QStringLiteral("Ödeme"), today, QStringLiteral("Ödeme"), today.addDays(7),
         today}))
        << dm().DB().lastError().toStdString();
    ASSERT_TRUE(dm().DB().run(
        "INSERT INTO KRUYEISLEM (UYEID, TIPI, BORC, ALACAK, TARIH) VALUES (4, 0, 0, 15, ?)", {today}));

    // The instalment due today gives TOPLAMBORCU 100 and the unpaid 30 gives EXTRABORCU, so BAKIYE
    // is 130. The two instalments of 100 and 200 give UYELIKBORCU 300, the KRUYEISLEM credit of 15
    // gives SPABAKIYE -15, and BONUS 2.80 is 2.5 plus 0.3. Member 7's sale does not count.
    const QString expected = QStringLiteral("4 İrem Kaya (100004)\n"
                                            "BAKIYE       TUTAR\n"
                                            "-----------  -------\n"
                                            "TOPLAMBORCU  100.00\n"
                                            "EXTRABORCU   30.00\n"
                                            "BAKIYE       130.00\n"
                                            "UYELIKBORCU  300.00\n"
                                            "HESAPBAKIYE  -270.00\n"
                                            "SPABAKIYE    -15.00\n"
                                            "BONUS        2.80\n");
    // Spaces around the card number are trimmed, so both forms print the same text.
    for (const char* member : {"100004", " 100004 "}) {
        SCOPED_TRACE(member);
        const ProgramRun run = balance({QString::fromLatin1(member)});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, expected);
    }
    // Member 8 has no card number, so the header has no parentheses, and with no transactions the
    // balance is 0.00.
    const ProgramRun byNumber = balance({"8"});
    ASSERT_EQ(byNumber.status, 0) << byNumber.err.toStdString();
    EXPECT_TRUE(byNumber.out.startsWith("8 Can Öz\n")) << byNumber.out.toStdString();
    EXPECT_TRUE(byNumber.out.contains("BAKIYE       0.00\n")) << byNumber.out.toStdString();

    // "Kaya" is a surname and matches nothing, and "4" matches two members. Empty, blank or two
    // arguments exit with status 2 and the usage text. No refusal writes to standard output.
    const struct {
        QStringList args;
        int status;
        const char* err;
    } refused[] = {
        {{"100005"}, 1, "mirava: no member has the card number or number 100005\n"},
        {{"Kaya"}, 1, "mirava: no member has the card number or number Kaya\n"},
        {{"4"},
         1,
         "mirava: 4 is the card number of member 7 and the number of member 4; give the other card number\n"},
        {{}, 2, nullptr},
        {{" "}, 2, nullptr},
        {{"4", "7"}, 2, nullptr},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.join('|').toStdString());
        const ProgramRun run = balance(r.args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        if (r.err)
            EXPECT_EQ(run.err, QString::fromUtf8(r.err));
        else
            EXPECT_TRUE(run.err.startsWith("mirava: usage:\nmirava balance MEMBER")) << run.err.toStdString();
    }
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(BalanceCommandTest);
