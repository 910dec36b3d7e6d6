/*
 * Checks per-screen settings kept in the FORMLAR table and the StdFormRules helpers a standard
 * form uses for required fields, row copies, unsaved changes, and messages after failed saves and
 * deletes. The fixture applies the FORMLAR, FORMDETAY and SAYACLAR tables, creates UYE with one
 * row and opens members on it. Questions and errors go through the scripted message service, so
 * each test checks exactly what the user was asked or told.
 */
#include "screens/StdFormRules.h"
#include "data/SchemaRepair.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "screens/FormConfig.h"
#include "support/DbTest.h"

using namespace mirava;
using namespace mirava::test;

namespace {

class StdFormRulesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_members = std::make_unique<TDDSet>(dm().DB());
        ASSERT_TRUE(applyTables({"FORMLAR", "FORMDETAY", "SAYACLAR"}));
        ASSERT_TRUE(SchemaRepair(dm().DB()).createTableIfMissing(
            {"UYE",
             {Int("UYEID"), Txt("ADI", 30), Txt("SOYADI", 30), Txt("AD", 30), Int("KARTOTOID"), Int("ID"),
              Flt("TUTAR")}}));
        // Row 41 gives every copy and required-field rule a column to decide on: SOYADI is blank,
        // AD is null, KARTOTOID and ID are filled, and TUTAR is a float.
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYE VALUES (41, 'AHMET', '  ', NULL, 7, 9, 12.5)"));
        members().eTableName = "UYE";
        ASSERT_TRUE(members().open());
    }
    TDDSet& members() { return *m_members; }
    std::unique_ptr<TDDSet> m_members;
};

