/*
 * Tests how the texts of report objects become printed strings. It covers bracketed expressions
 * over dataset fields, script, environment values and report functions, errors that name where
 * they came from, the regional value formats, and text that stretches its band. Each case builds a
 * one-band template with oneBand and feeds it the two fixed rows from members through the
 * in-memory Rows dataset. It then reads the prepared item texts back through texts, so a
 * single-object band yields one text per row.
 */
#include "reports/ReportExpressions.h"
#include "data/QueryResult.h"
#include "foundation/MiravaError.h"
#include "reports/ReportFunctions.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "reports/ReportValueFormat.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

// A dataset of fixed rows, as a caller's query would hand over.
class Rows : public ReportDataset {
public:
    // Takes the field names and rows by value and moves them in. value indexes rows first, then
    // columns, and does no range check of its own, so callers must stay within rowCount and the
    // field count.
    Rows(QStringList fields, QVector<QVector<QVariant>> rows)
        : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_rows[row][column]; }

private:
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
};

// Builds one band bound to the dataset name frDB, holding a single 100 by 6 object. The file name
// set here is what the error cases expect every message to quote.
ReportTemplate oneBand(const QString& objectName, const QString& text) {
    ReportTemplate report;
    report.fileName = QStringLiteral("Deneme.fr3");
    ReportBand band;
    band.name = QStringLiteral("MasterData1");
    band.dataset = QStringLiteral("frDB");
    ReportObject object;
    object.name = objectName;
    object.text = text;
    object.geometry = QRectF(0, 0, 100, 6);
    band.objects = {object};
    report.bands = {band};
    return report;
}

// The second row has a null surname, a null birth date and a zero debt, which the cases use to see
// how null and zero print.
ReportData members() {
    ReportData data;
    // PostgreSQL hands column names over in lower case; templates name them in upper case.
    data.set(
        QStringLiteral("frDB"),
        std::make_shared<Rows>(QStringList{"adi", "soyadi", "borc", "dogumtarihi"},
                               QVector<QVector<QVariant>>{{"Ayşe", "Işık", 1234.5, "1990-03-07 00:00:00"},
                                                          {"Ömer", QVariant(), 0.0, QVariant()}}));
    return data;
}

// Each call builds fresh data and a fresh layout, so nothing carries over between calls. Texts are
// collected page by page in item order.
QStringList texts(const ReportTemplate& report, ReportEnvironment& env) {
    const ReportData data = members();
    ReportLayout layout(report, data, env);
    QStringList out;
    for (const PreparedPage& page : layout.prepare().pages)
        for (const PreparedItem& item : page.items)
            out.append(item.text);
    return out;
}

TEST(ReportExpressions, FieldsScriptsVariablesAndFunctionsGiveTheirTexts) {
    // Each case pairs a template text with the expected texts for both rows. On the second row a
    // null surname prints as nothing after the space, the || fallback gives '-', BORC 0.0 times 2
    // prints "0", and a null date prints empty. An unclosed bracket such as "a [b" is left as
    // literal text.
    const struct {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {
        {"[frDB.ADI] [SOYADI]", "Ayşe Işık", "Ömer "},
        {"[<frDB.\"ADI\">]", "Ayşe", "Ömer"},
        {"[frDB.ADI + ' ' + (frDB.SOYADI || '-')]", "Ayşe Işık", "Ömer -"},
        {"[frDB.BORC * 2]", "2469", "0"},
        {"[DOGUMTARIHI]", "07.03.1990", ""},
        {"[USER] [Line#]", "ali 1", "ali 2"},
        {"[Yaziyla(12.5)]", "On iki TL-elli KR", "On iki TL-elli KR"},
        {"[GetRecordId()]-[AktifUserID()]", "42-7", "42-7"},
        {"[frDB.BORC > 0 ? 'borçlu' : 'yok']", "borçlu", "yok"},
        {"a [b", "a [b", "a [b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new environment per case, with a fixed user, record id and user id, feeds USER,
        // GetRecordId and AktifUserID.
        ReportEnvironment env;
        env.user = QStringLiteral("ali");
        env.recordId = 42;
        env.userId = 7;
        const QStringList out = texts(oneBand("Metin", QString::fromUtf8(c.text)), env);
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out[0], QString::fromUtf8(c.first));
        EXPECT_EQ(out[1], QString::fromUtf8(c.second));
    }
}

TEST(ReportExpressions, AnErrorNamesTemplateObjectAndExpressionAndNothingCrashes) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[frDB.ADI + ]", "SyntaxError"},       {"[nosuch(frDB.ADI)]", "ReferenceError"},
        {"[frDB.YOKALAN]", "YOKALAN"},          {"[SUM(frDB.BORC, frDB.ADI, 3)]", "SUM"},
        {"[frDB.ADI.toFixed(2)]", "TypeError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReportEnvironment env;
        try {
            texts(oneBand("HataliNesne", QString::fromUtf8(c.text)), env);
            // Reaching this line means preparing finished without throwing, which counts as a
            // failure for every case.
            ADD_FAILURE() << "no error";
        } catch (const MiravaError& e) {
            EXPECT_TRUE(e.text().contains("Deneme.fr3")) << qPrintable(e.text());
            EXPECT_TRUE(e.text().contains("HataliNesne")) << qPrintable(e.text());
            // Drops the outer brackets so the check looks for the bare expression, e.g.
            // "[frDB.YOKALAN]" becomes "frDB.YOKALAN".
            const QString expression = QString::fromUtf8(c.text).mid(1).chopped(1);
            EXPECT_TRUE(e.text().contains(expression)) << qPrintable(e.text());
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << qPrintable(e.text());
        }
    }
}

