#include "screens/TFStdDev.h"
#include "data/SchemaRepair.h"
#include "data/TDDSetModel.h"
#include "data/TransactionScope.h"
#include "data/catalogue/SetupCatalogTables.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "screens/TFOptions.h"
#include "screens/TFTableList.h"
#include "support/DbTest.h"

#include "foundation/MiravaError.h"
#include "users/Rights.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTimer>

using namespace mirava;
using namespace mirava::test;

namespace {

// A member list with a card, as the member screens are built.
class TFTestUye : public TFStdDev {
public:
    explicit TFTestUye(TFSDM& dm) : TFStdDev(dm, "FTestUye", "Test Üyeleri") {
        tDBG().eTableName = "UYE";
        tDBG().eOrder = "UYEID";
        tDBG().declaredFields = {Bit("AKTIF")};
        auto* form = new QFormLayout(cardArea());
        for (const auto& [field, label] : {std::pair{"ADI", "Adı"}, {"SOYADI", "Soyadı"}}) {
            auto* edit = new QLineEdit(cardArea());
            edit->setObjectName(QString("ed") + field);
            form->addRow(label, edit);
            binder().bind(edit, field, label);
        }
        AddCloneIgnore("KASAID");
        resize(900, 600);
    }
};

class TFStdDevTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR", "USERD"}));
        ASSERT_TRUE(
            SchemaRepair(dm().DB()).createTableIfMissing({"UYE",
                                                          {Int("UYEID"), Txt("ADI", 30), Txt("SOYADI", 30),
                                                           Int("KASAID"), Int("KARTOTOID"), Bit("AKTIF")}}));
        ASSERT_TRUE(
            dm().DB().run("INSERT INTO UYE VALUES (1, 'AHMET', 'YILMAZ', 5, 9, 1), (2, 'ŞULE', 'KAYA', NULL, "
                          "NULL, 0), (3, 'O''NEIL', 'SMITH', NULL, NULL, 1)"));
        ScreenOpener::registerScreen("TFTestUye", [](TFSDM& d) { return new TFTestUye(d); });
        TFStdDev::selectionResult().clear();
    }
    void TearDown() override {
        delete ScreenOpener::instance("TFTestUye");
        DbTest::TearDown();
    }
    TFStdDev* open(int mode, const QString& filter = {}) {
        return qobject_cast<TFStdDev*>(ScreenOpener::ShowForm(dm(), "TFTestUye", mode, 0, false, filter));
    }
    QLineEdit* editor(TFStdDev* screen, const char* field) {
        return screen->findChild<QLineEdit*>(QString("ed") + field);
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        Q_EMIT edit->textEdited(text);
    }
    void save(QWidget* screen, const QString& name) {
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
};

TEST_P(TFStdDevTest, NewRecordModeSavesTheRowSetsTheSelectionAndCloses) {
    QPointer<TFStdDev> screen = open(-1);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(editor(screen, "ADI")->text(), "");
    type(editor(screen, "ADI"), "Zeynep");
    type(editor(screen, "SOYADI"), "Demir");
    save(screen, "TFStdDev_card.png");
    EXPECT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'Zeynep' AND SOYADI = 'Demir'"), 1);
    EXPECT_EQ(TFStdDev::selectionResult(), "4");
    QApplication::processEvents();
    EXPECT_TRUE(!screen || !screen->isVisible());
}

TEST_P(TFStdDevTest, CardModeOnAMissingRowWarnsAndNeverAppears) {
    EXPECT_EQ(open(1, "UYEID = 99"), nullptr);
    const QStringList warnings = messages().texts(ScriptedMessageService::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Aradığınız kayıt bulunmadı ! (SELECT")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].endsWith(")"));
    EXPECT_EQ(ScreenOpener::instance("TFTestUye"), nullptr);
}

TEST_P(TFStdDevTest, RequiredColumnsBlockSaveWithTheirLabels) {
    TFStdDev* screen = open(0);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(
        dm().DB().run("UPDATE FORMLAR SET ZORUNLUALAN = 'NOSUCH,ADI,SOYADI,' WHERE FORMADI = 'FTESTUYE'"));
    delete screen;
    screen = open(0);
    ASSERT_TRUE(screen->Add());
    type(editor(screen, "ADI"), "Ali");
    type(editor(screen, "SOYADI"), "   ");
    messages().clear();
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(
        messages().texts(ScriptedMessageService::Error),
        QStringList{"Soyadı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz"});
    EXPECT_EQ(screen->tDBG().state(), TDDSet::State::Insert);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 3);
}

