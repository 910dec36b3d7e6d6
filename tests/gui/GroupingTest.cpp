/*
 * Tests the grid features of the standard list screen: grouping into a tree, list and group
 * footers, the filter line, quick mode that hands rows to the view in chunks, and the in-memory
 * filter row of the record lines grid. A small payment screen, TFTestOdeme, shows the ODEME table
 * on both its main dataset and its record lines. It is registered with ScreenOpener so it is
 * opened by name like the other screens. SetUp seeds eight payments with awkward cents and one
 * NULL amount, and TearDown deletes the open instance so each test gets a new screen. Each feature
 * is switched on and off by a named QAction on the screen, then checked through the grid's models
 * and texts.
 */
#include "data/QueryResult.h"
#include "data/SchemaRepair.h"
#include "data/TableDef.h"
#include "foundation/RegionalFormats.h"
#include "screens/GridNavigator.h"
#include "screens/GroupingModel.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "screens/TFStdDev.h"
#include "support/DbTest.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

using namespace mirava;
using namespace mirava::test;

namespace {

// A payment list without a card, with record lines of the same table for the in-memory filter.
class TFTestOdeme : public TFStdDev {
public:
    // Both datasets read ODEME ordered by ODEMEID, so with the seeded ids 1 to 8, row i of either
    // list holds ODEMEID i + 1. m_lines is handed to setRecordLines as the lines dataset.
    explicit TFTestOdeme(TFSDM& dm) : TFStdDev(dm, "FTestOdeme", "Test Ödemeleri"), m_lines(dm.DB()) {
        tDBG().eTableName = "ODEME";
        tDBG().eOrder = "ODEMEID";
        m_lines.eTableName = "ODEME";
        m_lines.eOrder = "ODEMEID";
        setRecordLines(&m_lines);
        resize(900, 600);
    }
    TDDSet& lines() { return m_lines; }

private:
    // Record lines dataset; the test opens it itself through lines().
    TDDSet m_lines;
};

class GroupingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR", "USERD"}));
        // Built here from an inline definition: an integer key, a 30-character name, a
        // 10-character branch and a float amount.
        ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing(
            {"ODEME", {Int("ODEMEID"), Txt("ADI", 30), Txt("SUBE", 10), Flt("TUTAR")}}));
        // Amounts with cents that a careless sum or format would get wrong.
        ASSERT_TRUE(dm().DB().run(
            "INSERT INTO ODEME VALUES (1, 'AHMET', 'A', 10.10), (2, 'ŞULE', 'B', 20.20), (3, 'AHMET', 'B', "
            "30.30), (4, 'Şule', 'A', 0.01), (5, 'ZEKİ', 'A', 1234.56), (6, 'AHMET', 'A', 0.07), (7, 'ALİ', "
            "'B', NULL), (8, 'ŞULE', 'A', 99.99)"));
        // The factory lets ShowForm create the screen by its name.
        ScreenOpener::registerScreen("TFTestOdeme", [](TFSDM& d) { return new TFTestOdeme(d); });
    }
    void TearDown() override {
        // instance gives the open screen for the name, and deleting it closes the screen the test
        // opened.
        delete ScreenOpener::instance("TFTestOdeme");
        DbTest::TearDown();
    }
    TFTestOdeme* open() {
        // dynamic_cast yields null if ShowForm returns nothing or another type, and the tests
        // assert against that.
        return dynamic_cast<TFTestOdeme*>(ScreenOpener::ShowForm(dm(), "TFTestOdeme", 0, 0, false, {}));
    }
    static QAction* switchOf(TFStdDev* screen, const char* name) { return screen->findChild<QAction*>(name); }
    // Reads only the top level of the tree, which holds the group rows, from column 0.
    static QStringList topRows(const QTreeView* tree) {
        QStringList texts;
        for (int r = 0; r < tree->model()->rowCount(); ++r)
            texts.append(tree->model()->index(r, 0).data().toString());
        return texts;
    }
    static QStringList headers(const QAbstractItemView* view) {
        QStringList texts;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            texts.append(view->model()->headerData(c, Qt::Horizontal).toString());
        return texts;
    }
    // Sums come from SQL, so the expected footer values do not rest on the grid's own arithmetic.
    double sqlSum(const QString& sql) {
        QueryResult rows;
        EXPECT_TRUE(dm().DB().run(sql, {}, &rows));
        return rows.value(0, 0).toDouble();
    }
};