TEST_P(StdFormRulesTest, AScreenGetsItsFormlarRowOnFirstOpen) {
    // On first open, loadOrCreate writes a FORMLAR row. The form name is upper-cased, and maxRows
    // comes from the 'Listelerde Std Kayit Sayisi' parameter. Both titles come from the caption,
    // and maximised becomes window state 2.
    WriteParam("DataSet", "Listelerde Std Kayit Sayisi", "750");
    FormDefaults d;
    d.formName = "FUyeKart";
    d.caption = "Üye Kartları";
    d.tableName = "UYEKART";
    d.order = "ADI, SOYADI, UYEID DESC";
    d.maximised = true;
    const FormConfig first = FormConfig::loadOrCreate(dm(), d);
    ASSERT_TRUE(first.loaded);
    EXPECT_EQ(first.formName, "FUYEKART");
    EXPECT_EQ(first.maxRows, 750);
    EXPECT_EQ(first.listTitle, "Üye Kartları");
    EXPECT_EQ(first.cardTitle, "Üye Kartları");
    EXPECT_EQ(first.windowState, 2);
    EXPECT_TRUE(first.designActive);
    // The stored order is cut to 15 characters, so 'ADI, SOYADI, UYEID DESC' is kept as 'ADI,
    // SOYADI, UY'.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMLAR WHERE EORDER = 'ADI, SOYADI, UY'"), 1)
        << "the order is cut to 15";
    // Edits the stored row directly to show that a second load reads it. ZORUNLUALAN is a comma
    // list compared without regard to case. ETIKETLER holds name=text pairs separated by ';', and
    // the piece without '=' is dropped, which leaves two overrides.
    ASSERT_TRUE(dm().DB().run("UPDATE FORMLAR SET KBASLIK = 'Üye', ZORUNLUALAN = 'ADI,SOYADI,', ETIKETLER = "
                              "'lblAdi=Adı;bozuk;lblSoyadi=Soyadı;' WHERE FORMADI = 'FUYEKART'"));
    d.caption = "Başka";
    const FormConfig second = FormConfig::loadOrCreate(dm(), d);
    EXPECT_EQ(second.caption, "Üye Kartları") << "an existing row is read, not rewritten";
    EXPECT_EQ(second.cardTitle, "Üye");
    EXPECT_TRUE(second.isRequired("adi"));
    EXPECT_TRUE(second.isRequired("SOYADI"));
    EXPECT_FALSE(second.isRequired("AD"));
    const auto overrides = second.overrides();
    EXPECT_EQ(overrides.size(), 2);
    EXPECT_EQ(overrides.value("lblSoyadi"), "Soyadı");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMLAR"), 1);
    // The row was stored under the upper-cased name, yet remove() finds it from the mixed-case
    // form name.
    ASSERT_TRUE(FormConfig::remove(dm(), "FUyeKart"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORMLAR"), 0);
}

TEST_P(StdFormRulesTest, RequiredColumnsStopAtTheFirstEmptyOne) {
    // requiredColumnMessage walks the comma list in order and skips the unknown NOSUCH. It passes
    // ADI, which is filled, and stops at SOYADI, whose blank text counts as empty. The caption map
    // supplies 'Soyadı'; without one the raw column name is used, as with AD. An empty result
    // means nothing is missing.
    EXPECT_EQ(StdFormRules::requiredColumnMessage(members(), "ADI,", {}), "");
    EXPECT_EQ(StdFormRules::requiredColumnMessage(members(), "NOSUCH,ADI,SOYADI,AD,", {{"SOYADI", "Soyadı"}}),
              "Soyadı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
    EXPECT_EQ(StdFormRules::requiredColumnMessage(members(), "AD,", {}),
              "AD Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
}

TEST_P(StdFormRulesTest, CloneSkipsKeysIgnoredColumnsAndNulls) {
    QStringList copied;
    // cloneValues leaves out the key UYEID, the ID columns KARTOTOID and ID, the ignored TUTAR and
    // the null AD. Blank SOYADI is still copied.
    for (const auto& [column, value] : StdFormRules::cloneValues(members(), {"TUTAR"}))
        copied.append(members().fieldInfo(column).name.toUpper());
    EXPECT_EQ(copied, QStringList({"ADI", "SOYADI"}));
}

TEST_P(StdFormRulesTest, ADetailCopyKeepsEverythingButNullsAndNumberedKeys) {
    QStringList copied;
    // The detail copy keeps KARTOTOID, ID and TUTAR, and drops only the key UYEID and the null AD.
    for (const auto& [column, value] : StdFormRules::detailCloneValues(members()))
        copied.append(members().fieldInfo(column).name.toUpper());
    EXPECT_EQ(copied, QStringList({"ADI", "SOYADI", "KARTOTOID", "ID", "TUTAR"}));
}

TEST_P(StdFormRulesTest, UnsavedChangesAreSavedOrDroppedNeverLostSilently) {
    // Row 42 already exists, so posting row 41 under key 42 is refused by the database.
    ASSERT_TRUE(dm().DB().run("INSERT INTO UYE (UYEID, ADI) VALUES (42, 'MEHMET')"));
    ASSERT_TRUE(members().CloseOpen());
    const QStringList asked{StdFormRules::unsavedChangesQuestion()};
    const struct {
        const char* name;
        ConfirmResult answer;
        int key;
        bool settled;
        int saved;
    } cases[] = {
        {"saved", ConfirmResult::Yes, 41, true, 1},
        {"dropped", ConfirmResult::No, 41, true, 0},
        {"the server refuses", ConfirmResult::Yes, 42, false, 0},
    };
    // Each case starts in Browse, so the first settle asks nothing. The row is then edited, and
    // the scripted answer decides the outcome. Yes posts, and No cancels. Yes with key 42 fails
    // the post, shows one error and leaves the row in Edit, so the change is still there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        EXPECT_TRUE(StdFormRules::settleUnsavedChanges(members())) << "nothing pending, nothing asked";
        ASSERT_TRUE(members().locate("UYEID", 41));
        ASSERT_TRUE(members().edit());
        members().setValue("UYEID", c.key);
        members().setValue("SOYADI", QString(c.name));
        messages().answerConfirm(c.answer);
        EXPECT_EQ(StdFormRules::settleUnsavedChanges(members()), c.settled);
        EXPECT_EQ(messages().texts(ScriptedMessageService::Question), asked);
        EXPECT_EQ(messages().texts(ScriptedMessageService::Error).size(), c.settled ? 0 : 1);
        EXPECT_EQ(members().state(), c.settled ? TDDSet::State::Browse : TDDSet::State::Edit);
        // SOYADI carries the case name, so the count shows whether this case's change reached the
        // table.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM UYE WHERE SOYADI = '") + c.name + "'"), c.saved);
    }
}

TEST_P(StdFormRulesTest, FailedSavesAndDeletesSpeakToTheUser) {
    DbErrorInfo duplicate;
    duplicate.kind = DbErrorInfo::Kind::DuplicateKey;
    duplicate.column = "UYEID";
    // postError turns a database error into a message and a flag for offering a counter repair;
    // only a duplicate key raises the flag.
    EXPECT_TRUE(StdFormRules::postError(duplicate, "dup", members()).offerCounterRepair);
    DbErrorInfo notNull;
    notNull.kind = DbErrorInfo::Kind::NotNull;
    notNull.column = "ADI";
    const auto empty = StdFormRules::postError(notNull, "x", members());
    EXPECT_FALSE(empty.offerCounterRepair);
    // A not-null error names the column, and an error of no known kind appends 'Hatası Düzeltildi'
    // to the text given.
    EXPECT_EQ(empty.message, "'ADI' alanını doldurmak zorundasınız!");
    EXPECT_EQ(StdFormRules::postError({}, "Bağlantı koptu", members()).message,
              "Bağlantı koptu Hatası Düzeltildi");
    EXPECT_EQ(StdFormRules::deleteQuestion(1), "1 Adet Seçili Kayıt Silinecektir. Emin misiniz ? ");
    EXPECT_EQ(StdFormRules::deleteConflictMessage("UYENOT"),
              "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: UYENOT");
    // rowIndicator shows the current row counted from 1 over the row count, and an appended row
    // counts at once, giving '2 / 2'. stateText names the Insert state and is empty in Browse.
    EXPECT_EQ(StdFormRules::rowIndicator(members()), "1 / 1");
    ASSERT_TRUE(members().append());
    EXPECT_EQ(StdFormRules::rowIndicator(members()), "2 / 2");
    EXPECT_EQ(StdFormRules::stateText(members().state()), "Yeni Kayıt");
    members().cancel();
    EXPECT_EQ(StdFormRules::stateText(members().state()), "");
}

} // namespace

MIRAVA_ON_BOTH_ENGINES(StdFormRulesTest);
