/*
 * Tests for building list conditions. GridFilterTranslator turns a tree of filter-row items into
 * an SQL condition, and SortOrder, PeriodRange, TabStrip and BranchFilter produce the other
 * pieces. ListRefresh combines them and applies the result to a TDDSet. The pure string tests run
 * against SQLite and PostgreSQL dialects without a database. ListFilterDb fills MISAFIR with 5000
 * generated rows and five named ones, and SUBELER with two branches. It then checks row counts and
 * ids after ListRefresh::build and ListRefresh::apply.
 */
#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "data/lists/BranchChoices.h"
#include "data/lists/BranchFilter.h"
#include "data/lists/GridFilterTranslator.h"
#include "data/lists/ListRefresh.h"
#include "data/lists/PeriodRange.h"
#include "data/lists/SortOrder.h"
#include "data/lists/TabStrip.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

FilterItem item(const char* column, ColumnKind kind, const char* op, const QVariantList& values) {
    return {.column = column, .kind = kind, .op = op, .values = values};
}

FilterItem text(const char* column, const char* op, const QString& value) {
    return item(column, ColumnKind::Text, op, {value});
}

// A blank item has no kind and no values. Only "=" and "<>" turn it into IS NULL or IS NOT NULL.
FilterItem blank(const char* column, const char* op) {
    return {.column = column, .op = op, .blank = true};
}

// Models a lookup column. The expected SQL shows the list column SUBEID, the table SUBELER, the
// selected SUBEID and the searched SUBEADI, in that order.
FilterItem branchName(const char* op, const QString& value) {
    FilterItem looked = text("SUBEADI", op, value);
    looked.lookup = {"SUBEID", "SUBELER", "SUBEID", "SUBEADI"};
    return looked;
}

// Two values make a BETWEEN. The HH:MM display format makes the translator compare only characters
// 12 to 16 of the timestamp text.
FilterItem clock(const QVariantList& values) {
    FilterItem time = item("TARIH", ColumnKind::DateTime, values.size() > 1 ? "BETWEEN" : "=", values);
    time.displayFormat = "HH:MM";
    return time;
}

FilterItem id(int value) {
    return item("ID", ColumnKind::Integer, "=", {value});
}

FilterList all(const QVector<FilterNode>& nodes) {
    return {.nodes = nodes};
}

// An OR-joined list; all() leaves orJoin off, so its nodes are ANDed.
FilterList any(const QVector<FilterNode>& nodes) {
    return {.orJoin = true, .nodes = nodes};
}