TEST_P(TFStdDevTest, DeletingAsksAboutTheRowsAndNamesTheReferencingTable) {
    ASSERT_TRUE(
        dm().DB().run("CREATE TABLE UYENOT (ID INTEGER PRIMARY KEY, UYEID INTEGER REFERENCES UYE (UYEID))"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYENOT VALUES (1, 1)"));
    TFStdDev* screen = open(0);
    ASSERT_TRUE(screen);
    screen->tDBG().first();
    messages().answerConfirm(ConfirmResult::Yes);
    try {
        screen->Delete();
        FAIL() << "a referenced member must not be deleted";
    } catch (const MiravaError& e) {
        EXPECT_EQ(e.text(),
                  "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: UYENOT");
    }
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question3),
              QStringList{"1 Adet Seçili Kayıt Silinecektir. Emin misiniz ? "});
    screen->tDBG().moveTo(1);
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(screen->Delete());
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_TRUE(screen->Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE"), 2);
}

TEST_P(TFStdDevTest, CloneCopiesOnlyWhatANewRowMayShare) {
    TFStdDev* screen = open(0);
    screen->tDBG().first();
    ASSERT_TRUE(screen->Clone());
    TDDSet& ds = screen->tDBG();
    EXPECT_EQ(ds.state(), TDDSet::State::Insert);
    EXPECT_EQ(ds.value("ADI").toString(), "AHMET");
    EXPECT_EQ(ds.value("UYEID").toInt(), 4) << "the key comes from the counter, not from the copied row";
    EXPECT_TRUE(ds.value("KASAID").isNull()) << "ignore list";
    EXPECT_TRUE(ds.value("KARTOTOID").isNull());
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
}

TEST_P(TFStdDevTest, NextRowFromAChangedCardSavesAndStaysOnTheCard) {
    TFStdDev* screen = open(0);
    screen->tDBG().first();
    ASSERT_TRUE(screen->Edit());
    type(editor(screen, "ADI"), "AHMET CAN");
    screen->Navigate(TFStdDev::Next);
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE ADI = 'AHMET CAN'"), 1);
    EXPECT_EQ(screen->currentPage(), TFStdDev::TSR);
    EXPECT_EQ(screen->tDBG().recNo(), 1);
    EXPECT_EQ(editor(screen, "ADI")->text(), "ŞULE");
    EXPECT_EQ(screen->rowIndicatorText(), "2 / 3");
}

TEST_P(TFStdDevTest, FilterRowBecomesSqlAndFindsTurkishNamesInAnyCase) {
    TFStdDev* screen = open(0);
    TDBGrid* grid = screen->DBG();
    grid->setFilterText("ADI", "ahmet");
    EXPECT_TRUE(screen->tDDSetFilter().contains(QRegularExpression("LIKE +'AHMET%'")))
        << screen->tDDSetFilter().toStdString();
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    grid->setFilterText("ADI", "şule");
    ASSERT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_EQ(screen->tDBG().value("ADI").toString(), "ŞULE");
    grid->setFilterText("ADI", "O'N");
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_TRUE(screen->tDDSetFilter().contains("'O''N%'"));
    grid->setFilterText("ADI", "<>AHMET");
    EXPECT_TRUE(screen->tDDSetFilter().contains("<> 'AHMET'")) << screen->tDDSetFilter().toStdString();
    EXPECT_EQ(screen->tDBG().recordCount(), 2);
    grid->setFilterText("ADI", "");
    grid->setFilterText("AKTIF", "Evet");
    EXPECT_TRUE(screen->tDDSetFilter().contains("<> 0 ")) << screen->tDDSetFilter().toStdString();
    EXPECT_EQ(screen->tDBG().recordCount(), 2);
    screen->show();
    grid->setFilterText("AKTIF", "");
    grid->setFilterText("SOYADI", "ka");
    save(screen, "TFStdDev_list_filter.png");
}

TEST_P(TFStdDevTest, DatesTypedInTheFilterRowTakeTheLastDayWholeAndAClockColumnItsTime) {
    ASSERT_TRUE(
        SchemaRepair(dm().DB()).createTableIfMissing({"ZIYARET", {Int("ID"), Dt("TARIH"), Dt("SAAT")}}));
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2024, 5, day), QTime(hour, minute));
    };
    for (const QVariantList& row : {QVariantList{1, at(1, 0, 0), at(1, 9, 15)},
                                    {2, at(31, 14, 0), at(31, 14, 30)},
                                    {3, at(31, 23, 59), at(31, 14, 31)},
                                    {4, at(30, 8, 0), at(30, 14, 30)}})
        ASSERT_TRUE(dm().DB().run("INSERT INTO ZIYARET VALUES (?, ?, ?)", row));
    ScreenOpener::registerScreen("TFTestZiyaret", [](TFSDM& d) {
        auto* screen = new TFTableList(d, "FTestZiyaret", "Test Ziyaretleri", "ZIYARET", "ID", false);
        screen->DBG()->setDisplayFormat("SAAT", "HH:MM");
        return screen;
    });
    std::unique_ptr<TFStdDev> screen(
        qobject_cast<TFStdDev*>(ScreenOpener::ShowForm(dm(), "TFTestZiyaret", 0, 0, false, {})));
    ASSERT_TRUE(screen);
    const auto shown = [&screen] {
        QList<int> ids;
        for (int row = 0; row < screen->tDBG().recordCount(); ++row)
            ids.append(screen->tDBG().value(row, screen->tDBG().fieldIndex("ID")).toInt());
        return ids;
    };
    TDBGrid* grid = screen->DBG();
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, screen->tDBG().fieldIndex("SAAT"))).toString(),
              "14:30");
    grid->setFilterText("TARIH", "01.05.2024..31.05.2024");
    EXPECT_EQ(shown(), QList<int>({1, 2, 3, 4}));
    grid->setFilterText("TARIH", "31.05.2024..31.05.2024");
    EXPECT_EQ(shown(), QList<int>({2, 3}));
    grid->setFilterText("TARIH", "");
    grid->setFilterText("SAAT", "14:30");
    EXPECT_EQ(shown(), QList<int>({2, 4})) << screen->tDDSetFilter().toStdString();
    grid->setFilterText("SAAT", "14:00..14:30");
    EXPECT_EQ(shown(), QList<int>({2, 4}));
}

