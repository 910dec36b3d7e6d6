/*
 * Checks the text rules behind query reports without a database. It covers which layout slots
 * become query fields and how condition rows turn into one bracketed SQL condition with its
 * printed description. It also covers how a statement is prepared, reordered, regrouped or
 * refused, and how a definition's lines split up. The shared layout kLayout feeds the field,
 * condition and grouping tests, and IsoLiteral is handed to QueryConditions::build as the way
 * dates are written into SQL.
 */
#include "foundation/MiravaError.h"
#include "support/QStringPrinter.h"
#include "textreports/QueryConditions.h"
#include "textreports/QueryFields.h"
#include "textreports/QueryStatement.h"
#include "textreports/ReportDefinition.h"

#include <gtest/gtest.h>

using namespace mirava;

namespace {

// Quotes the ISO form of a date, so a date typed as day.month.year is compared in the expected SQL
// as 'year-month-day'.
QString IsoLiteral(const QDate& date) {
    return u'\'' + date.toString(Qt::ISODate) + u'\'';
}

// Three header lines and one band line in braces; the band's slots carry :D and :N kind marks, and
// the first header line holds two slots of its own.
const QStringList kLayout{
    " [MIRAVA      ]   [BUGUN:D ]",
    " Tarih      Üye         Tutar",
    " ---------- ----------- -----",
    "{[TARIH:D  ][^ADI      ][~2TUTAR:N ][>#  ][~&01+03]}",
};

TEST(QueryReportRules, TheLayoutOffersItsBandFieldsWithTheirKinds) {
    const QList<QueryField> fields = QueryFields::of(kLayout, false);
    // Only the three named band slots count; the [>#  ] and [~&01+03] slots yield no field.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name, "TARIH");
    EXPECT_EQ(fields[0].kind, QueryField::Kind::Date);
    EXPECT_EQ(fields[1].name, "ADI");
    EXPECT_EQ(fields[1].kind, QueryField::Kind::Text);
    EXPECT_EQ(fields[2].name, "TUTAR");
    EXPECT_EQ(fields[2].kind, QueryField::Kind::Number);
    EXPECT_EQ(QueryFields::of(kLayout, true).size(), 5) << "a single-record form offers its header slots too";
}

// One row of the condition table: the rows and extra text fed in, and the SQL and description
// expected back, both compared after UTF-8 decoding.
struct ConditionCase {
    const char* what;
    QList<QueryConditionRow> rows;
    const char* extra;
    const char* sql;
    const char* description;
};

TEST(QueryReportRules, ConditionRowsBecomeOneBracketedCondition) {
    const QList<QueryField> fields = QueryFields::of(kLayout, false);
    // ADI is an alias of a selected expression, which lets the second case see that expression put
    // in place of the field name.
    const QString statement = "SELECT U.ADI + ' ' + U.SOYADI AS ADI, TARIH, TUTAR FROM X U WHERE 1=1";
    // Both values give BETWEEN, a lone first value gives >= and a lone last value gives <=. A row
    // whose fourth member is true is joined with OR, field names match in any case, apostrophes
    // are doubled, 12,5 becomes 12.5 and BUGUN is left as a word. Rows lacking both values or the
    // field are dropped. Extra text standing alone loses its leading AND, while extra text after
    // rows is joined with AND. Each used row adds "field: first .. last, " to the description.
    const ConditionCase cases[] = {
        {"both values",
         {{"TARIH", "01.12.2026", "17.12.2026"}},
         "",
         "(TARIH BETWEEN '2026-12-01' AND '2026-12-17')",
         " Koşullar : TARIH: 01.12.2026 .. 17.12.2026, "},
        {"first only, an alias and an apostrophe",
         {{"adi", "O'Neil", ""}},
         "",
         "(U.ADI+''+U.SOYADI >= 'O''Neil')",
         " Koşullar : ADI: O'Neil .. , "},
        {"last only, a number, or",
         {{"TARIH", "BUGUN", ""}, {"TUTAR", "", "12,5", true}},
         "",
         "(TARIH >= BUGUN  OR  TUTAR <= 12.5)",
         " Koşullar : TARIH: BUGUN .. , TUTAR:  .. 12,5, "},
        {"empty rows are skipped", {{"TARIH", "", ""}, {"", "x", "y"}}, "", "", ""},
        {"extra condition alone loses its conjunction",
         {},
         "AND KODU LIKE 'AHMET*' AND YASI>21",
         "(KODU LIKE 'AHMET*' AND YASI>21)",
         ""},
        {"extra condition after rows",
         {{"TUTAR", "1", "2"}},
         "YASI > 21",
         "(TUTAR BETWEEN 1 AND 2 AND YASI > 21)",
         " Koşullar : TUTAR: 1 .. 2, "},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Fields give each column's kind, the statement is searched for aliases, and the date
        // writer decides how TARIH values are rendered.
        const QueryCondition built = QueryConditions::build(c.rows, fields, statement, c.extra, IsoLiteral);
        EXPECT_EQ(built.sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(built.description, QString::fromUtf8(c.description));
    }
}

TEST(QueryReportRules, ValuesThatAreNoNumberOrDateAreRefusedNotRun) {
    const QList<QueryField> fields = QueryFields::of(kLayout, false);
    for (const QueryConditionRow& row :
         {QueryConditionRow{"TUTAR", "1; DELETE FROM UYEKART", ""}, QueryConditionRow{"TARIH", "dün", ""}}) {
        SCOPED_TRACE(row.first.toStdString());
        // A number field given SQL text and a date field given a word that is no date make build
        // throw MiravaError rather than return a condition.
        EXPECT_THROW(QueryConditions::build({row}, fields, "SELECT * FROM X WHERE 1=1", {}, IsoLiteral),
                     MiravaError);
    }
}

struct PreparedCase {
    const char* what;
    const char* statement;
    const char* condition;
    const char* expected;
};

TEST(QueryReportRules, TheStatementIsPreparedForRunning) {
    // The condition goes after every WHERE, a subquery's too, joined to the old predicate with
    // AND, and is dropped when there is no WHERE. A trailing * in a LIKE pattern becomes %, BUGUN
    // becomes the date literal passed third, and double-quoted strings become single-quoted.
    const PreparedCase cases[] = {
        {"the condition follows every WHERE",
         "SELECT * FROM A WHERE X=1 AND Y IN (SELECT Y FROM B WHERE Z=2)", "(K=1)",
         "SELECT * FROM A WHERE (K=1) AND X=1 AND Y IN (SELECT Y FROM B WHERE (K=1) AND Z=2)"},
        {"a statement without WHERE ignores the conditions", "SELECT * FROM A", "(K=1)", "SELECT * FROM A"},
        {"a trailing asterisk in a LIKE pattern matches prefixes", "SELECT * FROM A WHERE 1=1",
         "(KODU LIKE 'AHMET*')", "SELECT * FROM A WHERE (KODU LIKE 'AHMET%') AND 1=1"},
        {"the working date and double quotes", "SELECT * FROM A WHERE T <= BUGUN AND K = \"x\"", "",
         "SELECT * FROM A WHERE T <= '2026-12-17' AND K = 'x'"},
    };
    for (const PreparedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QueryStatement::prepared(c.statement, c.condition, "'2026-12-17'"),
                  QString::fromUtf8(c.expected));
    }
}

TEST(QueryReportRules, OrderingAndGroupingRewriteStatementAndLayout) {
    // orderedBy replaces a top-level ORDER BY, appends one when the only ORDER BY sits inside
    // parentheses, and leaves the statement as it is for an empty field.
    EXPECT_EQ(QueryStatement::orderedBy("SELECT * FROM A ORDER BY B", "C"), "SELECT * FROM A ORDER BY C");
    EXPECT_EQ(QueryStatement::orderedBy("SELECT * FROM (SELECT * FROM A ORDER BY B) X", "C"),
              "SELECT * FROM (SELECT * FROM A ORDER BY B) X ORDER BY C");
    EXPECT_EQ(QueryStatement::orderedBy("SELECT * FROM A ORDER BY B", ""), "SELECT * FROM A ORDER BY B");
    // groupedBy matches the name in any case and moves the ^ mark from ADI to TARIH, shifting one
    // pad space so [TARIH:D  ] becomes [^TARIH:D ] and [^ADI      ] becomes [ADI       ], each
    // keeping its width; the header lines stay as they were.
    const QStringList grouped = QueryStatement::groupedBy(kLayout, "tarih");
    EXPECT_EQ(grouped.last(), "{[^TARIH:D ][ADI       ][~2TUTAR:N ][>#  ][~&01+03]}");
    EXPECT_EQ(grouped.last().size(), kLayout.last().size()) << "the columns stay where they were";
    EXPECT_EQ(grouped.mid(0, 3), kLayout.mid(0, 3));
}

TEST(QueryReportRules, StatementsOnUsersOrGuardedTablesAreRefused) {
    // The second argument answers each permission question; none answers every one with no and all
    // with yes.
    const auto none = [](const QString&) { return false; };
    const auto all = [](const QString&) { return true; };
    // USERS and config are refused even when every permission is granted, and the table name
    // matches in any case.
    EXPECT_EQ(QueryStatement::refusal("SELECT * FROM USERS", all), "Bu tablolarla rapor alinamaz");
    EXPECT_EQ(QueryStatement::refusal("select * from config", all), "Bu tablolarla rapor alinamaz");
    // FOLYO and GYR_OZET are refused only for lack of permission, each with its own text, while
    // DEPISL passes when all is granted; an empty string means no refusal.
    EXPECT_EQ(QueryStatement::refusal("SELECT * FROM FOLYO", none),
              "Folyo Islem Listesini Görme Yetkiniz Yok");
    EXPECT_EQ(QueryStatement::refusal("SELECT * FROM DEPISL", all), "");
    EXPECT_EQ(QueryStatement::refusal("SELECT * FROM GYR_OZET", none),
              "Gunluk Yonetim Raporunu Görme Yetkiniz Yok");
    // readsRows accepts leading spaces and a TRANSFORM ... SELECT form, and rejects an UPDATE.
    EXPECT_TRUE(QueryStatement::readsRows("  SELECT 1"));
    EXPECT_TRUE(QueryStatement::readsRows("TRANSFORM COUNT(*) SELECT 1"));
    EXPECT_FALSE(QueryStatement::readsRows("UPDATE A SET B = 1"));
}

TEST(QueryReportRules, ADefinitionSplitsIntoStatementKindAndLayout) {
    const ReportDefinition definition =
        ReportDefinition::parse("SATIS.SBL", {"SELECT * FROM A", " 7 ", "line 1", "line 2"});
    EXPECT_EQ(definition.statement, "SELECT * FROM A");
    EXPECT_EQ(definition.kind, 7);
    EXPECT_EQ(definition.layout, (QStringList{"line 1", "line 2"}));
    EXPECT_TRUE(definition.singleRecord());
    // templateName appends .FR3 to a .SBL name, while templateNameOf replaces an .rpr extension
    // with it.
    EXPECT_EQ(definition.templateName(), "SATIS.SBL.FR3");
    EXPECT_EQ(ReportDefinition::templateNameOf("GI101.rpr"), "GI101.FR3");
    // A definition with no kind line gets kind 0.
    EXPECT_EQ(ReportDefinition::parse("X.rpr", {"SELECT 1"}).kind, 0);
}

} // namespace