TEST(ListFilterTranslator, FilterRowBecomesTheListCondition) {
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    struct Case {
        const char* name;
        FilterList filter;
        const char* expected;
        bool guestNamesAnywhere = false;
    };
    // The expected strings hold the exact spacing the translator writes, so a changed space fails
    // these cases. "=" and LIKE on text become a prefix LIKE on ASCIIUPPER with Turkish letters
    // folded. Ordering operators compare the raw value. A non-numeric float stays a quoted
    // literal. A date range's last day is made whole by ending before the next midnight. A
    // midnight clock value and an unsupported blank operator add nothing.
    const Case cases[] = {
        {"letters match from the start", all({text("ADI", "=", "ab")}), " (ASCIIUPPER(ADI)  LIKE  'AB%')"},
        {"a typed wildcard is not doubled", all({text("ADI", "=", "ab%")}),
         " (ASCIIUPPER(ADI)  LIKE  'AB%')"},
        {"like", all({text("ADI", "LIKE", "ab")}), " (ASCIIUPPER(ADI)  LIKE  'AB%')"},
        {"not like keeps its operator", all({text("ADI", "NOT LIKE", "ab")}),
         " (ASCIIUPPER(ADI) NOT LIKE 'AB%')"},
        {"<> keeps the value as typed", all({text("ADI", "<>", "ab")}), " (ASCIIUPPER(ADI) <> 'AB')"},
        {"Turkish letters fold", all({text("ADI", "=", "şule")}), " (ASCIIUPPER(ADI)  LIKE  'SULE%')"},
        {"apostrophe doubled", all({text("ADI", "=", "o'brien")}), " (ASCIIUPPER(ADI)  LIKE  'O''BRIEN%')"},
        {"ordering compares the value as typed", all({text("ADI", ">", "m")}), " (ADI > 'm')"},
        {"text range", all({item("ADI", ColumnKind::Text, "BETWEEN", {"A", "C"})}),
         " (ADI BETWEEN 'A' AND 'C')"},
        {"a word inside a text stays", all({text("ADI", "=", "false")}),
         " (ASCIIUPPER(ADI)  LIKE  'FALSE%')"},
        {"boolean true", all({item("AKTIF", ColumnKind::Boolean, "=", {true})}), " (AKTIF <> 0 )"},
        {"boolean false", all({item("AKTIF", ColumnKind::Boolean, "=", {false})}), " (AKTIF = '0')"},
        {"boolean not true", all({item("AKTIF", ColumnKind::Boolean, "<>", {true})}), " (AKTIF <> '1')"},
        {"checkbox on a small integer", all({item("AKTIF", ColumnKind::SmallInt, "=", {true})}),
         " (AKTIF <> 0 )"},
        {"integer quoted", all({id(41)}), " (ID = '41')"},
        {"float with a decimal comma", all({item("TUTAR", ColumnKind::Float, "=", {"12,5"})}),
         " (TUTAR = 12.5)"},
        {"float range", all({item("TUTAR", ColumnKind::Bcd, "BETWEEN", {10, 20.5})}),
         " (TUTAR BETWEEN 10 AND 20.5)"},
        {"float that is no number stays a literal",
         all({item("TUTAR", ColumnKind::Float, "=", {"1) OR (1=1"})}), " (TUTAR = '1) OR (1=1')"},
        {"blank", all({blank("ADI", "=")}), " (ADI IS NULL)"},
        {"not blank", all({blank("ADI", "<>")}), " (ADI IS NOT NULL)"},
        {"blank with another operator adds nothing", all({blank("ADI", ">"), id(1)}), " (ID = '1')"},
        {"lookup", all({branchName("=", "mer")}),
         " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE  (ASCIIUPPER(SUBEADI)  LIKE  'MER%' ))) "},
        {"blank lookup", all({blank("SUBEADI", "=")}), " (SUBEADI IS NULL)"},
        {"date range takes its last day whole",
         all({item("TARIH", ColumnKind::DateTime, "BETWEEN",
                   {QDate(2024, 5, 1), QDateTime(QDate(2024, 5, 31), QTime(9, 0))})}),
         " (TARIH >= '2024-05-01 00:00:00' AND TARIH < '2024-06-01 00:00:00')"},
        {"single date", all({item("TARIH", ColumnKind::DateTime, ">=", {QDate(2024, 5, 1)})}),
         " (TARIH>= '2024-05-01 00:00:00')"},
        {"clock time", all({clock({QDateTime(QDate(2024, 5, 1), QTime(14, 30, 15))})}),
         " ( SUBSTR(CAST(TARIH AS VARCHAR(19)), 12, 5)= '14:30')"},
        {"midnight is no clock filter", all({clock({QTime(0, 0)}), id(1)}), " (ID = '1')"},
        {"clock range", all({clock({QTime(9, 0), QTime(14, 30)})}),
         " ( SUBSTR(CAST(TARIH AS VARCHAR(19)), 12, 5) BETWEEN '09:00' AND '14:30')"},
        {"guest name anywhere", all({text("MADI1", "=", "kaya")}), " (ASCIIUPPER(MADI1)  LIKE  '%KAYA%')",
         true},
        {"voucher anywhere", all({text("R.VNO", "LIKE", "12")}), " (ASCIIUPPER(R.VNO)  LIKE  '%12%')", true},
        {"guest name from the start", all({text("MADI1", "=", "kaya")}),
         " (ASCIIUPPER(MADI1)  LIKE  'KAYA%')"},
        {"other columns from the start", all({text("ADI", "=", "kaya")}), " (ASCIIUPPER(ADI)  LIKE  'KAYA%')",
         true},
        {"guest name <> exactly", all({text("MADI1", "<>", "kaya")}), " (ASCIIUPPER(MADI1) <> 'KAYA')", true},
        {"and", all({id(1), id(2)}), " (ID = '1') AND  (ID = '2')"},
        {"or", any({id(1), id(2)}), " (ID = '1') OR  (ID = '2')"},
        {"not", {.negated = true, .nodes = {id(1), id(2)}}, "NOT ( (ID = '1') AND  (ID = '2'))"},
        {"nested after an item, then an item", all({id(1), any({id(2), id(3)}), id(4)}),
         "( (ID = '1') AND ( (ID = '2') OR  (ID = '3'))) AND  (ID = '4')"},
        {"nested first", all({any({id(2), id(3)}), id(4)}), "( (ID = '2') OR  (ID = '3')) AND  (ID = '4')"},
        {"two nested lists", all({any({id(1), id(2)}), any({id(3), id(4)})}),
         "( (ID = '1') OR  (ID = '2')) AND ( (ID = '3') OR  (ID = '4'))"},
        {"nested in an or list", any({id(1), all({id(2), id(3)})}),
         " (ID = '1') OR ( (ID = '2') AND  (ID = '3'))"},
        {"negated nested list", all({id(1), {FilterList{.negated = true, .nodes = {id(2)}}}}),
         " (ID = '1') AND (NOT ( (ID = '2')))"},
        {"empty nested list", all({FilterList{}, id(1)}), " (ID = '1')"},
        {"inactive", {.active = false, .nodes = {id(1)}}, ""},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridFilterTranslator::translate(c.filter, *sqlite, c.guestNamesAnywhere), c.expected);
    }
}