TEST_P(GroupingTest, GroupingShowsGroupRowsWithCountsAndUngroupingBringsTheColumnBack) {
    TFTestOdeme* screen = open();
    ASSERT_TRUE(screen);
    TDBGrid* grid = screen->DBG();
    // Turning grouping on only shows the group box; the tree appears once fields are grouped.
    switchOf(screen, "AGruplama")->setChecked(true);
    EXPECT_TRUE(grid->groupBoxVisible());
    EXPECT_EQ(grid->groupView(), nullptr);

    grid->setGroupedFields({"ADI"});
    QTreeView* tree = grid->groupView();
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->isHidden());
    // While grouped, the flat view is hidden and the grouped field drops out of the tree's
    // columns.
    EXPECT_TRUE(grid->view()->isHidden());
    // Turkish order; "ŞULE" and "Şule" are different values.
    EXPECT_EQ(topRows(tree), (QStringList{"ADI : AHMET (3)", "ADI : ALİ (1)", "ADI : ŞULE (2)",
                                          "ADI : Şule (1)", "ADI : ZEKİ (1)"}));
    EXPECT_EQ(headers(tree), (QStringList{"ODEMEID", "SUBE", "TUTAR"}));

    // A data row is chosen and opened like a row of the plain list.
    const QModelIndex ahmet = tree->model()->index(0, 0);
    // AHMET's rows are ids 1, 3 and 6 in ODEMEID order, so the third child is 6.
    const QModelIndex third = tree->model()->index(2, 0, ahmet);
    EXPECT_EQ(third.data().toString(), "6");
    tree->setCurrentIndex(third);
    EXPECT_EQ(screen->tDBG().value("ODEMEID").toInt(), 6);
    // Adding the group row to the selection contributes nothing. Only flat row 5 is reported:
    // ODEMEID 6, made current above.
    tree->selectionModel()->select(ahmet, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->selectedRows(), (QList<int>{5})) << "a group row is not a list row";
    int activated = -1;
    QObject::connect(grid, &TDBGrid::rowActivated, screen, [&activated](int row) { activated = row; });
    // Double-clicking a cell of AHMET's first child, id 1, emits rowActivated with flat row 0.
    Q_EMIT tree->doubleClicked(tree->model()->index(0, 1, ahmet));
    EXPECT_EQ(activated, 0);

    // Two levels: the branch, then the name inside it.
    grid->setGroupedFields({"SUBE", "ADI"});
    // Branch A holds ids 1, 4, 5, 6 and 8, and branch B holds ids 2, 3 and 7; inside B, AHMET (id
    // 3) sorts first.
    EXPECT_EQ(topRows(tree), (QStringList{"SUBE : A (5)", "SUBE : B (3)"}));
    const QModelIndex branchB = tree->model()->index(1, 0);
    EXPECT_EQ(tree->model()->index(0, 0, branchB).data().toString(), "ADI : AHMET (1)");
    EXPECT_EQ(headers(tree), (QStringList{"ODEMEID", "TUTAR"}));

    // Unchecking the switch drops all grouping and restores every column of the flat view.
    switchOf(screen, "AGruplama")->setChecked(false);
    EXPECT_TRUE(grid->groupedFields().isEmpty());
    EXPECT_EQ(grid->groupView(), nullptr);
    EXPECT_FALSE(grid->view()->isHidden());
    EXPECT_EQ(headers(grid->view()), (QStringList{"ODEMEID", "ADI", "SUBE", "TUTAR"}));
    for (int c = 0; c < 4; ++c)
        EXPECT_FALSE(grid->view()->isColumnHidden(c));
}

TEST_P(GroupingTest, FooterTotalsEveryRowEvenBeyondTheRowLimit) {
    ASSERT_TRUE(open());
    // The screen is opened and deleted once before MAXKAYIT is set to 3, and the limit takes
    // effect on the second open.
    delete ScreenOpener::instance("TFTestOdeme");
    ASSERT_TRUE(dm().DB().run("UPDATE FORMLAR SET MAXKAYIT = 3 WHERE FORMADI = 'FTESTODEME'"));
    TFTestOdeme* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tDBG().recordCount(), 3);

    // The list footer totals every row, so switching it on reads all 8 records past the limit of
    // 3.
    switchOf(screen, "AListeAltBilgi")->setChecked(true);
    EXPECT_EQ(screen->tDBG().recordCount(), 8);
    TDBGrid* grid = screen->DBG();
    const double sum = sqlSum("SELECT SUM(TUTAR) FROM ODEME");
    EXPECT_EQ(grid->footerText("TUTAR"), RegionalFormats::formatNumber(sum, 2));
    // 10.10 + 20.20 + 30.30 + 0.01 + 1234.56 + 0.07 + 99.99 = 1395.23. The NULL amount of id 7 is
    // left out, and the key column shows the row count instead of a sum.
    EXPECT_EQ(grid->footerText("TUTAR"), "1.395,23");
    EXPECT_EQ(grid->footerText("ODEMEID"), "Kayıt: 8");
    EXPECT_EQ(grid->footerText("ADI"), "");

    // Group footers carry each group's own sum.
    switchOf(screen, "AGrupAltBilgi")->setChecked(true);
    grid->setGroupedFields({"SUBE"});
    QAbstractItemModel* tree = grid->groupView()->model();
    const QModelIndex branchA = tree->index(0, 0);
    // With group footers on, each branch's last child row is its footer.
    const int last = tree->rowCount(branchA) - 1;
    const int tutar = 2; // ODEMEID, ADI, TUTAR once SUBE is grouped
    EXPECT_EQ(tree->index(last, 0, branchA).data().toString(), "Kayıt: 5");
    // Branch A's amounts are 10.10, 0.01, 1234.56, 0.07 and 99.99, giving 1344.73.
    EXPECT_EQ(tree->index(last, tutar, branchA).data().toString(),
              RegionalFormats::formatNumber(sqlSum("SELECT SUM(TUTAR) FROM ODEME WHERE SUBE = 'A'"), 2));
    grid->expandAllGroups();
    screen->show();
    QApplication::processEvents();
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/Grouping_footer.png"));

    // Without the footer the limit is back.
    switchOf(screen, "AListeAltBilgi")->setChecked(false);
    // With the footer off, the dataset is back to the 3-row limit.
    EXPECT_EQ(screen->tDBG().recordCount(), 3);
}

