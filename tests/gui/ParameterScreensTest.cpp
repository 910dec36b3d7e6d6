/*
 * Tests the configuration screens that ParameterScreens opens, against a database seeded with
 * CONFIG rows for two programs and several computer sections. SetUp stores a system password,
 * registers the screens and clears recorded messages. openWith queues the answer to the password
 * prompt, calls an opener and then looks up the TFConfig instance through ScreenOpener. The tests
 * cover refusal on a wrong or cancelled password, filtering by program and by computer name,
 * editing in the list with the parameter cache on, and the row order of the compact TFKonfig list.
 * TearDown deletes both screen instances, so each test starts with no screen already open.
 */
#include "screens/ParameterScreens.h"
#include "data/TDDSetModel.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/DatabaseMaintenance.h"
#include "datamodule/PasswordPrompt.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "screens/TFConfig.h"
#include "screens/TFKonfig.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <functional>

using namespace mirava;
using namespace mirava::test;

namespace {

// The only warning the refusal cases expect. It is compared as a whole list, so any second warning
// also fails the test.
const QString kDenied = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");
// Stored as the system password in SetUp and typed by default in openWith; the refusal cases type
// something else or cancel.
const QString kPassword = QStringLiteral("gizli");

class ParameterScreensTest : public DbTest {
protected:
    // Stops when the base set-up skipped the test or failed fatally, so nothing is inserted into a
    // database that was never prepared.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"FORMLAR"}));
        // Six Fitness rows and two Otel rows. Otel repeats the Genel and DESK1-Printer sections,
        // so a filter on section alone would let its rows in. The computer sections include
        // neighbours of DESK1 (DESK2, DESKX1), an underscore (DESK_1) and an apostrophe (KASA'1),
        // so a computer filter must match the name exactly: for DESK1 only EPSON may show.
        const struct {
            const char* program;
            const char* section;
            const char* key;
            const char* value;
        } rows[] = {{"Fitness", "Genel", "Kulüp Adı", "Mirava"},
                    {"Fitness", "DESK1-Printer", "Fiş Yazıcısı", "EPSON"},
                    {"Fitness", "DESK2-Printer", "Fiş Yazıcısı", "HP"},
                    {"Fitness", "DESK_1-Printer", "Fiş Yazıcısı", "ZEBRA"},
                    {"Fitness", "DESKX1-Printer", "Fiş Yazıcısı", "CANON"},
                    {"Fitness", "KASA'1-Printer", "Fiş Yazıcısı", "STAR"},
                    {"Otel", "Genel", "Kulüp Adı", "Başka Program"},
                    {"Otel", "DESK1-Printer", "Fiş Yazıcısı", "OTEL"}};
        for (const auto& r : rows) {
            // Values are bound as parameters, so the apostrophe in KASA'1 needs no quoting here.
            ASSERT_TRUE(dm().DB().run(
                "INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)",
                {QString::fromUtf8(r.program), QString::fromUtf8(r.section), QString::fromUtf8(r.key),
                 QString::fromUtf8(r.value)}));
        }
        // The openers prompt for this password; without it no answer could ever open a screen.
        ASSERT_TRUE(PasswordPrompt(dm()).StorePassword("Sistem Şifresi", kPassword));
        ParameterScreens::registerScreens();
        // Clears recorded messages so the exact-list comparisons in the tests see only what their
        // own calls produce.
        messages().clear();
    }
    // Deleting a null instance does nothing, so this also holds for tests that never opened a
    // screen. Without it, a screen left open by one test would break the nullptr check in the
    // refusal test.
    void TearDown() override {
        delete ScreenOpener::instance("TFConfig");
        delete ScreenOpener::instance("TFKonfig");
        DbTest::TearDown();
    }