TEST_P(TFStdDevTest, UnfilteredListsAreLimitedAndFilteredOnesAreNot) {
    ASSERT_TRUE(dm().DB().run("DELETE FROM UYE"));
    {
        TransactionScope scope(dm().DB());
        for (int i = 1; i <= 5000; ++i)
            dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (?, ?)", {i, i % 2 ? "TEK" : "CIFT"});
        ASSERT_TRUE(scope.commit());
    }
    TFStdDev* screen = open(0);
    EXPECT_EQ(screen->tDBG().recordCount(), 1000);
    screen->DBG()->setFilterText("ADI", "TEK");
    EXPECT_EQ(screen->tDBG().recordCount(), 2500);
    EXPECT_TRUE(screen->tDBG().eTop.isEmpty());
}

TEST_P(TFStdDevTest, SortingAHeaderOrdersOnTheServerButNeverOnALookupColumn) {
    TFStdDev* screen = open(0);
    screen->DBG()->setDataColumn("SOYADI", false);
    const int adi = screen->tDBG().fieldIndex("ADI");
    Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(adi);
    EXPECT_EQ(screen->tDBG().eOrder, "ADI");
    Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(adi);
    EXPECT_EQ(screen->tDBG().eOrder, "ADI DESC");
    EXPECT_EQ(screen->tDBG().value("ADI").toString(), "ŞULE");
    Q_EMIT screen->DBG()->view()->horizontalHeader()->sectionClicked(screen->tDBG().fieldIndex("SOYADI"));
    EXPECT_EQ(screen->tDBG().eOrder, "ADI DESC") << "a lookup column changes nothing";
}

TEST_P(TFStdDevTest, ADeniedScreenShowsTheTextAndIsFreed) {
    dm().ctx().User = "AYSE";
    dm().ctx().UserG = "RESEPSIYON";
    dm().ctx().authorityLevel = 0;
    EXPECT_EQ(open(0), nullptr);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{"RESEPSIYON Kodlu Grup veya Kullanıcının Test Üyeleri Formunu Açma Yetkisi Yok"});
    EXPECT_EQ(ScreenOpener::instance("TFTestUye"), nullptr);
    dm().ctx().authorityLevel = 2;
    ClearRightsCache();
    TFStdDev* screen = open(0);
    ASSERT_TRUE(screen);
    screen->show();
    EXPECT_TRUE(screen->AEkle->isEnabled());
    EXPECT_FALSE(screen->AYenile->isEnabled()) << "level 2 gives 1256789: no change";
    EXPECT_FALSE(screen->ASil->isEnabled());
}

