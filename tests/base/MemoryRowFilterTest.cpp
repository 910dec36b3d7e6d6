/*
 * Checks filtering in memory and its wording. FilterRowText::parse turns what is typed in a
 * column's filter cell into a FilterItem. MemoryRowFilter::matches tests a value against one item,
 * or a whole FilterList against a row read by column name. FilterDescription::describe puts a
 * FilterList into words. Everything runs on plain values with no database, across each column
 * kind, clock columns, lists joined by and or or, nesting, negation and inactive lists.
 */
#include "data/lists/MemoryRowFilter.h"
#include "data/lists/FilterDescription.h"
#include "data/lists/FilterRowText.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// A text that does not parse is recorded as a failure and gives a default FilterItem, so the loop
// still runs.
FilterItem typed(ColumnKind kind, const char* text, const QString& column = "KOLON") {
    const auto item = FilterRowText::parse(column, kind, QString::fromUtf8(text));
    EXPECT_TRUE(item.has_value()) << text;
    return item.value_or(FilterItem{});
}

// Text cells match from the start: "ule" misses ŞULE but "%ule" finds it, and "_" stands for one
// letter. "<>ahmet" rejects only the whole value AHMET. A bare "=" matches null or blank, and a
// bare "<>" matches anything but null. Number ranges include both ends, a null number never
// matches, decimals take a comma, and a date alone matches any time of that day.
TEST(MemoryRowFilter, TypedCellsMatchValuesAsTheServerWould) {
    const struct {
        ColumnKind kind;
        const char* typed;
        QVariant value;
        bool match;
    } cases[] = {
        {ColumnKind::Text, "şule", "ŞULE KAYA", true},
        {ColumnKind::Text, "ŞULE", "şule", true},
        {ColumnKind::Text, "sule", "Şule", true},
        {ColumnKind::Text, "istanbul", "İSTANBUL", true},
        {ColumnKind::Text, "ıg", "IĞDIR", true},
        {ColumnKind::Text, "ule", "ŞULE", false},
        {ColumnKind::Text, "%ule", "ŞULE", true},
        {ColumnKind::Text, "a_met", "Ahmet", true},
        {ColumnKind::Text, "<>ahmet", "AHMET", false},
        {ColumnKind::Text, "<>ahmet", "AHMETCAN", true},
        {ColumnKind::Text, "=", QVariant(), true},
        {ColumnKind::Text, "=", "  ", true},
        {ColumnKind::Text, "<>", "x", true},
        {ColumnKind::Text, "<>", QVariant(), false},
        {ColumnKind::Integer, ">=5", 5, true},
        {ColumnKind::Integer, ">=5", 4, false},
        {ColumnKind::Integer, "1..9", 9, true},
        {ColumnKind::Integer, "1..9", 10, false},
        {ColumnKind::Integer, "7", QVariant(), false},
        {ColumnKind::Float, "12,5", 12.5, true},
        {ColumnKind::Float, "<12,5", 12.49, true},
        {ColumnKind::DateTime, "16.12.2026", QDateTime(QDate(2026, 12, 16), QTime(14, 30)), true},
        {ColumnKind::DateTime, "01.12.2026..15.12.2026", QDateTime(QDate(2026, 12, 16), QTime(0, 0)), false},
        {ColumnKind::Boolean, "Evet", 1, true},
        {ColumnKind::Boolean, "Evet", 0, false},
        {ColumnKind::Boolean, "Hayır", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on " + c.value.toString().toStdString());
        EXPECT_EQ(MemoryRowFilter::matches(typed(c.kind, c.typed), c.value), c.match);
    }
}

// The format "HH:MM" makes the column a clock: 14:30 matches 14:30:40, so seconds are ignored, and
// 09:00..15:00 includes 15:00 but not 15:01.
TEST(MemoryRowFilter, AClockColumnComparesTheTimeOfDayWhateverTheDate) {
    const struct {
        const char* typed;
        QTime time;
        bool match;
    } cases[] = {
        {"14:30", QTime(14, 30, 40), true},   {"14:30", QTime(14, 31), false},
        {">=9:00", QTime(9, 0), true},        {">=9:00", QTime(8, 59), false},
        {"09:00..15:00", QTime(15, 0), true}, {"09:00..15:00", QTime(15, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + c.time.toString().toStdString());
        const auto item = FilterRowText::parse("SAAT", ColumnKind::DateTime, c.typed, "HH:MM");
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(MemoryRowFilter::matches(*item, QDateTime(QDate(2026, 12, 16), c.time)), c.match);
    }
}

// The row holds Şule and 30. "şu" on ADI matches and ">40" on YAS does not, so the and-list fails
// and the or-list passes. Nesting that or-list beside YAS 30 passes, negation flips it, and an
// inactive list matches whatever its nodes say.
TEST(MemoryRowFilter, ListsJoinNestAndNegate) {
    const QHash<QString, QVariant> row{{"ADI", "Şule"}, {"YAS", 30}};
    const auto valueOf = [&row](const QString& column) { return row.value(column); };
    FilterList both;
    both.nodes = {typed(ColumnKind::Text, "şu", "ADI"), typed(ColumnKind::Integer, ">40", "YAS")};
    EXPECT_FALSE(MemoryRowFilter::matches(both, valueOf));
    FilterList either = both;
    either.orJoin = true;
    EXPECT_TRUE(MemoryRowFilter::matches(either, valueOf));
    FilterList nested;
    nested.nodes = {typed(ColumnKind::Integer, "30", "YAS"), FilterNode(either)};
    EXPECT_TRUE(MemoryRowFilter::matches(nested, valueOf));
    nested.negated = true;
    EXPECT_FALSE(MemoryRowFilter::matches(nested, valueOf));
    nested.active = false;
    EXPECT_TRUE(MemoryRowFilter::matches(nested, valueOf));
}

// An empty list gives no words. Captions come from captionOf, so only ADI is renamed. "1" on a
// Boolean reads as Evet and 12,5 is shown with two decimals. Nested lists go in parentheses and a
// negated list is wrapped in Değil.
TEST(FilterDescription, TellsTheFilterInWords) {
    const auto captionOf = [](const QString& column) { return column == "ADI" ? QString("Adı") : column; };
    FilterList list;
    EXPECT_EQ(FilterDescription::describe(list, captionOf), "");
    list.nodes = {typed(ColumnKind::Text, "ahm", "ADI"), typed(ColumnKind::Integer, ">=5", "YAS"),
                  typed(ColumnKind::DateTime, "01.12.2026..31.12.2026", "TARIH"),
                  typed(ColumnKind::Text, "<>", "NOTU"), typed(ColumnKind::Boolean, "1", "AKTIF")};
    EXPECT_EQ(FilterDescription::describe(list, captionOf),
              "Adı \"ahm\" ile başlar ve YAS >= 5 ve TARIH 01.12.2026 ile 31.12.2026 arasında ve NOTU boş "
              "değil ve AKTIF = Evet");
    FilterList either;
    either.orJoin = true;
    either.nodes = {typed(ColumnKind::Text, "=", "ADI"), typed(ColumnKind::Float, "12,5", "TUTAR")};
    list.nodes = {typed(ColumnKind::Integer, "3", "YAS"), FilterNode(either)};
    list.negated = true;
    EXPECT_EQ(FilterDescription::describe(list, captionOf),
              "Değil (YAS = 3 ve (Adı boş veya TUTAR = 12,50))");
}

} // namespace