    // The answer is queued before open runs because the opener asks for the password during that
    // call. The result is null when no TFConfig instance exists, which callers check with
    // ASSERT_NE before using it.
    TFConfig* openWith(const std::function<void(TFSDM&)>& open, const QString& typed = kPassword) {
        messages().answerPrompt(typed);
        open(dm());
        return qobject_cast<TFConfig*>(ScreenOpener::instance("TFConfig"));
    }
    // Reads one field from every record in record order and returns the values as strings, so
    // callers can compare both content and order.
    static QStringList column(const TDDSet& ds, const QString& field) {
        QStringList values;
        for (int r = 0; r < ds.recordCount(); ++r)
            values.append(ds.value(r, ds.fieldIndex(field)).toString());
        return values;
    }
    // Reads the horizontal header captions of the screen's grid model, one per column, in column
    // order.
    static QStringList headers(const TFStdDev& screen) {
        QStringList captions;
        const TDDSetModel* model = screen.DBG()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            captions.append(model->headerData(c, Qt::Horizontal).toString());
        return captions;
    }
    void save(QWidget* screen, const QString& name) {
        // Pending layout requests resize the labels to their latest texts before the picture.
        QApplication::processEvents();
        // Creates the screenshot folder if it is missing; a failed save only records a failed
        // expectation and the test goes on.
        QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
        EXPECT_TRUE(screen->grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
    }
};

// Each case pairs an opener with a wrong answer, an empty answer or a cancel. Warnings are cleared
// per case, so every case must produce exactly one refusal warning on its own and leave no
// TFConfig instance behind.
TEST_P(ParameterScreensTest, AWrongOrCancelledSystemPasswordOpensNothing) {
    const struct {
        const char* name;
        std::function<void(TFSDM&)> open;
        QString typed;
        bool cancel;
    } cases[] = {{"working_wrong", ParameterScreens::openWorkingParameters, "yanlış", false},
                 {"working_cancel", ParameterScreens::openWorkingParameters, kPassword, true},
                 {"terminal_wrong", ParameterScreens::openTerminalParameters, "", false},
                 {"terminal_cancel", ParameterScreens::openTerminalParameters, kPassword, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        // The cancel cases type the right password, so in those cases the refusal can only come
        // from the cancel flag.
        messages().answerPrompt(c.typed, c.cancel);
        c.open(dm());
        EXPECT_EQ(messages().texts(ScriptedMessageService::Warning), QStringList{kDenied});
        EXPECT_EQ(ScreenOpener::instance("TFConfig"), nullptr);
    }
}

// Opens the working parameters with the right password. The test checks the prompt text, the
// caption, five headers, the database label, and that the list holds exactly the six Fitness rows.
TEST_P(ParameterScreensTest, WorkingParametersListOnlyThisProgramsRows) {
    TFConfig* screen = openWith(ParameterScreens::openWorkingParameters);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Prompt),
              QStringList{"Şifre Giriş|Please Enter System Password"});
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->terminalMode());
    EXPECT_EQ(screen->caption(), "Konfigürasyon Tablosu");
    EXPECT_EQ(headers(*screen),
              (QStringList{"Config ID", "Program Adı", "Bölüm", "Parametre Adı", "Değeri"}));
    const QLabel* database = screen->findChild<QLabel*>("lblDatabase");
    ASSERT_NE(database, nullptr);
    EXPECT_TRUE(database->text().contains(dm().DB().databaseName())) << database->text().toStdString();
    // Guards the check above: an empty database name would be contained in any label text and
    // prove nothing.
    EXPECT_FALSE(dm().DB().databaseName().isEmpty());

    const TDDSet& list = screen->tDBG();
    const QStringList programs = column(list, "PROGNAME");
    // A set comparison ignores order and duplicates, so it shows only that every listed row
    // belongs to Fitness.
    EXPECT_EQ(QSet<QString>(programs.begin(), programs.end()), QSet<QString>{"Fitness"});
    // The expected count comes from the database itself, six for the seeded rows, so both extra
    // rows and missing rows are caught.
    EXPECT_EQ(list.recordCount(), count("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME = 'Fitness'"));
    const QStringList values = column(list, "VALUESTR");
    for (const char* shown : {"Mirava", "EPSON", "HP", "ZEBRA", "CANON", "STAR"})
        EXPECT_TRUE(values.contains(shown)) << shown;
    EXPECT_FALSE(values.contains("OTEL"));
    EXPECT_FALSE(values.contains("Başka Program"));
    save(screen, "TFConfig.png");
}

// Each case sets the computer name and reopens the terminal view. For DESK1 only EPSON may show:
// HP, ZEBRA and CANON belong to other computer sections, OTEL belongs to another program, and the
// Genel row is not a computer section.
TEST_P(ParameterScreensTest, TerminalParametersListOnlyThisComputersRows) {
    const struct {
        const char* computer;
        QStringList values;
    } cases[] = {{"DESK1", {"EPSON"}}, {"DESK_1", {"ZEBRA"}}, {"KASA'1", {"STAR"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.computer);
        // The name is set before each open, so the list must reflect the name at opening time, not
        // the one from the previous case.
        dm().ctx().computerName = c.computer;
        TFConfig* screen = openWith(ParameterScreens::openTerminalParameters);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->terminalMode());
        EXPECT_EQ(column(screen->tDBG(), "VALUESTR"), c.values);
        EXPECT_EQ(column(screen->tDBG(), "PROGNAME"), QStringList{"Fitness"});
    }
    // Back to the working parameters: the same screen shows every section again.
    TFConfig* screen = openWith(ParameterScreens::openWorkingParameters);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->terminalMode());
    EXPECT_TRUE(column(screen->tDBG(), "VALUESTR").contains("Mirava"));
}

