/*
 * Checks MemberSearch over ten UYEKART rows in two ways that must agree: find() returning matches,
 * and condition() used as the user filter of a TDDSet list over the same table. The cases cover
 * Turkish letters in either case or typed without their marks, and text spread over several
 * columns or words. They also cover wildcard and quote characters taken as plain text, blank
 * input, the order and limit of results, and a failed read.
 */
#include "members/MemberSearch.h"
#include "data/TDDSet.h"
#include "support/DbTest.h"

#include <algorithm>

using namespace mirava;
using namespace mirava::test;

namespace {

// A few members whose names, identity and card numbers hold Turkish letters in both cases, LIKE's
// wildcards, the escape character and an apostrophe.
class MemberSearchTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART"}));
        // none is a null QVariant, so member 10 has every searched column NULL and must neither
        // match nor break the search.
        const QVariant none;
        const QVariantList members[] = {
            {1, "Şule", "Yılmaz", "10000000146", "ş1:", "A"},
            {2, "ŞULE", "DEMİR", "20000000292", "ş2:", "P"},
            {3, "Ali", "Işık", "30000000338", "100003", "A"},
            {4, "İrem", "Kaya", "40000000484", "100004", "A"},
            {5, "Ayşe", "Kaya", "50000000530", "100005", "P"},
            {6, "Ömer", "O'Brien", none, "AB_12", "A"},
            {7, "Gül", "Çelik", "12%34", "AB%12", "A"},
            {8, "Oğuz", "Güneş", none, "AB!12", "A"},
            {9, "Uğur", "Öztürk", none, "ABX12", "A"},
            {10, none, none, none, none, none},
        };
        for (const QVariantList& member : members)
            ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI, TCKIMLIKNO, KARTNO, AKTIF) "
                                      "VALUES (?, ?, ?, ?, ?, ?)",
                                      member))
                << dm().DB().lastError().toStdString();
    }

    QList<int> found(const QString& text) {
        MemberSearch search(dm().DB());
        // A limit of 0 returns every match, as the second test shows with four.
        const auto members = search.find(text, 0);
        EXPECT_TRUE(members.has_value()) << search.lastError().toStdString();
        QList<int> ids;
        // value_or keeps a failed find, already reported above, from throwing; it then yields no
        // ids.
        for (const MemberMatch& member : members.value_or(QVector<MemberMatch>()))
            ids.append(member.id);
        // find returns members in name order, so the ids are sorted to compare with the ascending
        // lists of the cases; listed needs no sort because its dataset is ordered by UYEID.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // What a list dataset over the member table shows with the search as its user filter.
    QList<int> listed(const QString& text) {
        TDDSet list(dm().DB());
        list.eTableName = "UYEKART";
        list.eOrder = "UYEID";
        list.eFilterUser = MemberSearch::condition(text, dm().DB().dialect());
        EXPECT_TRUE(list.open()) << list.lastError().toStdString();
        QList<int> ids;
        for (int row = 0; row < list.recordCount(); ++row)
            ids.append(list.value(row, list.fieldIndex("UYEID")).toInt());
        return ids;
    }
};

// For example "Sule" finds both Şule rows, "yse ka" spans Ayşe and Kaya, and "0000005" is part of
// member 5's identity number. "%" finds only member 7, whose identity and card numbers hold a real
// %, so % is no wildcard. Empty or blank text finds nothing.
TEST_P(MemberSearchTest, FindsByEveryColumnFoldingTurkishLettersAndTakingWildcardsLiterally) {
    const struct {
        const char* typed;
        QList<int> ids;
    } cases[] = {
        {"şule", {1, 2}}, {"ŞULE", {1, 2}}, {"Sule", {1, 2}},   {"demir", {2}},
        {"ISIK", {3}},    {"ışık", {3}},    {"irem", {4}},      {"IREM", {4}},
        {"İrem", {4}},    {"kaya", {4, 5}}, {"ayşe kaya", {5}}, {"  AYSE   KAYA ", {5}},
        {"yse ka", {5}},  {"0000005", {5}}, {"00000003", {3}},  {"ş1:", {1}},
        {"S2", {2}},      {"100004", {4}},  {"AB_1", {6}},      {"ab%1", {7}},
        {"%", {7}},       {"_", {6}},       {"AB!1", {8}},      {"!", {8}},
        {"2%3", {7}},     {"o'bri", {6}},   {"'", {6}},         {"zzz", {}},
        {"", {}},         {"   ", {}},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(found(typed), c.ids);
        EXPECT_EQ(listed(typed), c.ids);
    }
}

// Four more members hold "can" as first name or surname; the order 14, 12, 13, 11 puts Berk Can
// first, then the two Can Ak rows, then Can Bal, so the first name is compared before the surname.
TEST_P(MemberSearchTest, ReturnsTheDesksColumnsInNameOrderUpToTheLimit) {
    const QVariantList more[] = {{11, "Can", "Bal", "B1"},
                                 {12, "Can", "Ak", "B2"},
                                 {13, "Can", "Ak", "B3"},
                                 {14, "Berk", "Can", "B4"}};
    for (const QVariantList& member : more)
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO UYEKART (UYEID, ADI, SOYADI, KARTNO, AKTIF) VALUES (?, ?, ?, ?, 'P')", member));
    MemberSearch search(dm().DB());
    const auto all = search.find("can", 0);
    ASSERT_TRUE(all.has_value()) << search.lastError().toStdString();
    QList<int> ids;
    for (const MemberMatch& member : *all)
        ids.append(member.id);
    EXPECT_EQ(ids, QList<int>({14, 12, 13, 11}));
    const MemberMatch& first = all->first();
    EXPECT_EQ(first.firstName, "Berk");
    EXPECT_EQ(first.surname, "Can");
    EXPECT_EQ(first.cardNumber, "B4");
    EXPECT_EQ(first.status, "P");

    // With a limit of 2 only the first two of that order come back, 14 and 12.
    const auto two = search.find("can", 2);
    ASSERT_TRUE(two.has_value());
    ASSERT_EQ(two->size(), 2);
    EXPECT_EQ(two->at(1).id, 12);
}

TEST_P(MemberSearchTest, AFailedReadIsReportedNotAnEmptyResult) {
    // Dropping the table makes the read fail; find must then give no value and set lastError
    // rather than return an empty list.
    ASSERT_TRUE(dm().DB().run("DROP TABLE UYEKART"));
    MemberSearch search(dm().DB());
    EXPECT_FALSE(search.find("kaya", 0).has_value());
    EXPECT_FALSE(search.lastError().isEmpty());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(MemberSearchTest);
