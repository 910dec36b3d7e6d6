/*
 * Tests small foundation and data helpers: data folder resolution and creation, the SQL trace log,
 * the login branch filter, Turkish formatting and parsing, plain-text tables and QueryResult date
 * conversion. Most tests loop over a local case array with SCOPED_TRACE so a failure names its
 * row. Tests that change process-wide state restore it: EnvGuard does so per case for environment
 * variables, and a saved QLocale is set back for the default locale.
 */
#include "data/QueryResult.h"
#include "data/TextTable.h"
#include "foundation/DataFolder.h"
#include "foundation/LoginContext.h"
#include "foundation/RegionalFormats.h"
#include "foundation/SqlTraceLog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace mirava;

namespace {

// Sets or unsets environment variables for one scope and puts the old values back afterwards.
class EnvGuard {
public:
    // Restores each touched variable: one that had a value gets it back, and one that was unset is
    // unset again, giving the state from before the guard.
    ~EnvGuard() {
        for (const auto& [name, old] : m_saved) {
            if (old)
                qputenv(name.constData(), *old);
            else
                qunsetenv(name.constData());
        }
    }
    void set(const char* name, const std::optional<QByteArray>& value) {
        save(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

private:
    // Only the first call per name records a value, so setting a name twice still restores the
    // pre-guard one. An empty variable is recorded as set and comes back empty, not unset.
    void save(const char* name) {
        for (const auto& saved : m_saved) {
            if (saved.first == name)
                return;
        }
        m_saved.emplace_back(name,
                             qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// ---- DataFolder ----

TEST(CoreMiscDataFolder, ResolveTakesOptionThenMiravaHomeThenXdgThenHome) {
    const std::optional<QByteArray> unset;
    // Order under test: option, MIRAVA_HOME, XDG_DATA_HOME plus /mirava, then HOME plus
    // /.local/share/mirava. An empty variable counts as unset, and an empty option as none given.
    const struct {
        const char* name;
        const char* option;
        std::optional<QByteArray> miravaHome;
        std::optional<QByteArray> xdg;
        const char* expected;
    } cases[] = {
        {"option wins", "/srv/mirava-secenek", "/srv/env", "/srv/xdg", "/srv/mirava-secenek"},
        {"MIRAVA_HOME over XDG", "", "/srv/env", "/srv/xdg", "/srv/env"},
        {"XDG without MIRAVA_HOME", "", unset, "/srv/xdg", "/srv/xdg/mirava"},
        {"empty MIRAVA_HOME is not set", "", QByteArray(""), "/srv/xdg", "/srv/xdg/mirava"},
        {"home without either", "", unset, unset, "/home/deneme/.local/share/mirava"},
        {"empty XDG is not set", "", QByteArray(""), QByteArray(""), "/home/deneme/.local/share/mirava"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh guard per row keeps one row's environment out of the next; HOME is pinned so the
        // last fallback is known.
        EnvGuard env;
        env.set("HOME", QByteArray("/home/deneme"));
        env.set("MIRAVA_HOME", c.miravaHome);
        env.set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::resolve(c.option), c.expected);
    }
}

TEST(CoreMiscDataFolder, PrepareCreatesTheRootAndEveryStandardSubFolder) {
    QTemporaryDir dir;
    // Two missing levels with non-ASCII names below the temporary directory, so prepare must
    // create the intermediate folders.
    const DataFolder folder(dir.path() + "/iç/içe/Mirava");
    QString error;
    ASSERT_TRUE(folder.prepare(&error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    const QStringList& subs = DataFolder::standardSubFolders();
    // These names must be present, but the list may hold more without breaking the test.
    for (const char* used : {"DB", "Tnm", "Errors", "Temp", "EXPORT", "Users"})
        EXPECT_TRUE(subs.contains(used)) << used;
    for (const QString& sub : subs) {
        SCOPED_TRACE(sub.toStdString());
        EXPECT_TRUE(QFileInfo(folder.root() + "/" + sub).isDir());
    }
    // Running it again over an existing folder is fine.
    EXPECT_TRUE(folder.prepare());
}

TEST(CoreMiscDataFolder, PrepareReportsAFolderItCannotCreate) {
    QTemporaryDir dir;
    // A regular file occupies the root path, so creating the folder there fails, and the error
    // must name that path.
    QFile blocker(dir.path() + "/dosya");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(DataFolder(blocker.fileName()).prepare(&error));
    EXPECT_TRUE(error.contains(blocker.fileName())) << error.toStdString();
}

// ---- SqlTraceLog ----

class CoreMiscSqlTrace : public ::testing::Test {
protected:
    // Records each forwarded line with its error flag, so tests can check what onLine received and
    // in what order.
    CoreMiscSqlTrace() {
        trace.onLine = [this](const QString& line, bool isError) { calls.append({line, isError}); };
    }

    SqlTraceLog trace;
    QList<std::pair<QString, bool>> calls;
};

TEST_F(CoreMiscSqlTrace, DisabledTraceAddsNothing) {
    // A new trace starts disabled; add then keeps nothing and calls onLine for neither kind of
    // line.
    EXPECT_FALSE(trace.enabled());
    trace.add("SELECT 1", false, QTime(10, 0, 0));
    trace.add("hata", true, QTime(10, 0, 0));
    EXPECT_TRUE(trace.lines().isEmpty());
    EXPECT_TRUE(trace.errorLines().isEmpty());
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(CoreMiscSqlTrace, NewestLineFirstWithTimeAndErrorsApart) {
    trace.setEnabled(true);
    // Lines are a zero-padded time, a colon and the text: QTime(9, 5, 7) gives 09:05:07 : SELECT *
    // FROM UYELER.
    trace.add("SELECT * FROM UYELER", false, QTime(9, 5, 7));
    trace.add("Tablo bulunamadı", true, QTime(9, 5, 8));
    trace.add("UPDATE UYELER SET ADI = 'Ayşe'", false, QTime(23, 59, 59));

    // lines() keeps only non-error lines, the last added first; error lines go only to
    // errorLines().
    EXPECT_EQ(trace.lines(), QStringList({QString::fromUtf8("23:59:59 : UPDATE UYELER SET ADI = 'Ayşe'"),
                                          "09:05:07 : SELECT * FROM UYELER"}));
    EXPECT_EQ(trace.errorLines(), QStringList({QString::fromUtf8("09:05:08 : Tablo bulunamadı")}));
    // onLine gets all three, errors included, in the order they were added.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0], std::pair(QStringLiteral("09:05:07 : SELECT * FROM UYELER"), false));
    EXPECT_EQ(calls[1], std::pair(QString::fromUtf8("09:05:08 : Tablo bulunamadı"), true));
    EXPECT_EQ(calls[2].first, trace.lines().first());

    trace.clear();
    EXPECT_TRUE(trace.lines().isEmpty());
    EXPECT_TRUE(trace.errorLines().isEmpty());
}

TEST_F(CoreMiscSqlTrace, FullListIsClearedBeforeTheNextLine) {
    trace.setEnabled(true);
    for (const bool isError : {false, true}) {
        SCOPED_TRACE(isError ? "error lines" : "lines");
        // The test relies on both accessors returning references to the stored lists, so list
        // shows later adds.
        const QStringList& list = isError ? trace.errorLines() : trace.lines();
        // Because the newest line is 4999, this test ties kMaxLines to 5000.
        for (int i = 0; i < SqlTraceLog::kMaxLines; ++i)
            trace.add(QString::number(i), isError, QTime(1, 0, 0));
        ASSERT_EQ(list.size(), SqlTraceLog::kMaxLines);
        EXPECT_EQ(list.first(), "01:00:00 : 4999");
        EXPECT_EQ(list.last(), "01:00:00 : 0");

        // A line added to a full list clears it rather than dropping the oldest, leaving just that
        // line.
        trace.add("yeni", isError, QTime(2, 0, 0));
        EXPECT_EQ(list, QStringList({"02:00:00 : yeni"}));
        EXPECT_EQ(calls.last(), std::pair(QStringLiteral("02:00:00 : yeni"), isError));
    }
    // Each list counts its own lines: the error lines filling up did not clear the others.
    EXPECT_EQ(trace.lines(), QStringList({"02:00:00 : yeni"}));
}

// ---- LoginContext ----

TEST(CoreMiscLoginContext, BranchFilterFollowsTheBranch) {
    LoginContext context;
    EXPECT_EQ(context.branchFilter, " 1=1 ");
    // Branch 7 writes its id as two digits, 07, and also lets rows with SUBEID NULL or 0 through;
    // branch 0 matches every row.
    const struct {
        int branchId;
        const char* expected;
    } cases[] = {
        {7, " (SUBEID=07 OR SUBEID IS NULL OR SUBEID=0) "},
        {0, " 1=1 "},
        {7, " (SUBEID=07 OR SUBEID IS NULL OR SUBEID=0) "},
        {0, " 1=1 "},
    };
    // The same context going from a branch to none and back: nothing of the last filter stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branchId);
        context.branchId = c.branchId;
        context.updateBranchFilter();
        EXPECT_EQ(context.branchFilter, c.expected);
    }
}

// ---- RegionalFormats ----

TEST(CoreMiscRegionalFormats, FormatsAreTurkishWhateverTheDefaultLocale) {
    const QLocale saved;
    // These locales use other separators, or none for C. Output must still be Turkish: dotted
    // dates, dot grouping and comma decimals.
    for (const QLocale& machine : {QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        SCOPED_TRACE(machine.name().toStdString());
        QLocale::setDefault(machine);
        EXPECT_EQ(RegionalFormats::formatDate(QDate(2026, 12, 16)), "16.12.2026");
        EXPECT_EQ(RegionalFormats::formatDate(QDate(2026, 1, 5)), "05.01.2026");
        // 1234.5 with two decimals becomes 1.234,50; -1234567.891 rounds to ,89; zero decimals
        // give no separator.
        EXPECT_EQ(RegionalFormats::formatNumber(1234.5, 2), "1.234,50");
        EXPECT_EQ(RegionalFormats::formatNumber(-1234567.891, 2), "-1.234.567,89");
        EXPECT_EQ(RegionalFormats::formatNumber(12.0, 0), "12");
    }
    QLocale::setDefault(saved);
}

TEST(CoreMiscRegionalFormats, ParseNumberAcceptsBothDecimalForms) {
    // A single dot, as in 12.5, is a decimal point, while two dots, as in 1.234.567, are grouping.
    // Blanks are trimmed, and trailing text or empty text fails.
    const struct {
        const char* text;
        bool ok;
        double expected;
    } cases[] = {
        {"1.234,50", true, 1234.5}, {"12,5", true, 12.5},     {"12.5", true, 12.5},
        {"1234.5", true, 1234.5},   {" -7,25 ", true, -7.25}, {"1.234.567", true, 1234567},
        {"abc", false, 0},          {"", false, 0},           {"12,5 TL", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // ok starts opposite to the expected result, which proves parseNumber writes it on both
        // outcomes.
        bool ok = !c.ok;
        const double value = RegionalFormats::parseNumber(c.text, &ok);
        EXPECT_EQ(ok, c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.expected);
        }
    }
}

TEST(CoreMiscRegionalFormats, TurkishLocaleIsRecognised) {
    // Recognition goes by language: Turkish in Cyprus counts, and the C locale does not.
    const struct {
        QLocale locale;
        bool turkish;
    } cases[] = {
        {QLocale(QLocale::Turkish, QLocale::Turkey), true},
        {QLocale(QLocale::Turkish, QLocale::Cyprus), true},
        {QLocale(QLocale::English, QLocale::UnitedStates), false},
        {QLocale(QLocale::German, QLocale::Germany), false},
        {QLocale::c(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(IsTurkishLocale(c.locale), c.turkish);
    }
}

// ---- TextTable ----

TEST(CoreMiscTextTable, ColumnsAreAlignedUnderADashedRule) {
    // Each column is as wide as its widest cell, header included, counted in characters: the
    // 11-character second-column cell sets 11 dashes though its UTF-8 form is longer. Every column
    // but the last is padded and followed by two spaces. The last cell is written unpadded, while
    // its rule still spans the full width.
    TextTable table({"KODU", "ADI", "TEL"});
    table.addRow({"12345", "Ayşe Yılmaz", "555"});
    table.addRow({"7", "Ali"}); // a missing last cell is empty
    table.addRow({"", "", "05321234567"});
    EXPECT_EQ(table.render(), QString::fromUtf8("KODU   ADI          TEL\n"
                                                "-----  -----------  -----------\n"
                                                "12345  Ayşe Yılmaz  555\n"
                                                "7      Ali          \n"
                                                "                    05321234567\n"));

    // A table with no rows still renders its header and a rule, each dash run matching its header.
    EXPECT_EQ(TextTable({"A", "BB"}).render(), "A  BB\n-  --\n");
}

// ---- QueryResult ----

TEST(CoreMiscQueryResult, ToDateTimeReadsTextAndTimestamps) {
    // Text in date-time or date-only form is trimmed and read, and a date alone or a QDate becomes
    // midnight. A QDateTime passes through unchanged.
    const QDateTime morning(QDate(2026, 12, 16), QTime(10, 30, 0));
    const QDateTime midnight(QDate(2026, 12, 16), QTime(0, 0, 0));
    const struct {
        const char* name;
        QVariant value;
        QDateTime expected;
    } cases[] = {
        {"text with time", QStringLiteral("2026-12-16 10:30:00"), morning},
        {"text with blanks", QStringLiteral(" 2026-12-16 10:30:00 "), morning},
        {"date text", QStringLiteral("2026-12-16"), midnight},
        {"timestamp", morning, morning},
        {"date", QDate(2026, 12, 16), midnight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime parsed = QueryResult::toDateTime(c.value);
        ASSERT_TRUE(parsed.isValid());
        EXPECT_EQ(parsed, c.expected);
    }

    // Null values, empty text and the dotted day-first form give an invalid QDateTime rather than
    // a guess.
    const struct {
        const char* name;
        QVariant value;
    } invalid[] = {
        {"null", QVariant()},
        {"typed null", QVariant(QMetaType::fromType<QDateTime>())},
        {"empty text", QStringLiteral("")},
        {"not a date", QStringLiteral("16.12.2026")},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QueryResult::toDateTime(c.value).isValid());
    }
}

} // namespace
