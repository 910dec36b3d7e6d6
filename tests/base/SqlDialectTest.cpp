/*
 * Checks SqlDialect, which produces identifiers, literals and date arithmetic as SQL text for
 * SQLite and PostgreSQL. The first two tests build dialects directly and compare the generated
 * strings. The fixture instead creates a table named USER through the live connection's dialect
 * and inserts three rows: one with a date, one with a date and time, and one with a null date.
 * codes() then shows which rows each generated WHERE clause selects. The SQL text may differ
 * between engines, but the selected rows must be the same.
 */
#include "data/SqlDialect.h"
#include "data/SqlLiterals.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

// Reserved words are quoted: in upper case for SQLite and in lower case for PostgreSQL, which
// folds unquoted names to lower case. Ordinary names stay bare, so USER and user reach the same
// object.
TEST(SqlDialectRules, ReservedNamesAreQuotedSoBothSpellingsMeanOneObject) {
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    const auto pg = SqlDialect::create(DbEngine::PostgreSQL);
    const struct {
        const char* name;
        const char* sqlite;
        const char* pg;
    } cases[] = {
        {"USER", "\"USER\"", "\"user\""},    {"LOG", "\"LOG\"", "\"log\""},
        {"table", "\"TABLE\"", "\"table\""}, {"START", "\"START\"", "\"start\""},
        {"UYEKART", "UYEKART", "UYEKART"},   {"KODU", "KODU", "KODU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sqlite->quoteIdentifier(c.name), c.sqlite);
        EXPECT_EQ(pg->quoteIdentifier(c.name), c.pg);
    }
}

// Numbers use a dot whatever the regional format. PostgreSQL dates are plain ISO, while the SQLite
// date literal carries a midnight time part.
TEST(SqlDialectRules, LiteralsUseDotsAndIsoDates) {
    const auto pg = SqlDialect::create(DbEngine::PostgreSQL);
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    EXPECT_EQ(SqlDialect::numberLiteral(1234.5), "1234.5");
    EXPECT_EQ(SqlDialect::numberLiteral(-0.25), "-0.25");
    EXPECT_EQ(pg->dateLiteral(QDate(2026, 2, 3)), "'2026-02-03'");
    EXPECT_EQ(sqlite->dateLiteral(QDate(2026, 2, 3)), "'2026-02-03 00:00:00'");
    EXPECT_EQ(pg->timeLiteral(QTime(9, 5, 7)), "'09:05:07'");
    // The clause begins with a space so it can be appended straight after a query.
    EXPECT_EQ(pg->limitClause(10), " LIMIT 10");
}

class SqlDialectTest : public DbTest {
protected:
    // Returns the dialect of the connection under test, so every fragment matches the engine the
    // fixture runs on.
    const SqlDialect& d() { return dm().DB().dialect(); }
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // USER has to be quoted because it is reserved. The column types come from the dialect so
        // the same statement runs on both engines.
        ASSERT_TRUE(dm().DB().run(
            "CREATE TABLE " + d().quoteIdentifier("USER") + " (KODU " + d().columnType(ColumnKind::Text, 20) +
            ", ADI " + d().columnType(ColumnKind::Text, 50) + ", DTARIHI " +
            d().columnType(ColumnKind::DateTime) + ", AKTIF " + d().columnType(ColumnKind::Boolean) + ")"));
        // A1 holds a plain date, A2 a leap-day date with a 10:30 time, and A3 no date. The names
        // carry Turkish letters for the case-folding test, and AKTIF is true, false, true.
        const QVariantList rows[] = {
            {"A1", "ŞULE YILMAZ", QDate(1990, 2, 28), true},
            {"A2", "ahmet işık", QDateTime(QDate(2000, 2, 29), QTime(10, 30)), false},
            {"A3", "Çağrı & Öykü", QVariant(), true}};
        for (const QVariantList& row : rows)
            ASSERT_TRUE(
                dm().DB().run("INSERT INTO " + d().quoteIdentifier("USER") + " VALUES (?, ?, ?, ?)", row));
    }
    // Runs the given condition and returns the matching KODU values in sorted order, so tests
    // compare row sets rather than SQL text.
    QStringList codes(const QString& where) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT KODU FROM " + d().quoteIdentifier("USER") + " WHERE " + where +
                                      " ORDER BY KODU",
                                  {}, &rows));
        QStringList list;
        for (int r = 0; r < rows.rowCount(); ++r)
            list.append(rows.value(r, 0).toString());
        return list;
    }
};

