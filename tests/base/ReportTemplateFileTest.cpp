/*
 * Checks that ReportTemplateFile writes a report template to disk and reads it back unchanged, and
 * that it refuses bad input with an error naming the file. The round trip builds a template by
 * hand, saves it, loads it, and compares both through toXml, so any field that save drops or load
 * misreads shows up as a difference in the XML text. The refusal cases feed raw XML to fromXml and
 * check the MiravaError text.
 */
#include "reports/ReportTemplateFile.h"
#include "foundation/MiravaError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mirava;

namespace {

TEST(ReportTemplateFile, SavedTemplateReadsBackAsItWasWritten) {
    ReportTemplate report = ReportTemplate::standard();
    report.paper.landscape = true;
    report.variables = {{"SQLD", "SELECT * FROM UYEUYELIK WHERE UYEID = :UYEID"}, {"MFIELD", "UYEID"}};
    report.script = "function OnAfterPrint() { return 1; }";
    ReportBand detail;
    detail.kind = ReportBand::Kind::DetailData;
    detail.name = "DetailData1";
    detail.dataset = "frDB2";
    detail.masterFields = {"UYEID", "SUBEID"};
    detail.detailFields = {"UYEID", "SUBEID"};
    detail.keepTogether = true;
    ReportObject photo;
    photo.kind = ReportObject::Kind::Picture;
    photo.name = "Picture1";
    photo.pictureExpression = "frDB2.RESIM";
    photo.geometry = QRectF(1.5, 2, 30, 40);
    ReportObject amount;
    amount.name = "Tutar";
    // The text holds <, >, & and quotes plus a non-ASCII letter, so the round trip passes only if
    // save escapes them and load restores them.
    amount.text = "Toplam: [SUM(frDB2.TUTAR)] <TL> & \"kuruş\"";
    amount.format = {ReportFormat::Kind::Number, "#,##0.00"};
    amount.font.bold = true;
    amount.font.size = 8.5;
    amount.hAlign = ReportObject::HAlign::Right;
    amount.frame.sides = ReportFrame::Top | ReportFrame::Bottom;
    amount.fill = QColor("#eeeeee");
    detail.objects = {photo, amount};
    report.bands.append(detail);

    QTemporaryDir dir;
    const QString path = dir.filePath("UYEKART.FR3");
    ReportTemplateFile::save(report, path);
    const ReportTemplate loaded = ReportTemplateFile::load(path);
    // Comparing the serialised forms covers every field toXml writes, including the band, both
    // objects and the script, without one EXPECT per field.
    EXPECT_EQ(ReportTemplateFile::toXml(loaded), ReportTemplateFile::toXml(report));
    EXPECT_EQ(loaded.fileName, path);
    // The lower-case names here and in the text check below show that findBand and findObject
    // match names regardless of case.
    EXPECT_EQ(loaded.findBand("detaildata1")->masterFields, QStringList({"UYEID", "SUBEID"}));
    ReportTemplate changed = loaded;
    EXPECT_EQ(changed.findObject("tutar")->text, amount.text);
    // DetailData1 names a band, not an object, yet setObjectVisible accepts it and turns that
    // band's visible flag off.
    EXPECT_TRUE(changed.setObjectVisible("DetailData1", false));
    EXPECT_FALSE(changed.findBand("DetailData1")->visible);
    EXPECT_FALSE(changed.setObjectText("Picture1", "x")) << "a picture has no text";
}

TEST(ReportTemplateFile, UnreadableFilesAreRefusedWithTheirNameAndReason) {
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<miravaReport format=\"9\"/>", "biçimi 9"},
        {"<html/>", "rapor şablonu değil"},
        {"<miravaReport format=\"1\"><band kind=\"Sidebar\"/></miravaReport>", "Sidebar"},
        {"<miravaReport format=\"1\"><band kind=\"MasterData\"><text>", "okunamadı"},
    };
    // Each case must throw, and ADD_FAILURE flags any that fromXml accepts. The message must begin
    // with the file name passed in and contain the case's reason text: an unsupported format
    // number, a root that is not a report, an unknown band kind, or XML cut off mid-element.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            ReportTemplateFile::fromXml(c.xml, "F401.fr3");
            ADD_FAILURE() << "accepted";
        } catch (const MiravaError& e) {
            EXPECT_TRUE(e.text().startsWith("F401.fr3")) << qPrintable(e.text());
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << qPrintable(e.text());
        }
    }
}

} // namespace