// PostgreSQL writes dates without a time part. The reserved USER becomes lowercase "user", quoted
// and wrapped in the dialect's own ASCIIUPPER form.
TEST(ListFilterTranslator, SharedServerWritesItsOwnLiteralsAndQuotesReservedNames) {
    const auto pg = SqlDialect::create(DbEngine::PostgreSQL);
    EXPECT_EQ(GridFilterTranslator::translate(all({item("TARIH", ColumnKind::DateTime, "BETWEEN",
                                                        {QDate(2024, 5, 1), QDate(2024, 5, 31)})}),
                                              *pg, false),
              " (TARIH >= '2024-05-01' AND TARIH < '2024-06-01')");
    EXPECT_EQ(GridFilterTranslator::translate(all({text("USER", "<>", "ali")}), *pg, false),
              " (" + pg->asciiUpper("\"user\"") + " <> 'ALI')");
}

TEST(ListFilterSort, OrderFollowsTheSortedDataColumns) {
    struct Case {
        const char* name;
        QVector<SortColumn> columns;
        const char* expected;
    };
    // Each SortColumn is name, descending and a flag for a real data column. Columns without the
    // flag, such as lookups and calculated fields, are left out. The rest are joined by commas
    // without spaces.
    const Case cases[] = {
        {"none", {}, ""},
        {"ascending", {{"ADI", false, true}}, "ADI"},
        {"in sorting order", {{"SOYADI", true, true}, {"ADI", false, true}}, "SOYADI DESC,ADI"},
        {"lookup and calculated skipped",
         {{"SUBEADI", true, false}, {"ADI", true, true}, {"YAS", false, false}},
         "ADI DESC"},
        {"only a lookup", {{"SUBEADI", false, false}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortOrder::build(c.columns), c.expected);
    }
}

TEST(ListFilterPeriod, NamedPeriodsAndCodesAroundToday) {
    const QDate wednesday(2024, 2, 14);
    struct Case {
        const char* name;
        QDate today;
        QDate first;
        QDate last;
    };
    // Weeks run Monday to Sunday. On Sunday 18 February the week still starts on the 12th, and
    // Tuesday 31 December 2024 gives 30 December to 5 January. Last month from 31 March is all of
    // February, and February 2024 ends on the 29th.
    const Case cases[] = {
        {"Bugün", wednesday, wednesday, wednesday},
        {"Bu Hafta", wednesday, QDate(2024, 2, 12), QDate(2024, 2, 18)},
        {"Bu Hafta", QDate(2024, 2, 18), QDate(2024, 2, 12), QDate(2024, 2, 18)},
        {"Bu Hafta", QDate(2024, 2, 12), QDate(2024, 2, 12), QDate(2024, 2, 18)},
        {"Bu Hafta", QDate(2024, 12, 31), QDate(2024, 12, 30), QDate(2025, 1, 5)},
        {"Bu Ay", wednesday, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"Geçen Ay", wednesday, QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {"Geçen Ay", QDate(2024, 1, 10), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {"Geçen Ay", QDate(2023, 3, 31), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {"Bu Yıl", wednesday, QDate(2024, 1, 1), QDate(2024, 12, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(PeriodRange::forName(QString::fromUtf8(c.name), c.today),
                  PeriodRange::Range(c.first, c.last));
    }
    EXPECT_FALSE(PeriodRange::forName("Gelecek Ay", wednesday));

    // Expected results for codes 0 to 5: 0 and 5 give no range, 1 gives today, 2 this month, 3
    // this year, and 4 today to month end.
    const std::optional<PeriodRange::Range> codes[] = {
        std::nullopt,
        PeriodRange::Range(wednesday, wednesday),
        PeriodRange::Range(QDate(2024, 2, 1), QDate(2024, 2, 29)),
        PeriodRange::Range(QDate(2024, 1, 1), QDate(2024, 12, 31)),
        PeriodRange::Range(wednesday, QDate(2024, 2, 29)),
        std::nullopt,
    };
    for (int code = 0; code < 6; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(PeriodRange::forCode(code, wednesday), codes[code]);
    }
}

// The first argument is the first date. A later first date replaces the last date, an earlier one
// leaves it alone, and an invalid last date stays invalid.
TEST(ListFilterPeriod, LastDateFollowsALaterFirstDate) {
    const QDate may1(2024, 5, 1), may9(2024, 5, 9);
    EXPECT_EQ(PeriodRange::lastFollowsFirst(may9, may1), may9);
    EXPECT_EQ(PeriodRange::lastFollowsFirst(may1, may9), may9);
    EXPECT_EQ(PeriodRange::lastFollowsFirst(may1, may1), may1);
    EXPECT_EQ(PeriodRange::lastFollowsFirst(may9, QDate()), QDate());
}

// The end is exclusive at the next day's midnight, so rows at any hour of 31 May match. Only
// SQLite literals carry a time.
TEST(ListFilterPeriod, ConditionRunsToTheEndOfTheLastDay) {
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    const auto pg = SqlDialect::create(DbEngine::PostgreSQL);
    const QDate may1(2024, 5, 1), may31(2024, 5, 31);
    EXPECT_EQ(PeriodRange::condition("TARIH", may1, may31, *sqlite),
              "(TARIH >= '2024-05-01 00:00:00' AND TARIH < '2024-06-01 00:00:00')");
    EXPECT_EQ(PeriodRange::condition("TARIH", may1, may31, *pg),
              "(TARIH >= '2024-05-01' AND TARIH < '2024-06-01')");
}

// Given values, the captions are numbered from &1 after "&0 HEPSI" and the text is ignored.
// Otherwise each CR/LF line of the text becomes a caption. With neither, there are no tabs.
TEST(ListFilterTab, CaptionsStartWithAll) {
    EXPECT_EQ(TabStrip::captions({"AKTIF", "PASIF"}, "&1 YOK"),
              QStringList({"&0 HEPSI", "&1 AKTIF", "&2 PASIF"}));
    EXPECT_EQ(TabStrip::captions({}, "&1 A: Aktif\r\n&2 P: Pasif\n"),
              QStringList({"&0 HEPSI", "&1 A: Aktif", "&2 P: Pasif"}));
    EXPECT_EQ(TabStrip::captions({}, ""), QStringList());
}

TEST(ListFilterTab, ChosenTabNarrowsOnItsValue) {
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    const auto pg = SqlDialect::create(DbEngine::PostgreSQL);
    struct Case {
        const char* caption;
        const char* column;
        const char* sqlite;
        const char* pg;
    };
    // The value comes after the "&n " prefix, or before a ':' when one follows. "::" makes it an
    // unquoted number. HEPSI in any case, or an ALL: prefix, means no condition. A dd.MM.yyyy
    // value becomes the dialect's date literal, and "yarın" on TARIH gives nothing.
    const Case cases[] = {
        {"&1 AKTIF", "DURUM", "DURUM='AKTIF'", "DURUM='AKTIF'"},
        {"&2 A: Aktif üyeler", "DURUM", "DURUM='A'", "DURUM='A'"},
        {"&3 5:: Beş günlük", "GUN", "GUN=5", "GUN=5"},
        {"&4 Kat 2", "DURUM", "DURUM='Kat 2'", "DURUM='Kat 2'"},
        {"&5 O'NEIL", "DURUM", "DURUM='O''NEIL'", "DURUM='O''NEIL'"},
        {"&0 HEPSI", "DURUM", "", ""},
        {"&6 hepsi", "DURUM", "", ""},
        {"&7 ALL: every row", "DURUM", "", ""},
        {"&1 01.05.2024", "TARIH", "TARIH='2024-05-01 00:00:00'", "TARIH='2024-05-01'"},
        {"&2 31.05.2024: Son gün", "TARIH", "TARIH='2024-05-31 00:00:00'", "TARIH='2024-05-31'"},
        {"&3 yarın", "TARIH", "", ""},
        {"&1 X", "USER", "\"USER\"='X'", "\"user\"='X'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(TabStrip::condition(QString::fromUtf8(c.caption), c.column, *sqlite), c.sqlite);
        EXPECT_EQ(TabStrip::condition(QString::fromUtf8(c.caption), c.column, *pg), c.pg);
    }
}

TEST(ListFilterBranch, ConditionOnTheBranchColumnsOfTheTable) {
    const auto sqlite = SqlDialect::create(DbEngine::SQLite);
    struct Case {
        const char* name;
        const char* list;
        bool kskodu, skodu, subeId, zorunlu;
        const char* expected;
    };
    // Each code becomes a LIKE on the comma-delimited column, ORed with an empty-column test so
    // rows without codes still show. When SUBEID is present and required, it alone is used, even
    // alongside KSKODU. An empty list then gives " 1=1 ", and without the requirement nothing is
    // added.
    const Case cases[] = {
        {"code list", ",A,B,", true, false, false, false,
         "(KSKODU LIKE '%,A,%') OR (KSKODU LIKE '%,B,%') OR  COALESCE(KSKODU, '')=''"},
        {"both code lists", ",A,", true, true, false, false,
         "(KSKODU LIKE '%,A,%') OR  COALESCE(KSKODU, '')='' OR (SKODU LIKE '%,A,%') OR  COALESCE(SKODU, "
         "'')=''"},
        {"code quoted", ",A'B,", false, true, false, false,
         "(SKODU LIKE '%,A''B,%') OR  COALESCE(SKODU, '')=''"},
        {"every branch", "", true, true, false, false, ""},
        {"branch id", ",A,B,", true, false, true, true,
         " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A','B') )) "},
        {"branch id quoted", ",A'B,", false, false, true, true,
         " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A''B') )) "},
        {"branch id, every branch", "", false, false, true, true, " 1=1 "},
        {"branch id not required", ",A,", false, false, true, false, ""},
        {"no branch columns", ",A,", false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BranchFilter::condition(c.list, c.kskodu, c.skodu, c.subeId, c.zorunlu, *sqlite),
                  c.expected);
    }
}

TEST(ListFilterBranch, ChoicesAndTickedBranches) {
    EXPECT_EQ(BranchFilter::choicesSql(""),
              "SELECT SUBEKODU || ' ' || SUBEADI FROM SUBELER ORDER BY SUBEKODU");
    EXPECT_EQ(
        BranchFilter::choicesSql(",A,B',"),
        "SELECT SUBEKODU || ' ' || SUBEADI FROM SUBELER WHERE SUBEKODU IN ('A','B''') ORDER BY SUBEKODU");
    // Each ticked entry keeps only its text up to the first space. codes() trims each code and
    // drops empty ones.
    EXPECT_EQ(BranchFilter::fromTicked({"A Merkez", "B Şişli Şube", "C"}), ",A,B,C,");
    EXPECT_EQ(BranchFilter::fromTicked({}), "");
    EXPECT_EQ(BranchFilter::codes(",A,,B ,"), QStringList({"A", "B"}));
}

// A guest list of 5000 generated rows and a few named ones.
class ListFilterDb : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SchemaRepair repair(dm().DB());
        const TableDef tables[] = {
            {"MISAFIR",
             {Int("ID"), Txt("ADI", 40), Txt("MADI1", 40), Dt("TARIH"), Bit("AKTIF"), Flt("TUTAR"),
              Int("SUBEID"), Txt("KSKODU", 50)}},
            {"SUBELER", {Int("SUBEID"), Txt("SUBEKODU", 10), Txt("SUBEADI", 40)}},
        };
        for (const TableDef& t : tables)
            ASSERT_TRUE(repair.createTableIfMissing(t)) << repair.lastError().toStdString();
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO MISAFIR (ID, ADI, AKTIF, TUTAR, SUBEID) WITH RECURSIVE N(I) AS "
                          "(SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
                          "SELECT I, 'UYE' || I, I % 2, I, 1 + I % 2 FROM N"))
            << dm().DB().lastError().toStdString();
        const auto at = [](int month, int day, int hour, int minute = 0, int second = 0) {
            return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
        };
        const QVariant none;
        // The values are positional in the table's column order: ID, ADI, MADI1, TARIH, AKTIF,
        // TUTAR, SUBEID, KSKODU. The 14:00 and 23:59:59 times are chosen to fall inside the clock
        // tests' ranges.
        const QVariantList named[] = {
            {9001, "AHMET", "KAYA AHMET", at(5, 31, 14), 1, 12.5, 1, ",A,B,"},
            {9002, "ŞULE", none, at(6, 1, 0), 0, 0, 2, ",B,"},
            {9003, "şule", none, at(5, 1, 0), 0, 0, 2, ""},
            {9004, "SULTAN", none, at(4, 30, 23, 59, 59), 0, 0, 1, none},
            {9005, "O'BRIEN", none, none, 0, 0, 2, ",C,"},
        };
        for (const QVariantList& row : named)
            ASSERT_TRUE(dm().DB().run("INSERT INTO MISAFIR VALUES (?, ?, ?, ?, ?, ?, ?, ?)", row));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SUBELER VALUES (1, 'A', 'Merkez'), (2, 'B', 'Şişli')"));
    }

    QString grid(const FilterList& filter, bool guestNamesAnywhere = false) {
        return GridFilterTranslator::translate(filter, dm().DB().dialect(), guestNamesAnywhere);
    }

    // The ids the list shows after a refresh with these inputs.
    QList<int> shown(const ListRefresh::Inputs& inputs, bool subeZorunlu = false) {
        // Ordering by ID keeps the returned ids in a stable order for list comparisons.
        TDDSet list(dm().DB());
        list.eTableName = "MISAFIR";
        list.eOrder = "ID";
        list.eSubeZorunlu = subeZorunlu;
        EXPECT_TRUE(ListRefresh::apply(list, ListRefresh::build(inputs, list)))
            << list.lastError().toStdString();
        QList<int> ids;
        for (int row = 0; row < list.recordCount(); ++row)
            ids.append(list.value(row, list.fieldIndex("ID")).toInt());
        return ids;
    }
    QList<int> shownNamed(ListRefresh::Inputs inputs, bool subeZorunlu = false) {
        // A NOT LIKE on "uye" drops every generated row, leaving only the five named ones. An
        // existing filter is parenthesized so an OR inside it cannot escape the AND.
        const QString named = grid(all({text("ADI", "NOT LIKE", "uye")}));
        inputs.gridFilter = inputs.gridFilter.isEmpty() ? named : "(" + inputs.gridFilter + ") AND " + named;
        return shown(inputs, subeZorunlu);
    }
};

TEST_P(ListFilterDb, UnfilteredListIsLimitedAnyFilterShowsEveryMatch) {
    // Without a filter the read is capped at 1000 rows, and blank grid text counts as no filter.
    // maxRows 0 lifts the cap to all 5005.
    EXPECT_EQ(shown({}).size(), 1000);
    EXPECT_EQ(shown({.gridFilter = "  "}).size(), 1000);
    EXPECT_EQ(shown({.maxRows = 0}).size(), 5005);
    struct Case {
        const char* name;
        FilterList filter;
        int rows;
        bool guestNamesAnywhere = false;
    };
    // Worked counts: prefix "uye1" matches UYE1, 10-19, 100-199 and 1000-1999, which is
    // 1+10+100+1000 = 1111. AKTIF true is 2500 odd rows plus 9001, giving 2501. Branch Şişli is
    // 2500 odd rows plus 9002, 9003 and 9005, giving 2503. The float range is TUTAR 10 to 20 plus
    // 12.5, giving 12. The clock range takes 9001 and 9004, since 23:59:59 cuts to "23:59".
    const Case cases[] = {
        {"prefix", all({text("ADI", "=", "uye1")}), 1111},
        {"not equal", all({text("ADI", "<>", "ahmet")}), 5004},
        {"apostrophe", all({text("ADI", "=", "o'brien")}), 1},
        {"guest name anywhere", all({text("MADI1", "=", "ahmet")}), 1, true},
        {"guest name from the start", all({text("MADI1", "=", "ahmet")}), 0},
        {"boolean true", all({item("AKTIF", ColumnKind::Boolean, "=", {true})}), 2501},
        {"boolean false", all({item("AKTIF", ColumnKind::Boolean, "=", {false})}), 2504},
        {"boolean not true", all({item("AKTIF", ColumnKind::Boolean, "<>", {true})}), 2504},
        {"integer", all({id(41)}), 1},
        {"float", all({item("TUTAR", ColumnKind::Float, "=", {"12,5"})}), 1},
        {"float range", all({item("TUTAR", ColumnKind::Float, "BETWEEN", {10, 20})}), 12},
        {"clock time", all({clock({QTime(14, 0)})}), 1},
        {"clock range", all({clock({QTime(13, 0), QTime(23, 59)})}), 2},
        {"blank date", all({blank("TARIH", "=")}), 5001},
        {"date range",
         all({item("TARIH", ColumnKind::DateTime, "BETWEEN", {QDate(2024, 4, 30), QDate(2024, 5, 2)})}), 2},
        {"date range with a later hour on its last day",
         all({item("TARIH", ColumnKind::DateTime, "BETWEEN", {QDate(2024, 5, 1), QDate(2024, 5, 31)})}), 2},
        {"lookup", all({branchName("=", "şiş")}), 2503},
        {"or", any({text("ADI", "=", "ahmet"), text("ADI", "=", "sultan")}), 2},
        {"not", {.negated = true, .nodes = {text("ADI", "=", "uye")}}, 5},
        {"nested", all({item("AKTIF", ColumnKind::Boolean, "=", {false}), any({id(9002), id(9003), id(1)})}),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown({.gridFilter = grid(c.filter, c.guestNamesAnywhere)}).size(), c.rows);
    }
}

TEST_P(ListFilterDb, TextSearchIgnoresCaseWithTurkishLetters) {
    struct Case {
        const char* typed;
        const char* op;
        QList<int> ids;
    };
    // Folding makes "şule" and "ŞULE" match both ŞULE and şule. The prefix "Sul" also reaches
    // SULTAN.
    const Case cases[] = {
        {"ahmet", "=", {9001}},
        {"şule", "=", {9002, 9003}},
        {"ŞULE", "=", {9002, 9003}},
        {"Sul", "LIKE", {9002, 9003, 9004}},
        {"şule", "<>", {9001, 9004, 9005}},
        {"ahmet", "NOT LIKE", {9002, 9003, 9004, 9005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.op);
        EXPECT_EQ(shownNamed({.gridFilter = grid(all({text("ADI", c.op, QString::fromUtf8(c.typed))}))}),
                  c.ids);
    }
}

// May holds 9001 (31 May at 14:00) and 9003. 9002 falls on 1 June and is left out even when the OR
// filter names şule, showing that the grid filter is bound as a whole under the period. The tab
// then narrows to SUBEID 2, and blank grid text adds nothing.
TEST_P(ListFilterDb, PeriodTakesTheWholeLastDayAndBindsTheWholeGridFilter) {
    const ListRefresh::Inputs may = {.periodShown = true,
                                     .periodColumn = "TARIH",
                                     .firstDate = QDate(2024, 5, 1),
                                     .lastDate = QDate(2024, 5, 31)};
    EXPECT_EQ(shown(may), QList<int>({9001, 9003}));
    ListRefresh::Inputs hidden = may;
    hidden.periodShown = false;
    hidden.gridFilter = grid(all({text("ADI", "=", "ahmet")}));
    EXPECT_EQ(shown(hidden), QList<int>({9001}));
    ListRefresh::Inputs either = may;
    either.gridFilter = grid(any({text("ADI", "=", "şule"), text("ADI", "=", "ahmet")}));
    EXPECT_EQ(shown(either), QList<int>({9001, 9003}));
    either.tabCondition = TabStrip::condition("&1 2:: iki", "SUBEID", dm().DB().dialect());
    EXPECT_EQ(shown(either), QList<int>({9003}));
    either.gridFilter = " ";
    EXPECT_EQ(shown(either), QList<int>({9003}));
}

// The selector's own list replaces the user's list. Rows with an empty or null KSKODU always pass.
// With the selector hidden, no branch condition applies. With branches required, SUBEID is used
// instead, and an empty list shows all five rows.
TEST_P(ListFilterDb, BranchSelectorNarrowsByCodeListOrBranchId) {
    EXPECT_EQ(shownNamed({.branchSelectorShown = true, .userBranchList = ",A,"}),
              QList<int>({9001, 9003, 9004}));
    EXPECT_EQ(shownNamed({.branchSelectorShown = true, .branchSelectorList = ",C,", .userBranchList = ",A,"}),
              QList<int>({9003, 9004, 9005}));
    EXPECT_EQ(shownNamed({.branchSelectorShown = false, .userBranchList = ",A,"}).size(), 5);
    EXPECT_EQ(shownNamed({.branchSelectorShown = true, .branchSelectorList = ",B,"}, true),
              QList<int>({9002, 9003, 9005}));
    EXPECT_EQ(shownNamed({.branchSelectorShown = true}, true).size(), 5);
}

TEST_P(ListFilterDb, BranchChoicesOfferTheUsersBranchesTickingTheCurrentOnes) {
    const auto texts = [](const QVector<BranchChoices::Entry>& entries) {
        QStringList shown;
        for (const BranchChoices::Entry& e : entries)
            shown.append(e.text + (e.ticked ? " +" : ""));
        return shown;
    };
    struct Case {
        const char* name;
        const char* userList;
        const char* current;
        QStringList expected;
    };
    // Only branches in the user's list are offered, or all when it is empty. Unknown codes such as
    // X are skipped. A branch is ticked by its code in the current list, never by its name.
    const Case cases[] = {
        {"every branch, none ticked", "", "", {"A Merkez", "B Şişli"}},
        {"every branch, one ticked", "", ",B,", {"A Merkez", "B Şişli +"}},
        {"user's branches only", ",B,X,", ",A,B,", {"B Şişli +"}},
        {"code, not name, ticks", "", ",Merkez,", {"A Merkez", "B Şişli"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(BranchChoices::read(dm().DB(), c.userList, c.current)), c.expected);
    }
    const auto chosen = BranchChoices::read(dm().DB(), ",B,X,", "");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(BranchFilter::fromTicked({chosen[0].text}), ",B,");
}

TEST_P(ListFilterDb, ListReadsAgainOnlyWhenAConditionChanged) {
    TDDSet list(dm().DB());
    list.eTableName = "MISAFIR";
    int reads = 0;
    // Counts only resets that leave the list open, which is how a real read is told apart here.
    QObject::connect(&list, &TDDSet::dataReset, [&reads, &list] { reads += list.isOpen() ? 1 : 0; });
    const ListRefresh::Result unfiltered = ListRefresh::build({}, list);
    ASSERT_TRUE(ListRefresh::apply(list, unfiltered));
    EXPECT_EQ(list.eTop, "1000");
    EXPECT_EQ(list.recordCount(), 1000);
    // Applying the same result to an open list must not read again. A new condition or a closed
    // list does.
    ASSERT_TRUE(ListRefresh::apply(list, unfiltered));
    EXPECT_EQ(reads, 1);

    const ListRefresh::Result filtered =
        ListRefresh::build({.gridFilter = grid(all({text("ADI", "=", "uye1")}))}, list);
    EXPECT_EQ(filtered.top, "");
    ASSERT_TRUE(ListRefresh::apply(list, filtered));
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(list.recordCount(), 1111);
    list.close();
    ASSERT_TRUE(ListRefresh::apply(list, filtered));
    EXPECT_EQ(reads, 3);

    // A table that does not exist makes apply fail instead of showing an empty list.
    TDDSet missing(dm().DB());
    missing.eTableName = "YOKTABLO";
    EXPECT_FALSE(ListRefresh::apply(missing, ListRefresh::build({}, missing)));
}

TEST_P(ListFilterDb, AFailedReadRepairsTheTableOnceBeforeItFails) {
    TDDSet list(dm().DB());
    list.eTableName = "MISAFIR";
    list.declaredFields = {Int("ID"), Txt("NOTU", 40)};
    // NOTU is declared but absent from MISAFIR. The failed read repairs the table, adding the
    // column, and the read then succeeds with every row. A column that was never declared cannot
    // be repaired, so the read fails and leaves an error text.
    const ListRefresh::Result onNewColumn = ListRefresh::build({.gridFilter = "NOTU IS NULL"}, list);
    ASSERT_TRUE(ListRefresh::apply(list, onNewColumn)) << list.lastError().toStdString();
    EXPECT_TRUE(list.hasField("NOTU"));
    EXPECT_EQ(list.recordCount(), 5005);

    TDDSet undeclared(dm().DB());
    undeclared.eTableName = "MISAFIR";
    EXPECT_FALSE(
        ListRefresh::apply(undeclared, ListRefresh::build({.gridFilter = "EKSIK IS NULL"}, undeclared)));
    EXPECT_FALSE(undeclared.lastError().isEmpty());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(ListFilterDb);