// Runs once for the close command and once for closing the window. Each round edits the value in
// the grid, saves it, checks the database, checks that the parameter reader still returns the old
// value while the screen is open, and checks that it returns the new value after closing.
TEST_P(ParameterScreensTest, AValueEditedInTheListIsSavedAndReadAfreshAfterClosing) {
    const struct {
        const char* name;
        std::function<void(TFConfig&)> close;
    } closings[] = {{"close_command", [](TFConfig& s) { s.Kapat->trigger(); }},
                    {"window_closed", [](TFConfig& s) { s.close(); }}};
    // With the cache on, a read while the screen is open comes from the cache, which makes the
    // expected old value observable.
    dm().paramCache().setEnabled(true);
    int round = 0;
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        // In the second round this is the value the first round saved, so each round compares
        // against the one before it.
        const QString before = dm().params().ReadParam("Genel", "Kulüp Adı", "");
        // QPointer clears itself if closing destroys the screen, so it never dangles between
        // rounds.
        QPointer<TFConfig> screen = openWith(ParameterScreens::openWorkingParameters);
        ASSERT_TRUE(screen);
        ASSERT_NE(screen->DBG()->view()->editTriggers(), QAbstractItemView::NoEditTriggers)
            << "a screen without a card edits in its list";
        TDDSet& list = screen->tDBG();
        ASSERT_TRUE(list.locate("KEYNAME", "Kulüp Adı"));
        // The round number keeps the values distinct ("... 1" then "... 2"), so the second round
        // cannot pass on the first round's write.
        const QString edited = QStringLiteral("Mirava SPA Kulübü %1").arg(++round);
        // locate made the key's row current, and recNo turns it into the model row of the cell to
        // edit.
        const QModelIndex cell = screen->DBG()->model()->index(list.recNo(), list.fieldIndex("VALUESTR"));
        ASSERT_TRUE(screen->DBG()->model()->flags(cell) & Qt::ItemIsEditable);
        ASSERT_TRUE(screen->DBG()->model()->setData(cell, edited));
        screen->AKaydet->trigger();

        EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME = 'Fitness' AND SECTIONSTR = 'Genel' AND "
                        "VALUESTR = '" +
                        edited + "'"),
                  1);
        // The Otel row with the same section and key is untouched, so the save changed only this
        // program's row.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CONFIG WHERE PROGNAME = 'Otel' AND VALUESTR = 'Başka Program'"),
                  1);
        EXPECT_EQ(dm().params().ReadParam("Genel", "Kulüp Adı", ""), before)
            << "read from the cache while open";
        c.close(*screen);
        EXPECT_EQ(dm().params().ReadParam("Genel", "Kulüp Adı", ""), edited);
        // Lets pending events from the close run before the next round opens the screen again.
        QApplication::processEvents();
    }
}

// Opens TFKonfig directly through ShowForm, with no password prompt. The ids must match the
// database query row for row, so the list must use the same order: program, then section, then
// key. The headers have no program column.
TEST_P(ParameterScreensTest, TheCompactListShowsTheProgramsRowsBySectionAndKey) {
    auto* screen = qobject_cast<TFKonfig*>(ScreenOpener::ShowForm(dm(), "TFKonfig"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->caption(), "Konfigurasyon");
    EXPECT_EQ(headers(*screen), (QStringList{"Config ID", "Bölüm", "Parametre Adı", "Değeri"}));
    QueryResult expected;
    ASSERT_TRUE(dm().DB().run(
        "SELECT CONFIGID FROM CONFIG WHERE PROGNAME = 'Fitness' ORDER BY PROGNAME, SECTIONSTR, KEYNAME", {},
        &expected));
    QStringList ids;
    for (int r = 0; r < expected.rowCount(); ++r)
        ids.append(expected.value(r, 0).toString());
    EXPECT_EQ(column(screen->tDBG(), "CONFIGID"), ids);
    EXPECT_FALSE(column(screen->tDBG(), "VALUESTR").contains("OTEL"));
    save(screen, "TFKonfig.png");
}

} // namespace

// Instantiates the parameterized fixture through MIRAVA_ON_BOTH_ENGINES, so every TEST_P above
// runs once per parameter it supplies.
MIRAVA_ON_BOTH_ENGINES(ParameterScreensTest);