TEST_P(TFStdDevTest, ATabFiltersOnItsValueWithoutTheDescription) {
    delete open(0);
    ASSERT_TRUE(dm().DB().run("UPDATE FORMLAR SET TABALAN = 'ADI', TABS = ? WHERE FORMADI = 'FTESTUYE'",
                              {QStringLiteral("&1 AHMET: Ahmet Bey\n&2 ŞULE")}));
    TFStdDev* screen = open(0);
    auto* tabs = screen->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "&0 HEPSI");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(screen->tDBG().recordCount(), 1);
    EXPECT_TRUE(screen->tDDSetFilter().contains("'AHMET'")) << screen->tDDSetFilter().toStdString();
    EXPECT_FALSE(screen->tDDSetFilter().contains("Bey"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(screen->tDBG().recordCount(), 3);
}

TEST_P(TFStdDevTest, SelectModeReturnsTheChosenKey) {
    TFStdDev::selectionResult() = "eski";
    QTimer::singleShot(0, [] {
        auto* screen = qobject_cast<TFStdDev*>(QApplication::activeModalWidget()->findChild<TFStdDev*>());
        ASSERT_NE(screen, nullptr);
        screen->tDBG().locate("ADI", "ŞULE");
        screen->Select();
    });
    EXPECT_EQ(ScreenOpener::ShowSelectForm(dm(), "TFTestUye", "AKTIF = 0"), TFStdDev::kSelected);
    EXPECT_EQ(TFStdDev::selectionResult(), "2");
}

TEST_P(TFStdDevTest, ADuplicateKeyOffersTheCounterRepair) {
    TFStdDev* screen = open(0);
    ASSERT_TRUE(dm().DB().run("DELETE FROM SAYACLAR"));
    ASSERT_TRUE(dm().DB().run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES ('UYE', 2)"));
    ASSERT_TRUE(screen->Add());
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 2);
    type(editor(screen, "ADI"), "Yeni");
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_FALSE(screen->Save());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList{"Sayaç Otomatik Düzeltilsin mi ?"});
    EXPECT_EQ(screen->tDBG().value("UYEID").toInt(), 4) << "a fresh key after the largest";
    EXPECT_TRUE(screen->Save());
    EXPECT_EQ(count("SELECT COUNT(*) FROM UYE WHERE UYEID = 4 AND ADI = 'Yeni'"), 1);
}

TEST_P(TFStdDevTest, ValueListOffersTheSectionsValuesAndF3ChoosesOne) {
    ASSERT_TRUE(applyTables({"OPTIONS"}));
    ASSERT_TRUE(
        dm().DBSetup().run("INSERT INTO OPTIONS (NAME, VALUE, SECTION, ACTIVE, DELETED) VALUES "
                           "('Bay', 'BAY', 'TDBG.SOYADI', 1, 0), ('Bayan', 'BAYAN', 'TDBG.SOYADI', 1, 0), "
                           "('Eski', 'ESKI', 'TDBG.SOYADI', 1, 1), ('Baska', 'X', 'TDBG.ADI', 1, 0)"));
    TFOptions::registerScreen();
    TFStdDev* screen = open(0);
    auto* box = new QComboBox(screen->cardArea());
    screen->bindValueList(box, "SOYADI");
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->toolTip(), "Kayıt seçimi için F3 e basınız");
    screen->tDBG().first();
    ASSERT_TRUE(screen->Edit());
    QTimer::singleShot(0, [] {
        auto* options = QApplication::activeModalWidget()->findChild<TFStdDev*>();
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(options->tDBG().append());
        options->tDBG().setValue("NAME", "Dr.");
        ASSERT_TRUE(options->tDBG().post());
        options->Select();
    });
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(box, &f3);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(screen->tDBG().value("SOYADI").toString(), "Dr.") << "a new value's VALUE is its NAME";
    EXPECT_EQ(SQLLookup("SELECT SECTION FROM OPTIONS WHERE NAME = 'Dr.'", &dm().DBSetup()), "TDBG.SOYADI");
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(TFStdDevTest);
