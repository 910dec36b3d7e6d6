/*
 * Checks UserSqlRewrite::apply, which turns statements using bracketed names, TOP, NOLOCK hints
 * and server-only functions into SQL that SQLite or PostgreSQL accepts. The first test compares
 * text for both dialects without a database. The fixture test runs a rewritten statement on each
 * engine and checks the rows it returns. Each case lists the written statement and the exact text
 * expected for each engine, including the spaces left where a token was removed.
 */
#include "data/UserSqlRewrite.h"
#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TMiravaDB.h"
#include "support/DbTest.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace mirava;
using namespace mirava::test;

namespace {

struct RewriteCase {
    const char* written;
    const char* sqlite;
    const char* postgres;
};

TEST(UserSqlRewrite, TheServerOnlyFormsBecomeTheEnginesOwn) {
    // Removed hints and TOP keep their surrounding blanks, hence the doubled spaces. LIMIT goes
    // before a trailing semicolon, or before the closing parenthesis of a subquery. Quoted text
    // keeps its content, N'' loses only its N, and words that merely contain TOP or ISNULL stay as
    // written. DATEPART(week, x) becomes (day of year − 1) / 7 + 1. [USER] is lowered to "user"
    // for PostgreSQL, which folds unquoted names to lower case.
    const RewriteCase cases[] = {
        {"SELECT [ADI], [Üye Adı] FROM UYE", "SELECT ADI, \"Üye Adı\" FROM UYE",
         "SELECT ADI, \"Üye Adı\" FROM UYE"},
        {"SELECT * FROM UYE WITH (NOLOCK) JOIN X (nolock) ON 1=1", "SELECT * FROM UYE  JOIN X  ON 1=1",
         "SELECT * FROM UYE  JOIN X  ON 1=1"},
        {"SELECT TOP 5 ADI FROM UYE ORDER BY ADI;", "SELECT  ADI FROM UYE ORDER BY ADI LIMIT 5;",
         "SELECT  ADI FROM UYE ORDER BY ADI LIMIT 5;"},
        {"SELECT A FROM (SELECT DISTINCT TOP (2) A FROM T ORDER BY A) X",
         "SELECT A FROM (SELECT DISTINCT  A FROM T ORDER BY A LIMIT 2) X",
         "SELECT A FROM (SELECT DISTINCT  A FROM T ORDER BY A LIMIT 2) X"},
        {"SELECT ISNULL(A, 0), LEN(B), GETDATE ( ) FROM T",
         "SELECT COALESCE(A, 0), LENGTH(B), datetime('now', 'localtime') FROM T",
         "SELECT COALESCE(A, 0), LENGTH(B), LOCALTIMESTAMP(0) FROM T"},
        {"SELECT 'TOP 1 [x] GETDATE()', N'Şule', \"USER\" FROM T WHERE ADI = 'O''[a]'",
         "SELECT 'TOP 1 [x] GETDATE()', 'Şule', \"USER\" FROM T WHERE ADI = 'O''[a]'",
         "SELECT 'TOP 1 [x] GETDATE()', 'Şule', \"USER\" FROM T WHERE ADI = 'O''[a]'"},
        {"SELECT STOP, TOPLAM, ISNULLX FROM T", "SELECT STOP, TOPLAM, ISNULLX FROM T",
         "SELECT STOP, TOPLAM, ISNULLX FROM T"},
        {"SELECT YEAR(T), DATEPART(week, ISNULL(T, U)) FROM X",
         "SELECT CAST(strftime('%Y', T) AS INTEGER), ((CAST(strftime('%j', COALESCE(T, U)) AS INTEGER) - 1) "
         "/ 7 + 1) "
         "FROM X",
         "SELECT CAST(EXTRACT(YEAR FROM T) AS INTEGER), ((CAST(EXTRACT(DOY FROM COALESCE(T, U)) AS INTEGER) "
         "- 1) / 7 + "
         "1) FROM X"},
        {"SELECT [USER] FROM T", "SELECT \"USER\" FROM T", "SELECT \"user\" FROM T"},
    };
    // Dialects are built straight from the engine kind, so this test needs no connection.
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    const auto postgres = SqlDialect::create(DbEngine::PostgreSQL);
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(UserSqlRewrite::apply(QString::fromUtf8(c.written), *sqlite), QString::fromUtf8(c.sqlite));
        EXPECT_EQ(UserSqlRewrite::apply(QString::fromUtf8(c.written), *postgres),
                  QString::fromUtf8(c.postgres));
    }
}

class UserSqlRewriteDbTest : public DbTest {};

TEST_P(UserSqlRewriteDbTest, AStatementWrittenForTheWindowsServerRunsOnThisEngine) {
    TMiravaDB& db = dm().DB();
    ASSERT_TRUE(db.run("CREATE TABLE RWUYE (ADI VARCHAR(20), BORC DOUBLE PRECISION, TARIH TIMESTAMP)"));
    // The date is written through the dialect's own literal, so the same statement text suits both
    // engines.
    const QString day = db.dialect().dateLiteral(QDate(2026, 1, 8));
    ASSERT_TRUE(db.run("INSERT INTO RWUYE (ADI, BORC, TARIH) VALUES ('Ayşe', 5, " + day +
                       "), ('Can', NULL, " + day + "), ('Banu', 7, " + day + ")"));
    const QString written =
        "SELECT TOP 2 [ADI], ISNULL(BORC, 0) AS BORC, LEN(ADI) AS UZUNLUK, YEAR(TARIH) AS YIL, "
        "DATEPART(WEEK, TARIH) AS HAFTA "
        "FROM RWUYE WITH (NOLOCK) WHERE ADI <> N'Ayşe' AND GETDATE() IS NOT NULL ORDER BY ADI";
    QueryResult rows;
    ASSERT_TRUE(db.run(UserSqlRewrite::apply(written, db.dialect()), {}, &rows));
    // Excluding Ayşe leaves Banu and Can, which TOP 2 keeps in name order.
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), "Banu");
    EXPECT_EQ(rows.value(1, 0).toString(), "Can");
    EXPECT_EQ(rows.value(1, 1).toDouble(), 0.0);
    // Can has no BORC, so ISNULL gives 0, and LEN('Can') is 3. 8 January is day 8 of the year, so
    // the week is (8 − 1) / 7 + 1 = 2.
    EXPECT_EQ(rows.value(1, 2).toInt(), 3);
    EXPECT_EQ(rows.value(1, 3).toInt(), 2026);
    EXPECT_EQ(rows.value(1, 4).toInt(), 2);
}

MIRAVA_ON_BOTH_ENGINES(UserSqlRewriteDbTest);

} // namespace
