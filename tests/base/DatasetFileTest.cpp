/*
 * Checks that DatasetFile writes a detail dataset's rows to a JSON file and reads them back into
 * another master record as new rows, and that it refuses files it cannot read. The fixture builds
 * a master table BELGE with two records and a detail table BELGESATIR whose two rows both belong
 * to master 1. It links the detail TDDSet to the header through the BELGEID=ID filter and opens
 * both, so the detail shows the first master's rows. Each test then works with the path in file
 * under the test's home directory.
 */
#include "data/DatasetFile.h"

#include "data/SchemaRepair.h"
#include "data/TDDSet.h"
#include "data/TableDef.h"
#include "foundation/MiravaError.h"
#include "support/DbTest.h"

#include <QDateTime>
#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class DatasetFileTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip or fatal failure in DbTest::SetUp leaves nothing to build on, so the fixture
        // stops before it uses dm().
        if (IsSkipped() || HasFatalFailure())
            return;
        // The datasets are created only after the base setup has passed, since both take the
        // connection that dm().DB() gives.
        m_header = std::make_unique<TDDSet>(dm().DB());
        m_lines = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(applyTables({"SAYACLAR"}));
        SchemaRepair repair(dm().DB());
        for (const TableDef& t : {TableDef{"BELGE", {Int("ID"), Txt("BELGENO", 20)}},
                                  TableDef{"BELGESATIR",
                                           {Int("ID"), Int("BELGEID"), Txt("ADI", 40), Flt("TUTAR"),
                                            Dt("TARIH"), Bit("AKTIF"), Int("ADD_USERID")}}})
            ASSERT_TRUE(repair.createTableIfMissing(t)) << repair.lastError().toStdString();
        ASSERT_TRUE(dm().DB().run("INSERT INTO BELGE VALUES (1, 'A-1'), (2, 'A-2')"));
        // The first row carries a text with doubled quotes, a fractional amount, a date-time, a
        // set flag and ADD_USERID 99. The second row has NULLs and zeros, so the round trip covers
        // both filled and empty values.
        ASSERT_TRUE(dm().DB().run("INSERT INTO BELGESATIR VALUES (1, 1, 'Şampuan ''özel''', 12.5, "
                                  "'2024-03-05 10:30:00', 1, 99), (2, 1, NULL, 0, NULL, 0, 99)"));
        header().eTableName = "BELGE";
        header().eOrder = "ID";
        lines().eTableName = "BELGESATIR";
        lines().eOrder = "ID";
        // The filter ties each detail row's BELGEID to the master's ID, so while the master stands
        // on its first record the lines dataset shows the two rows of BELGE 1.
        lines().eMasterDetayFilter = "BELGEID=ID";
        lines().setMasterDataSet(&header());
        // The header opens first, so the detail dataset opened next has a current master record to
        // filter by.
        ASSERT_TRUE(header().open());
        ASSERT_TRUE(lines().open());
        file = home() + "/satirlar.json";
    }

    TDDSet& header() { return *m_header; }
    TDDSet& lines() { return *m_lines; }
    std::unique_ptr<TDDSet> m_header;
    std::unique_ptr<TDDSet> m_lines;
    QString file;
};

TEST_P(DatasetFileTest, LinesWrittenToAFileAreReadIntoAnotherDocumentAsNewLines) {
    ASSERT_EQ(lines().recordCount(), 2);
    QString error;
    ASSERT_TRUE(DatasetFile::save(lines(), file, &error)) << error.toStdString();

    // Moving the header to index 1 (ID 2) and reopening the detail shows the empty row set of
    // BELGE 2, which is where load inserts.
    header().moveTo(1);
    lines().CloseOpen();
    ASSERT_TRUE(lines().isEmpty());
    // load returns the number of rows it inserted, which is 2 here.
    EXPECT_EQ(DatasetFile::load(lines(), file), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BELGESATIR WHERE BELGEID = 2"), 2);
    // The copy gets a new ID above 2 and the new master's BELGEID. It keeps the text, amount, flag
    // and date-time, but comes back with ADD_USERID NULL rather than 99. The date literal is built
    // by the dialect, so the comparison is written in each engine's own form.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM BELGESATIR WHERE BELGEID = 2 AND ID > 2 AND ADI = 'Şampuan ''özel''' "
              "AND TUTAR = 12.5 AND AKTIF = 1 AND ADD_USERID IS NULL AND TARIH = " +
              dm().DB().dialect().dateTimeLiteral(QDateTime(QDate(2024, 3, 5), QTime(10, 30)))),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BELGESATIR WHERE BELGEID = 2 AND ADI IS NULL AND TARIH IS NULL"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BELGESATIR WHERE BELGEID = 1"), 2) << "the source stays as it was";
}

TEST_P(DatasetFileTest, AFileOfAnotherKindIsRefused) {
    // Neither plain text nor a JSON object of an unexpected shape is accepted. Each one is written
    // over file in turn and must make load throw.
    for (const QByteArray& content : {QByteArray("not json"), QByteArray("{\"rows\": [[1]]}")}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        EXPECT_THROW(DatasetFile::load(lines(), file), MiravaError);
    }
    // A missing file throws as well, and after all three refusals the table still holds only its
    // two original rows.
    EXPECT_THROW(DatasetFile::load(lines(), home() + "/yok.json"), MiravaError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BELGESATIR"), 2);
}

// Instantiates the TEST_P cases above with the macro's parameters.
MIRAVA_ON_BOTH_ENGINES(DatasetFileTest);

} // namespace
