/*
 * Checks that DbErrorInfo::classify reads each engine's error report into the same kind, column or
 * referencing table. The fixture creates UYE with a primary key and a NOT NULL name, plus two
 * tables that reference it. UYENOT holds a row referencing member 41, while BOSTABLO stays empty.
 */
#include "data/DbErrorInfo.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class DbErrorInfoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dm().DB().run("CREATE TABLE UYE (UYEID INTEGER PRIMARY KEY, ADI VARCHAR(20) NOT NULL)"));
        ASSERT_TRUE(dm().DB().run(
            "CREATE TABLE BOSTABLO (ID INTEGER PRIMARY KEY, UYEID INTEGER REFERENCES UYE (UYEID))"));
        ASSERT_TRUE(dm().DB().run(
            "CREATE TABLE UYENOT (ID INTEGER PRIMARY KEY, UYEID INTEGER REFERENCES UYE (UYEID))"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (41, 'A'), (42, 'B')"));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYENOT VALUES (1, 41)"));
    }
    // Runs sql expecting it to fail, captures the QSqlError and classifies it for table UYE with
    // the given key. A statement that unexpectedly succeeds records a test failure and classifies
    // an empty error.
    DbErrorInfo failing(const QString& sql, const QVariant& key) {
        QSqlError error;
        EXPECT_FALSE(dm().DB().run(sql, {}, nullptr, nullptr, &error)) << sql.toStdString();
        return DbErrorInfo::classify(error, dm().DB(), "UYE", key);
    }
};

TEST_P(DbErrorInfoTest, EachEnginesReportIsReadTheSameWay) {
    const DbErrorInfo duplicate = failing("INSERT INTO UYE VALUES (41, 'C')", 41);
    EXPECT_EQ(duplicate.kind, DbErrorInfo::Kind::DuplicateKey);
    EXPECT_EQ(duplicate.column, "UYEID");
    const DbErrorInfo empty = failing("INSERT INTO UYE (UYEID) VALUES (43)", 43);
    EXPECT_EQ(empty.kind, DbErrorInfo::Kind::NotNull);
    EXPECT_EQ(empty.column, "ADI");
    // Deleting 41 must name UYENOT, which holds a referencing row, and not BOSTABLO, which also
    // references UYE but is empty.
    const DbErrorInfo referenced = failing("DELETE FROM UYE WHERE UYEID = 41", 41);
    EXPECT_EQ(referenced.kind, DbErrorInfo::Kind::ForeignKey);
    EXPECT_EQ(referenced.referencingTable, "UYENOT")
        << "the table that still holds a row, not just any referencing table";
    // An unknown column matches none of the recognised kinds and falls to Other.
    EXPECT_EQ(failing("SELECT NOPE FROM UYE", 0).kind, DbErrorInfo::Kind::Other);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(DbErrorInfoTest);
