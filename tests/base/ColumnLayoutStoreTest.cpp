/*
 * Tests the per-form store of grid column layouts, which are files under the home folder's Tnm
 * directory, once on each database engine. The fixture creates CONFIG, where the sharing setting
 * is written, and sets a current user. The store computes its path at each call from the current
 * user and that setting. Because of this, one const store follows user and setting changes made
 * between calls.
 */
#include "screens/ColumnLayoutStore.h"

#include "support/DbTest.h"

#include <QDir>
#include <QFile>

using namespace mirava;
using namespace mirava::test;

namespace {

class ColumnLayoutStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sharing setting is written through params later in the test, so CONFIG must exist
        // first.
        ASSERT_TRUE(applyTables({"CONFIG"}));
        dm().ctx().User = "ALI";
    }
    // Builds the expected absolute path under the home's Tnm folder for comparison with the
    // store's cleaned path.
    QString tnm(const QString& relative) { return QDir(home()).filePath("Tnm/" + relative); }
};

TEST_P(ColumnLayoutStoreTest, KeepsEachViewPerUserUnlessTheSettingSharesThem) {
    // The six numbers after a column name match the file's comma fields. For example, the line
    // "TUTAR=0,90,1,-1,0,-1" reads back as {"TUTAR", 0, 90, true, -1, false, -1}, with 1 and 0
    // becoming true and false.
    const GridLayout list{{{"ADI", 1, 140, true, 0, true, -1}, {"UYEID", 0, 60, false, -1, false, -1}}};
    const GridLayout lines{{{"MIKTAR", 0, 80, true, -1, false, 0}}};
    const ColumnLayoutStore store(dm(), "FUyeKart");
    // While the per-user setting is on, the file is named after the form plus "2.tnm" and sits in
    // the user's subfolder.
    EXPECT_EQ(QDir::cleanPath(store.filePath()), tnm("ALI/FUyeKart2.tnm"));
    ASSERT_TRUE(store.write({{"DBG", list}, {"RDBD", lines}}));
    EXPECT_EQ(store.read("DBG"), list);
    EXPECT_EQ(store.read("RDBD"), lines);
    // A section that was never written reads back as empty.
    EXPECT_FALSE(store.read("DBD"));

    // Switching the user moves the path, so the other user sees no file, and that user's write
    // leaves the first user's layout intact.
    dm().ctx().User = "VELI";
    EXPECT_FALSE(store.exists());
    ASSERT_TRUE(store.write({{"DBG", lines}}));
    dm().ctx().User = "ALI";
    EXPECT_EQ(store.read("DBG"), list);

    // Setting "0" drops the user subfolder. The earlier file lives in the user's folder, so the
    // shared path holds nothing yet.
    ASSERT_TRUE(dm().params().WriteParam("Formlar", "Kolon Dizaynlari Kullaniciya Gore Degissin", "0"));
    EXPECT_EQ(QDir::cleanPath(store.filePath()), tnm("FUyeKart2.tnm"));
    EXPECT_FALSE(store.exists());

    ASSERT_TRUE(dm().params().WriteParam("Formlar", "Kolon Dizaynlari Kullaniciya Gore Degissin", "1"));
    EXPECT_TRUE(store.remove());
    EXPECT_FALSE(QFile::exists(tnm("ALI/FUyeKart2.tnm")));
    // Removing again with no file still reports success.
    EXPECT_TRUE(store.remove()) << "nothing to delete is no failure";
}

TEST_P(ColumnLayoutStoreTest, ABrokenViewIsIgnoredAndAUserCodeNeverLeavesTheFolder) {
    const ColumnLayoutStore store(dm(), "FUyeKart");
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Width "abc" is not a number, so the whole DBG section is rejected, while the well-formed DBD
    // section still reads.
    file.write("[DBG]\r\nADI=0,120,1,-1,0,-1\r\nSOYADI=1,abc,1,-1,0,-1\r\n[DBD]\r\nTUTAR=0,90,1,-1,0,-1\r\n");
    file.close();
    EXPECT_FALSE(store.read("DBG"));
    EXPECT_EQ(store.read("DBD"), (GridLayout{{{"TUTAR", 0, 90, true, -1, false, -1}}}));

    // A user code with parent-directory steps must not lift the path out of Tnm. Only the folder
    // part is affected, and the file name stays the same.
    dm().ctx().User = "../../etc";
    const QString path = QDir::cleanPath(store.filePath());
    EXPECT_TRUE(path.startsWith(QDir::cleanPath(tnm("")) + "/")) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), "FUyeKart2.tnm");
}

// Runs each TEST_P in this file once for each engine that engine() can report.
MIRAVA_ON_BOTH_ENGINES(ColumnLayoutStoreTest);

} // namespace
