/*
 * Tests TFSimple, the base for simple dialogs, through CashDeskDialog. That dialog places editors
 * in the content area, one of them inside a nested group widget, along with an editable grid over
 * the KASA dataset. The tests check the title panel and the two buttons, and Enter navigation.
 * They also check how the Yetkilendirme parameter, the session user, group, authority level and
 * the USERD add flag decide whether Kaydet, every editor and grid editing are enabled. When rights
 * are checked, the editors follow the Kaydet button's enabled state. Without rights checking they
 * are left as the dialog set them.
 */
#include "screens/TFSimple.h"
#include "data/SchemaRepair.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "screens/TDBGrid.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace mirava;
using namespace mirava::test;

namespace {

// A cash-desk definition dialog: a few editors, one of them inside a group, and a grid of the desks.
class CashDeskDialog {
public:
    // All widgets are parented under the content area, where the dialog finds them. The spin box
    // sits one level deeper, inside a group, to show that nested editors are reached too.
    CashDeskDialog(TFSDM& dm, TDDSet& desks) : dialog(dm, "Kasa Tanımı") {
        auto* layout = new QVBoxLayout(dialog.contentArea());
        auto* form = new QFormLayout;
        code = new QLineEdit(dialog.contentArea());
        name = new QLineEdit(dialog.contentArea());
        kind = new QComboBox(dialog.contentArea());
        kind->setEditable(true);
        active = new QCheckBox("Aktif", dialog.contentArea());
        form->addRow("Kodu", code);
        form->addRow("Adı", name);
        form->addRow("Türü", kind);
        form->addRow(active);
        layout->addLayout(form);
        auto* group = new QWidget(dialog.contentArea());
        auto* groupLayout = new QVBoxLayout(group);
        limit = new QSpinBox(group);
        groupLayout->addWidget(limit);
        layout->addWidget(group);
        grid = new TDBGrid(dialog.contentArea());
        grid->setDataset(&desks);
        // The grid starts editable, so the tests can see the dialog switch its editing off.
        grid->setEditable(true);
        layout->addWidget(grid);
    }
    // The editors whose enabled state the rights rules switch. The grid is left out because its
    // view stays enabled and only its edit triggers change.
    QList<QWidget*> editors() const { return {code, name, kind, active, limit}; }
    // A grid counts as editable while any edit trigger is set.
    bool gridEditable() const { return grid->view()->editTriggers() != QAbstractItemView::NoEditTriggers; }

    TFSimple dialog;
    QLineEdit* code;
    QLineEdit* name;
    QComboBox* kind;
    QCheckBox* active;
    QSpinBox* limit;
    TDBGrid* grid;
};

class TFSimpleTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dataset is created on the test connection; the KASA table gets two rows and is
        // opened so the grid has rows to show.
        m_desks = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(applyTables({"USERD"}));
        ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing({"KASA", {Int("KASAID"), Txt("ADI", 30)}}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO KASA VALUES (1, 'MERKEZ'), (2, 'SPA')"));
        desks().eTableName = "KASA";
        ASSERT_TRUE(desks().open());
    }
    void pressEnter(QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key press is delivered straight to the target, just as a press while that widget has
        // focus would be.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, modifiers);
        QApplication::sendEvent(target, &press);
    }
    TDDSet& desks() { return *m_desks; }
    std::unique_ptr<TDDSet> m_desks;
};

