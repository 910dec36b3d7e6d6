/*
 * Tests RowGrouping, which splits row indexes into nested groups by column values, and
 * ListAggregates, which counts rows and sums amount columns. Both read cells through a callback
 * taking a row and a column, here valueAt over the fixed kRows table, so neither needs a real data
 * set.
 */
#include "data/lists/RowGrouping.h"
#include "data/lists/ListAggregates.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// A small list: name, branch, amount.
const QVector<QVariantList> kRows{
    {"Şule", "B", 10.25}, {"ahmet", "A", 5.0}, {"Ahmet", "A", QVariant()},
    {"Zeki", "B", 1.5},   {"Ahmet", "B", 2.0}, {QVariant(), "A", 3.0},
};

QVariant valueAt(int row, int column) {
    return kRows[row][column];
}

// Renders each group as its value, a colon and its row indexes, so a null value shows as nothing
// before the colon, as in :5.
QStringList shape(const QVector<RowGroup>& groups) {
    QStringList out;
    for (const RowGroup& g : groups) {
        QStringList rows;
        for (int r : g.rows)
            rows.append(QString::number(r));
        out.append(g.value.toString() + ":" + rows.join(","));
    }
    return out;
}

TEST(RowGrouping, GroupsAreOrderedByValueAndKeepTheListOrderInside) {
    const auto groups = RowGrouping::build(kRows.size(), {0}, valueAt);
    // Empty first, then Turkish alphabetical order; "Ahmet" and "ahmet" stay two groups side by side.
    EXPECT_EQ(shape(groups), (QStringList{":5", "Ahmet:2,4", "ahmet:1", "Şule:0", "Zeki:3"}));
}

TEST(RowGrouping, EachLevelSplitsTheGroupAboveIt) {
    // The first key column is the branch and the second the name. The top level splits by branch,
    // and each branch's children split its rows by name, with the same ordering rules applied
    // inside the branch. Groups on the last level have no children.
    const auto groups = RowGrouping::build(kRows.size(), {1, 0}, valueAt);
    ASSERT_EQ(shape(groups), (QStringList{"A:1,2,5", "B:0,3,4"}));
    EXPECT_EQ(shape(groups[0].children), (QStringList{":5", "Ahmet:2", "ahmet:1"}));
    EXPECT_EQ(shape(groups[1].children), (QStringList{"Ahmet:4", "Şule:0", "Zeki:3"}));
    EXPECT_TRUE(groups[1].children[0].children.isEmpty());
    EXPECT_EQ(RowGrouping::caption("ADI", "AHMET", 3), "ADI : AHMET (3)");
}

TEST(RowGrouping, ValuesCompareByTheirKind) {
    const struct {
        QVariant a, b;
        int order;
    } cases[] = {
        {9, 10, -1},
        {qlonglong(10), 9.5, 1},
        {QDateTime(QDate(2026, 1, 2), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(23, 0)), 1},
        {"çiçek", "dalya", -1},
        {"ılık", "ışık", -1},
        {"Ilık", "İlik", -1},
        {QVariant(), "", 0},
        {QVariant(), 0, -1},
        {"x", "x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toString().toStdString() + " / " + c.b.toString().toStdString());
        EXPECT_EQ(RowGrouping::compare(c.a, c.b), c.order);
        EXPECT_EQ(RowGrouping::compare(c.b, c.a), -c.order);
    }
}

TEST(ListAggregates, SumsAmountColumnsOverTheRowsAsked) {
    QVector<ColumnInfo> columns;
    for (const auto& [name, kind] : {std::pair{"UYEID", ColumnKind::Integer},
                                     {"ADI", ColumnKind::Text},
                                     {"TUTAR", ColumnKind::Float},
                                     {"AKTIF", ColumnKind::SmallInt},
                                     {"KUR", ColumnKind::Bcd}}) {
        ColumnInfo column;
        column.name = name;
        column.kind = kind;
        columns.append(column);
    }
    // Only the Float and Bcd columns, at indexes 2 and 4, are summed; the Integer and SmallInt
    // columns are not.
    EXPECT_EQ(ListAggregates::summedColumns(columns), (QVector<int>{2, 4}));

    const auto all = ListAggregates::compute(kRows.size(), {2}, valueAt);
    // The count covers all six rows, while the sum skips row 2's null: 10.25 + 5.0 + 1.5 + 2.0 +
    // 3.0 = 21.75.
    EXPECT_EQ(all.count, 6);
    EXPECT_DOUBLE_EQ(all.sums.value(2), 21.75);
    // The overload that takes a row list counts and sums only rows 2 and 4, giving a count of 2
    // and a sum of 2.0, since row 2 adds nothing.
    const auto some = ListAggregates::compute(QVector<int>{2, 4}, {2}, valueAt);
    EXPECT_EQ(some.count, 2);
    EXPECT_DOUBLE_EQ(some.sums.value(2), 2.0);
    EXPECT_EQ(ListAggregates::countText(12), "Kayıt: 12");
}

TEST(ListAggregates, ManyCentsAddUpToTheExactTotal) {
    const auto cents = ListAggregates::compute(100000, {0}, [](int, int) { return QVariant(0.01); });
    // A hundred thousand additions of 0.01 must print as 1000.00 at two decimals.
    EXPECT_EQ(QString::number(cents.sums.value(0), 'f', 2), "1000.00");
}

} // namespace