TEST_P(GroupingTest, FilterLineTellsTheFilterWhileFiltered) {
    TFTestOdeme* screen = open();
    ASSERT_TRUE(screen);
    screen->show();
    TDBGrid* grid = screen->DBG();
    // A filter on ADI matches by prefix, and the grid describes it in the filter line.
    grid->setFilterText("ADI", "ah");
    EXPECT_EQ(grid->filterDescription(), "ADI \"ah\" ile başlar");
    QWidget* box = grid->findChild<QWidget*>("filterBox");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isVisible());
    // Clearing the filters hides the line, while AEkFilitre keeps it shown without any filter.
    grid->clearFilters();
    EXPECT_FALSE(box->isVisible());
    switchOf(screen, "AEkFilitre")->setChecked(true);
    EXPECT_TRUE(box->isVisible());
}

TEST_P(GroupingTest, QuickModeHandsRowsOverInChunksAndTheCurrentRowAlways) {
    // Ids 9 to 260 add 252 rows, 260 in all, which is enough for three chunks of 100.
    for (int id = 9; id <= 260; ++id)
        ASSERT_TRUE(dm().DB().run("INSERT INTO ODEME VALUES (?, 'X', 'C', 1)", {id}));
    TFTestOdeme* screen = open();
    ASSERT_TRUE(screen);
    const QAbstractItemModel* model = screen->DBG()->view()->model();
    ASSERT_EQ(model->rowCount(), 260);
    // In quick mode the model exposes 100 rows, and fetchMore adds the next 100.
    switchOf(screen, "AHizliMod")->setChecked(true);
    EXPECT_EQ(model->rowCount(), 100);
    EXPECT_TRUE(model->canFetchMore({}));
    const_cast<QAbstractItemModel*>(model)->fetchMore({});
    EXPECT_EQ(model->rowCount(), 200);
    // Moving the dataset to its last row fetches everything, so the current index can reach row
    // 259.
    screen->tDBG().last();
    EXPECT_EQ(model->rowCount(), 260);
    EXPECT_EQ(screen->DBG()->view()->currentIndex().row(), 259);
    // Leaving quick mode keeps all rows exposed.
    switchOf(screen, "AHizliMod")->setChecked(false);
    EXPECT_EQ(model->rowCount(), 260);
}

TEST_P(GroupingTest, RecordLinesFilterRowFindsTurkishTextInMemory) {
    TFTestOdeme* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->lines().open());
    TDBGrid* lines = screen->RDBD();
    ASSERT_TRUE(lines->navigator());
    EXPECT_FALSE(lines->filterRowVisible());
    // The navigator's filter-row action shows the row; triggering the same action below hides it
    // again.
    lines->navigator()->filterRowAction()->trigger();
    EXPECT_TRUE(lines->filterRowVisible());
    const QString before = screen->lines().eFilterUser;
    // şule finds ŞULE, Şule and ŞULE (ids 2, 4 and 8) under Turkish case rules, without reading
    // the dataset again.
    lines->setFilterText("ADI", "şule");
    const QAbstractItemModel* shown = lines->view()->model();
    ASSERT_EQ(shown->rowCount(), 3);
    QStringList names;
    for (int r = 0; r < shown->rowCount(); ++r)
        names.append(shown->index(r, 1).data().toString());
    EXPECT_EQ(names, (QStringList{"ŞULE", "Şule", "ŞULE"}));
    EXPECT_EQ(screen->lines().eFilterUser, before) << "filtered in memory, not read again";
    EXPECT_EQ(screen->lines().recordCount(), 8);
    // Choosing a filtered line moves the lines dataset to it.
    lines->view()->setCurrentIndex(shown->index(1, 0));
    EXPECT_EQ(screen->lines().value("ODEMEID").toInt(), 4);
    // Row 7 here is a row of the lines dataset (id 8), because the filtered view holds only three
    // rows.
    lines->selectRow(7);
    EXPECT_EQ(lines->selectedRows(), (QList<int>{7}));

    lines->navigator()->filterRowAction()->trigger();
    // Hiding the filter row drops the filter, and the view shows all 8 lines again.
    EXPECT_EQ(shown->rowCount(), 8);
    lines->navigator()->autoWidthAction()->trigger();
    // Auto width sets column 0 to stretch.
    EXPECT_EQ(lines->view()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(GroupingTest);