// A2's 10:30 time must not hide it from date comparisons: dateOnly drops the time, and the
// datetime case brackets it between 10:29 and 10:31. Worked numbers: 28 Feb 1990 plus one day is 1
// Mar 1990, and 28 Feb to 10 Mar 1990 is 10 days. From 1 Mar 2000 to 29 Feb 2000 is -1, so
// daysBetween gives the second argument minus the first. isNull substitutes 1 Jan 1900 only for
// A3's null.
TEST_P(SqlDialectTest, DatesCompareAndComputeTheSameOnBothEngines) {
    const struct {
        QString where;
        QStringList expected;
    } cases[] = {
        {"DTARIHI = " + SqlDate(d(), QDate(1990, 2, 28)), {"A1"}},
        {"DTARIHI >= " + d().dateLiteral(QDate(2000, 2, 29)), {"A2"}},
        {d().dateOnly("DTARIHI") + " = " + d().dateLiteral(QDate(2000, 2, 29)), {"A2"}},
        {"DTARIHI < " + d().dateTimeLiteral(QDateTime(QDate(2000, 2, 29), QTime(10, 31))) +
             " AND DTARIHI > " + d().dateTimeLiteral(QDateTime(QDate(2000, 2, 29), QTime(10, 29))),
         {"A2"}},
        {d().monthOf("DTARIHI") + " = 2 AND " + d().dayOf("DTARIHI") + " = 29", {"A2"}},
        {d().yearOf("DTARIHI") + " = 1990", {"A1"}},
        {d().addDays("DTARIHI", 1) + " = " + d().dateLiteral(QDate(1990, 3, 1)), {"A1"}},
        {d().addDays("DTARIHI", -365) + " < " + d().dateLiteral(QDate(1989, 3, 1)), {"A1"}},
        {d().daysBetween("DTARIHI", d().dateLiteral(QDate(1990, 3, 10))) + " = 10", {"A1"}},
        {d().daysBetween(d().dateLiteral(QDate(2000, 3, 1)), "DTARIHI") + " = -1", {"A2"}},
        {d().isNull("DTARIHI", d().dateLiteral(QDate(1900, 1, 1))) + " = " +
             d().dateLiteral(QDate(1900, 1, 1)),
         {"A3"}},
        {d().today() + " > " + d().dateLiteral(QDate(2020, 1, 1)) + " AND " + d().now() +
             " >= " + d().today() + " AND KODU = 'A1'",
         {"A1"}},
        {"AKTIF = 1", {"A1", "A3"}},
    };
    for (const auto& c : cases) {
        // Printing the generated condition with any failure shows the engine-specific SQL that
        // failed.
        SCOPED_TRACE(c.where.toStdString());
        EXPECT_EQ(codes(c.where), c.expected);
    }
}

// Case and Turkish letters must fold to one spelling, so şule, SULE and ŞULE all meet. The two
// spaces in the last search still find the name that has an ampersand between its words.
TEST_P(SqlDialectTest, TurkishFoldingFindsNamesWhateverTheirCase) {
    const struct {
        const char* search;
        QStringList expected;
    } cases[] = {
        {"şule", {"A1"}}, {"SULE", {"A1"}}, {"AHMET IŞIK", {"A2"}}, {"işık", {"A2"}}, {"çağrı  öykü", {"A3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        // The pattern passes through asciiUpper inside SQL as well, so the search text and the
        // column are folded by the same function.
        EXPECT_EQ(codes(d().asciiUpper("ADI") + " LIKE " +
                        d().asciiUpper("'%" + QString::fromUtf8(c.search) + "%'")),
                  c.expected);
    }
}

// Both spellings of USER are found even though the table was created with a quoted name, and
// column lookups ignore case. A missing table or column yields no rows rather than an error.
TEST_P(SqlDialectTest, ExistenceTestsSeeTablesAndColumnsByAnySpelling) {
    QueryResult rows;
    for (const char* table : {"USER", "user"}) {
        ASSERT_TRUE(dm().DB().run(d().tableExistsSql(table), {}, &rows));
        EXPECT_FALSE(rows.isEmpty()) << table;
    }
    ASSERT_TRUE(dm().DB().run(d().tableExistsSql("NOSUCH"), {}, &rows));
    EXPECT_TRUE(rows.isEmpty());
    ASSERT_TRUE(dm().DB().run(d().columnExistsSql("USER", "dtarihi"), {}, &rows));
    EXPECT_FALSE(rows.isEmpty());
    ASSERT_TRUE(dm().DB().run(d().columnExistsSql("USER", "NOSUCH"), {}, &rows));
    EXPECT_TRUE(rows.isEmpty());
}

// The identity column numbers the first row 1, and the generated column computes upper(ADI) on
// insert. returning hands both values back from the same INSERT.
TEST_P(SqlDialectTest, IdentityGeneratedColumnsAndReturning) {
    ASSERT_TRUE(dm().DB().run("CREATE TABLE SAYAC_DENEME (ID " + d().identityColumn() + ", ADI " +
                              d().columnType(ColumnKind::Text, 20) + ", BUYUK " +
                              d().generatedColumn(d().columnType(ColumnKind::Text, 20), "upper(ADI)") + ")"));
    QueryResult rows;
    ASSERT_TRUE(dm().DB().run("INSERT INTO SAYAC_DENEME (ADI) VALUES (?)" + d().returning("ID, BUYUK"),
                              {"abc"}, &rows));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.value(0, "ID").toInt(), 1);
    EXPECT_EQ(rows.value(0, "BUYUK").toString(), "ABC");
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(SqlDialectTest);