TEST_P(TFSimpleTest, TheTitlePanelRepeatsTheCaptionAndTheButtonsEndTheDialog) {
    CashDeskDialog d(dm(), desks());
    // The title panel follows later changes to the window title as well.
    EXPECT_EQ(d.dialog.titleText(), "Kasa Tanımı");
    d.dialog.setWindowTitle("Kasa Tanımı - MERKEZ");
    EXPECT_EQ(d.dialog.titleText(), "Kasa Tanımı - MERKEZ");
    EXPECT_EQ(d.dialog.BtnKaydet()->text(), "&Kaydet");
    EXPECT_EQ(d.dialog.BtnVazgec()->text(), "&Vazgeç");
    d.dialog.show();
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(d.dialog.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/TFSimple.png"));
    // Kaydet accepts and hides the dialog; Vazgeç rejects it.
    d.dialog.BtnKaydet()->click();
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(d.dialog.isVisible());
    d.dialog.show();
    d.dialog.BtnVazgec()->click();
    EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
}

TEST_P(TFSimpleTest, EnterMovesToTheNextControlExceptInAGrid) {
    CashDeskDialog d(dm(), desks());
    d.dialog.show();
    // The dialog must be the active window, or focus moves are not recorded.
    QApplication::setActiveWindow(&d.dialog);
    d.code->setFocus();
    // Enter moves forward without saving, and Shift+Enter moves back. Inside the grid, Enter
    // leaves focus where it is.
    pressEnter(d.code);
    EXPECT_EQ(d.dialog.focusWidget(), d.name);
    EXPECT_TRUE(d.dialog.isVisible()) << "Enter never saves by itself";
    pressEnter(d.name, Qt::ShiftModifier);
    EXPECT_EQ(d.dialog.focusWidget(), d.code);
    d.grid->view()->setFocus();
    pressEnter(d.grid->view());
    EXPECT_EQ(d.dialog.focusWidget(), d.grid->view());
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST_P(TFSimpleTest, TheGroupsAddRightSwitchesSavingAndEveryEditor) {
    // RESEPSIYON's row has the add flag off and MUHASEBE's has it on; KASIYER has no row.
    ASSERT_TRUE(dm().DB().run("INSERT INTO USERD (KODU, FORM, EKLE) VALUES ('RESEPSIYON', 'Kasa Tanımı', ?), "
                              "('MUHASEBE', 'Kasa Tanımı', ?)",
                              {false, true}));
    struct Case {
        QString rightsOn;
        QString user;
        QString group;
        int level;
        bool usable;
    };
    const Case cases[] = {
        {"0", "AYSE", "RESEPSIYON", 7, true},  // rights are not checked in simple dialogs
        {"1", "", "RESEPSIYON", 0, true},      // nobody logged in yet
        {"1", "AYSE", "RESEPSIYON", 7, false}, // the row's add flag is off, whatever the level
        {"1", "AYSE", "MUHASEBE", 0, true},    // the row's add flag is on
        {"1", "AYSE", "KASIYER", 0, false},    // no row: the level decides
        {"1", "AYSE", "KASIYER", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rightsOn.toStdString() + " " + c.group.toStdString() + " " + std::to_string(c.level));
        // The section is written exactly as stored. A value of 0 turns rights checking off.
        ASSERT_TRUE(WriteParam("Sipmle Formlar", "Yetkilendirme", c.rightsOn));
        dm().ctx().User = c.user;
        dm().ctx().UserG = c.group;
        dm().ctx().authorityLevel = c.level;
        // A fresh dialog per case, created after the parameter and context are set, so each case
        // is judged on its own values.
        CashDeskDialog d(dm(), desks());
        d.dialog.show();
        EXPECT_EQ(d.dialog.BtnKaydet()->isEnabled(), c.usable);
        for (QWidget* editor : d.editors())
            EXPECT_EQ(editor->isEnabled(), c.usable) << editor->metaObject()->className();
        EXPECT_EQ(d.gridEditable(), c.usable);
        // Whatever the case, the grid view and Vazgeç stay enabled.
        EXPECT_TRUE(d.grid->view()->isEnabled()) << "a grid without editing still shows its rows";
        EXPECT_TRUE(d.dialog.BtnVazgec()->isEnabled());
    }
}

TEST_P(TFSimpleTest, EditorsFollowSavingWhenTheDialogChangesIt) {
    ASSERT_TRUE(WriteParam("Sipmle Formlar", "Yetkilendirme", "1"));
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "KASIYER";
    dm().ctx().authorityLevel = 0;
    CashDeskDialog d(dm(), desks());
    d.dialog.show();
    // KASIYER at level 0 has no row and no level, so saving starts disabled.
    ASSERT_FALSE(d.dialog.BtnKaydet()->isEnabled());
    // Enabling Kaydet by hand enables every editor and grid editing, and disabling it turns them
    // off again.
    d.dialog.BtnKaydet()->setEnabled(true);
    for (QWidget* editor : d.editors())
        EXPECT_TRUE(editor->isEnabled()) << editor->metaObject()->className();
    EXPECT_TRUE(d.gridEditable());
    d.dialog.BtnKaydet()->setEnabled(false);
    EXPECT_FALSE(d.name->isEnabled());
    EXPECT_FALSE(d.gridEditable());
}

TEST_P(TFSimpleTest, WithoutRightsCheckingTheEditorsAreLeftAlone) {
    // With no Yetkilendirme value written, disabling Kaydet leaves code enabled, keeps name
    // disabled as the dialog set it, and leaves the grid editable.
    CashDeskDialog d(dm(), desks());
    d.name->setEnabled(false);
    d.dialog.show();
    d.dialog.BtnKaydet()->setEnabled(false);
    EXPECT_TRUE(d.code->isEnabled());
    EXPECT_FALSE(d.name->isEnabled()) << "the dialog's own choice stays";
    EXPECT_TRUE(d.gridEditable());
}

} // namespace

// Instantiates each TEST_P above once per database engine the macro covers.
MIRAVA_ON_BOTH_ENGINES(TFSimpleTest);