TEST(ReportExpressions, ScriptSetsMailExportInfoAndDefinesTheEventAfterPrinting) {
    ReportTemplate report = oneBand("Metin", "[SetMailExportInfo('uye@ornek.com', 'Fatura', '.', '.')]");
    report.script =
        "var printed = 0; function OnAfterPrint() { printed = printed + 1; SetMailExportInfo('.', "
        "'Basıldı ' + printed, '.', '.'); }";
    ReportEnvironment env;
    const ReportData data = members();
    ReportLayout layout(report, data, env);
    layout.prepare();
    EXPECT_EQ(env.mailRecipient, "uye@ornek.com");
    EXPECT_EQ(env.mailSubject, "Fatura");
    // callFunction reports whether the script defines the named function and runs it if so.
    // Running OnAfterPrint once raises the counter to 1, which is why the subject reads "Basıldı
    // 1".
    EXPECT_TRUE(layout.expressions().callFunction("OnAfterPrint"));
    EXPECT_EQ(env.mailSubject, "Basıldı 1");
    EXPECT_FALSE(layout.expressions().callFunction("OnBeforeNothing"));
}

TEST(ReportValueFormat, FormatsByKindAndTheRegionalForms) {
    const struct {
        QVariant value;
        ReportFormat::Kind kind;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567.891, ReportFormat::Kind::Number, "#,##0.00", "1.234.567,89"},
        {QString("12.5"), ReportFormat::Kind::Number, "", "12,50"},
        {-5.0, ReportFormat::Kind::Number, "#,##0.00 (B);#,##0.00 (A)", "5,00 (A)"},
        {QString("2026-12-17 14:05:00"), ReportFormat::Kind::Date, "", "17.12.2026"},
        {QString("2026-12-17 14:05:00"), ReportFormat::Kind::DateTime, "", "17.12.2026 14:05"},
        {QString("2026-12-17 14:05:00"), ReportFormat::Kind::Date, "d MMMM yyyy dddd",
         "17 Aralık 2026 Perşembe"},
        {QDate(2026, 1, 2), ReportFormat::Kind::General, "", "02.01.2026"},
        {3.0, ReportFormat::Kind::General, "", "3"},
        {3.25, ReportFormat::Kind::General, "", "3,25"},
        {QVariant(), ReportFormat::Kind::Number, "", ""},
        {QString("abc"), ReportFormat::Kind::Number, "", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReportValueFormat::format(c.value, {c.kind, QString::fromUtf8(c.pattern)}),
                  QString::fromUtf8(c.text));
    }
}

TEST(ReportExpressions, StretchedTextMakesItsBandTaller) {
    ReportTemplate report = oneBand("Uzun", QString("[frDB.ADI] ").repeated(60));
    report.bands[0].stretch = true;
    report.bands[0].objects[0].stretch = true;
    report.bands[0].objects[0].wordWrap = true;
    ReportEnvironment env;
    const ReportData data = members();
    ReportLayout layout(report, data, env);
    const PreparedReport prepared = layout.prepare();
    const PreparedItem& first = prepared.pages[0].items[0];
    const PreparedItem& second = prepared.pages[0].items[1];
    // The object is 6 high and 60 copies of the name must wrap, so a height above 12 shows the
    // item grew past twice its own height.
    EXPECT_GT(first.rect.height(), 12.0);
    // The second row starting exactly at the first item's bottom shows the band grew together with
    // its object.
    EXPECT_NEAR(second.rect.top(), first.rect.bottom(), 1e-6) << "the next row starts below the grown text";
}

} // namespace
