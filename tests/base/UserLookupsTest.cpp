/*
 * Checks the pick lists that UserLookups reads for the user screens (groups, branches, stores,
 * companies and languages) and the SQL filter that limits the group screen to one group. SetUp
 * seeds each table out of key order, so each expected list shows the order the lookups impose, not
 * insertion order. shown renders each choice as key=text, and groupsOpenedBy runs the filter in a
 * SELECT over USER and returns the matching codes.
 */
#include "users/UserLookups.h"

#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class UserLookupsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"USER", "SUBELER", "DEPO", "SUBEFIRMALAR", "LANGCODE"}));
        const QString user = dm().DB().dialect().quoteIdentifier("USER");
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO " + user +
                          " (KODU, ADI, YGRUBU) VALUES ('G3', 'Resepsiyon', 1), ('G1', 'Yönetim', 1), "
                          "('ALI', 'Ali', 0), ('O''NEIL', 'Tırnaklı', 1)"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO SUBELER (SUBEID, SUBEKODU, SUBEADI) VALUES (2, 'B', 'Şişli'), "
                                  "(1, 'A', 'Merkez'), (3, 'C', NULL)"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO DEPO (DEPOID) VALUES (20), (10)"));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO SUBEFIRMALAR (ID, ADI) VALUES (1, 'Zeta Spa'), (2, 'Alfa Spor')"));
    }
    static QStringList shown(const QVector<UserLookups::Choice>& choices) {
        QStringList texts;
        for (const UserLookups::Choice& c : choices)
            texts.append(c.key.toString() + "=" + c.text);
        return texts;
    }
    QStringList groupsOpenedBy(const QString& group) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run("SELECT KODU FROM " + dm().DB().dialect().quoteIdentifier("USER") +
                                      " WHERE " + UserLookups::groupFilter(group),
                                  {}, &rows));
        QStringList codes;
        for (int r = 0; r < rows.rowCount(); ++r)
            codes.append(rows.value(r, 0).toString());
        return codes;
    }
};

TEST_P(UserLookupsTest, ChoicesComeInTheirOrderWithTheirKeys) {
    const UserLookups lookups(dm());
    // Only YGRUBU 1 rows are groups, so ALI is left out; the rest come sorted by code.
    EXPECT_EQ(lookups.groups(), QStringList({"G1", "G3", "O'NEIL"}));
    // Branches are ordered by SUBEID, with code and name joined by a space; C's NULL name leaves
    // "C " with a trailing space.
    EXPECT_EQ(shown(lookups.branches()), QStringList({"1=A Merkez", "2=B Şişli", "3=C "}));
    EXPECT_EQ(shown(lookups.stores()), QStringList({"10=10", "20=20"}));
    // Companies come sorted by name, so ID 2's Alfa Spor precedes ID 1's Zeta Spa.
    EXPECT_EQ(shown(lookups.companies()), QStringList({"2=Alfa Spor", "1=Zeta Spa"}));
}

TEST_P(UserLookupsTest, LanguagesFallBackToTurkishAndEnglish) {
    // An empty LANGCODE table gives TR and EN. Once rows exist, only their codes are listed,
    // sorted, so EN no longer appears.
    EXPECT_EQ(UserLookups(dm()).languages(), QStringList({"TR", "EN"}));
    ASSERT_TRUE(dm().DBSetup().run("INSERT INTO LANGCODE (LANGCODE, LANGNAME) VALUES ('TR', 'Türkçe'), "
                                   "('DE', 'Deutsch')"));
    EXPECT_EQ(UserLookups(dm()).languages(), QStringList({"DE", "TR"}));
}

TEST_P(UserLookupsTest, TheGroupScreenOpensOnOneGroupOnly) {
    EXPECT_EQ(groupsOpenedBy("G3"), QStringList({"G3"}));
    EXPECT_EQ(groupsOpenedBy("O'NEIL"), QStringList({"O'NEIL"}));
    EXPECT_EQ(groupsOpenedBy("ALI"), QStringList());
    // ALI is not a group, and the quoted text matches no code literally, so both give no rows.
    EXPECT_EQ(groupsOpenedBy("x' OR '1'='1"), QStringList());
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(UserLookupsTest);
