/*
 * Builds a banded report template from a text layout and runs it. The skeleton template file is
 * loaded, and is first created from the standard template when it is missing. fromColumns turns
 * the layout's columns into caption, value and total objects on the header, data and summary
 * bands, chooses portrait or landscape from the total character width, and keeps or drops the
 * group bands. prepare then fills the standard and title objects, binds the dataset as "frDB",
 * prepares the run and keeps the template under the definition's name when no such file exists.
 * build and run return the pages, and run also previews them or writes a PDF.
 */
#include "textreports/LayoutBandedReport.h"

#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataset.h"
#include "reports/ReportFolders.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPdf.h"
#include "reports/ReportRun.h"
#include "reports/ReportRunner.h"
#include "reports/ReportStandardObjects.h"
#include "reports/ReportTemplateFile.h"
#include "textreports/ReportDefinition.h"
#include "textreports/TextFieldValue.h"
#include "textreports/TextLayoutRun.h"
#include "textreports/TextReportContext.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mirava {

namespace {

const QString kSkeleton = QStringLiteral("Sablon.FR3");

// The skeleton was drawn in screen pixels of 96 to the inch; the report measures in millimetres.
constexpr double kMillimetresPerPixel = 25.4 / 96.0;
// Layouts wider than this many characters go on a landscape page.
constexpr int kLandscapeAbove = 139;
constexpr double kHeaderHeight = 16 * kMillimetresPerPixel;
constexpr double kDataHeight = 15 * kMillimetresPerPixel;

enum class FieldKind { Missing, Text, Integer, Float, Date };

// The field's kind as its first value that is not null shows it.
FieldKind KindOf(const ReportDataset* data, int column) {
    // Missing only when there is no dataset or the field was not found; a column whose values are
    // all null, or a dataset with no rows, counts as Text.
    if (!data || column < 0)
        return FieldKind::Missing;
    for (int row = 0; row < data->rowCount(); ++row) {
        const QVariant value = data->value(row, column);
        if (value.isNull())
            continue;
        // Dates are tested first, since the value kinds below have no date of their own.
        if (TextFieldValue::isDate(value))
            return FieldKind::Date;
        switch (TextFieldValue::of(value, {}).kind) {
        case TextFieldValue::Float:
            return FieldKind::Float;
        case TextFieldValue::Integer:
            return FieldKind::Integer;
        case TextFieldValue::Text:
            return FieldKind::Text;
        }
    }
    return FieldKind::Text;
}

// The field a column shows, as the layout names it (fields are found ignoring case) or, for a
// position, as the dataset does; empty when the dataset has no such field.
QString FieldName(const ReportDataset* data, const QString& field) {
    if (!data)
        return {};
    // ".3" gives the dataset's field name at position 3, counting from 0, or empty when there are
    // fewer fields.
    static const QRegularExpression position(QStringLiteral(R"(^\.(\d+)$)"));
    if (const auto match = position.match(field); match.hasMatch())
        return data->fieldNames().value(match.captured(1).toInt());
    // A named field keeps the layout's own spelling, which the value text "[frDB.<name>]" then
    // carries.
    return data->fieldIndex(field) >= 0 ? field : QString();
}

bool ShowsTime(const QString& field) {
    // Matching is case-sensitive: "ENDTIME" reads as a time, "DateTime" also names a date and so
    // stays a date, and "Saat" in lower case is not matched.
    const bool time = field.contains(QLatin1String("TIME")) || field.contains(QLatin1String("Time")) ||
                      field.contains(QLatin1String("SAAT"));
    const bool date = field.contains(QLatin1String("Date")) || field.contains(QLatin1String("Tarih")) ||
                      field.contains(QStringLiteral("Tarıh"));
    return time && !date;
}

ReportObject Memo(const QString& name, const QRectF& geometry, const LayoutReportColumn& column) {
    ReportObject memo;
    memo.name = name;
    memo.geometry = geometry;
    memo.font.size = 8;
    memo.hAlign = column.rightAligned ? ReportObject::HAlign::Right : ReportObject::HAlign::Left;
    memo.vAlign = ReportObject::VAlign::Center;
    return memo;
}

ReportFormat DataFormat(FieldKind kind, const QString& field, const LayoutReportColumn& column) {
    ReportFormat format;
    switch (kind) {
    case FieldKind::Date:
        format.kind = ShowsTime(field) ? ReportFormat::Kind::Time : ReportFormat::Kind::Date;
        break;
    case FieldKind::Float:
        format.kind = ReportFormat::Kind::Number;
        // Any positive decimals count gives the two-place pattern, so a column marked for 3
        // decimals shows two.
        format.pattern = column.hasDecimals() ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
        break;
    case FieldKind::Integer:
        // An integer gets the grouped pattern only when its column has a display format (decimals
        // 0 or more); otherwise the format stays at its default.
        if (column.decimals >= 0) {
            format.kind = ReportFormat::Kind::Number;
            format.pattern = QStringLiteral("#,##0");
        }
        break;
    default:
        break;
    }
    return format;
}

// Moves and widens the objects drawn across the page to another page width.
void Stretch(ReportBand* band, double factor) {
    if (!band)
        return;
    for (ReportObject& object : band->objects)
        object.geometry = QRectF(object.geometry.x() * factor, object.geometry.y(),
                                 object.geometry.width() * factor, object.geometry.height());
}

// An empty skeleton gets the bands the columns go into.
void AddMissingBand(ReportTemplate& report, ReportBand::Kind kind, const QString& name) {
    if (report.findBand(name))
        return;
    ReportBand added;
    added.kind = kind;
    added.name = name;
    // The data band reads the dataset that prepare binds under "frDB".
    if (kind == ReportBand::Kind::MasterData)
        added.dataset = QStringLiteral("frDB");
    report.bands.append(added);
}

} // namespace

ReportTemplate LayoutBandedReport::fromColumns(ReportTemplate report,
                                               const QList<LayoutReportColumn>& columns,
                                               const ReportDataset* data) {
    int characters = 0;
    for (const LayoutReportColumn& column : columns)
        characters += column.width;
    // This width is read before the orientation is set, so the stretch factor is the printable
    // width after the change divided by the width before it. Stretch skips any of the four bands
    // the skeleton does not have.
    const double portraitWidth = report.paper.printableWidth();
    report.paper.landscape = characters > kLandscapeAbove;
    for (const char* band : {"ReportTitle1", "GroupHeader1", "GroupFooter1", "PageFooter1"})
        Stretch(report.findBand(QString::fromLatin1(band)), report.paper.printableWidth() / portraitWidth);
    // The usable width in skeleton pixels, less 3 pixels for each gap between columns. Example:
    // columns of 40, 30 and 20 characters make 90, which is under 140, so 718 − 6 = 712 pixels;
    // that is about 7.91 pixels or 2.09 mm per character, and the first column is about 83.7 mm
    // wide.
    const double pixels = (characters < kLandscapeAbove + 1 ? 718 : 1060) - 3 * (columns.size() - 1);
    // With no characters the per-character width is 0, which avoids a division by zero.
    const double perCharacter = characters > 0 ? pixels / characters * kMillimetresPerPixel : 0;

    // All three bands are added before any pointer into report.bands is taken, so no later append
    // can move the bands those pointers refer to.
    AddMissingBand(report, ReportBand::Kind::ColumnHeader, QStringLiteral("Header1"));
    AddMissingBand(report, ReportBand::Kind::MasterData, QStringLiteral("MasterData1"));
    AddMissingBand(report, ReportBand::Kind::ReportSummary, QStringLiteral("Footer1"));
    ReportBand* header = report.findBand(QStringLiteral("Header1"));
    ReportBand* rows = report.findBand(QStringLiteral("MasterData1"));
    ReportBand* footer = report.findBand(QStringLiteral("Footer1"));
    header->height = kHeaderHeight;
    rows->height = kDataHeight;
    QString groupField;
    double x = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const LayoutReportColumn& column = columns[i];
        const double width = column.width * perCharacter;
        // Objects are numbered from 1, so the second column gives "Baslik2", "Alan2" and, when
        // totalled, "Toplam2".
        const QString number = QString::number(i + 1);

        ReportObject caption =
            Memo(QStringLiteral("Baslik") + number, QRectF(x, 0, width, kHeaderHeight), column);
        caption.text = column.caption;
        caption.fill = QColor(0x80, 0, 0);
        caption.textColour = Qt::white;
        header->objects.append(caption);

        const QString field = FieldName(data, column.field);
        ReportObject value = Memo(QStringLiteral("Alan") + number, QRectF(x, 0, width, kDataHeight), column);
        // A line-number column shows the running line number whether or not its field exists. A
        // column whose field is not found still gets an empty value object, which holds its place
        // in the row.
        if (column.lineNumber) {
            value.text = QStringLiteral("[Line#]");
        } else if (!field.isEmpty()) {
            value.text = QStringLiteral("[frDB.%1]").arg(field);
            // data cannot be null here, because FieldName gives an empty name when there is no
            // dataset.
            value.format = DataFormat(KindOf(data, data->fieldIndex(field)), field, column);
        }
        rows->objects.append(value);

        // The total sums the field over MasterData1 with a pattern that has no thousands grouping,
        // and sits 0.5 mm lower under a top rule.
        if (column.totalled && !field.isEmpty()) {
            ReportObject sum =
                Memo(QStringLiteral("Toplam") + number, QRectF(x, 0.5, width, kDataHeight), column);
            sum.text = QStringLiteral("[SUM(frDB.%1, MasterData1)]").arg(field);
            sum.format.kind = ReportFormat::Kind::Number;
            sum.format.pattern = column.hasDecimals() ? QStringLiteral("0.00") : QStringLiteral("0");
            sum.font.bold = true;
            sum.frame.sides = ReportFrame::Top;
            footer->objects.append(sum);
        }
        // The first group column whose field was found sets the grouping; a group column whose
        // field is not found leaves groupField empty, so a later one can set it.
        if (column.groupField && groupField.isEmpty())
            groupField = field;
        x += width;
    }

    // The group header breaks on the group field and shows it in "GMemo"; with no group field,
    // both group bands of the skeleton are removed.
    if (!groupField.isEmpty()) {
        ReportBand* group = report.findBand(QStringLiteral("GroupHeader1"));
        if (group)
            group->condition = QStringLiteral("frDB.") + groupField;
        if (ReportObject* memo = report.findObject(QStringLiteral("GMemo")))
            memo->text = QStringLiteral("[frDB.%1]").arg(groupField);
    } else {
        report.bands.removeIf([](const ReportBand& band) {
            return band.name == QLatin1String("GroupHeader1") || band.name == QLatin1String("GroupFooter1");
        });
    }
    return report;
}

std::shared_ptr<ReportRun> LayoutBandedReport::prepare(TFSDM& dm, const TextReportContext& context,
                                                       const QString& layoutPath,
                                                       const QString& definitionName,
                                                       std::shared_ptr<ReportDataset> data) {
    // Throws when the layout cannot be read, before any file is written.
    const QStringList layout = TextLayoutRun::load(layoutPath);
    const QString skeletonPath = ReportFolders(dm).templatePath(kSkeleton);
    // A missing skeleton is made from the standard template and saved, so later runs load the same
    // file.
    if (!QFile::exists(skeletonPath))
        ReportTemplateFile::save(ReportTemplate::standard(), skeletonPath);
    ReportTemplate report =
        fromColumns(ReportTemplateFile::load(skeletonPath), LayoutReportColumns::columns(layout), data.get());

    ReportRunner runner(dm);
    runner.caller.filterText = context.filterDescription;
    runner.caller.heading = context.heading;
    ReportStandardObjects::fill(report, dm, runner.caller);
    report.setObjectText(QStringLiteral("Memo1"), LayoutReportColumns::title(layout));
    report.setObjectText(QStringLiteral("Yetkili"), QStringLiteral("Yetkili:") + dm.ctx().User);
    report.setObjectText(QStringLiteral("YetkiliAdi"), QStringLiteral("Yetkili:") + dm.ctx().UserName);
    report.setObjectText(QStringLiteral("Kosullar"), context.filterDescription);
    // Unvan1 is added only when missing, at the top left of ReportTitle1, half the printable width
    // wide and 4.5 mm high; with no ReportTitle1 it is not added.
    if (!report.findObject(QStringLiteral("Unvan1"))) {
        if (ReportBand* title = report.findBand(QStringLiteral("ReportTitle1"))) {
            ReportObject unvan;
            unvan.name = QStringLiteral("Unvan1");
            unvan.geometry = QRectF(0, 0, report.paper.printableWidth() / 2, 4.5);
            unvan.font.size = 8;
            title->objects.append(unvan);
        }
    }
    report.setObjectText(QStringLiteral("Unvan1"), context.title1);

    const QString target =
        QFileInfo(skeletonPath).dir().filePath(ReportDefinition::templateNameOf(definitionName));
    // The name is set before the run is made, so the run's report and the PDF's title carry it.
    report.fileName = QFileInfo(target).fileName();
    ReportData datasets;
    // data is moved into the datasets here and must not be used afterwards; with no data the
    // report runs without "frDB".
    if (data)
        datasets.set(QStringLiteral("frDB"), std::move(data));
    runner.addBranchList(datasets);
    auto run = std::make_shared<ReportRun>(report, std::move(datasets), runner.environment());
    run->prepare();
    // The template is saved only when the folder has no file of that name, compared ignoring case,
    // so an existing one is left as it is. It is saved after preparing, so it holds the texts of
    // this run.
    if (!QFile::exists(ReportFolders::findIgnoringCase(QFileInfo(target).path(), report.fileName))) {
        try {
            ReportTemplateFile::save(report, target);
        } catch (const MiravaError&) {
            dm.messages().showError(report.fileName + QStringLiteral(" Tasarımı Kaydedilemedi"));
        }
    }
    return run;
}

PreparedReport LayoutBandedReport::build(TFSDM& dm, const TextReportContext& context,
                                         const QString& layoutPath, const QString& definitionName,
                                         std::shared_ptr<ReportDataset> data) {
    return prepare(dm, context, layoutPath, definitionName, std::move(data))->prepared();
}

PreparedReport LayoutBandedReport::run(TFSDM& dm, const TextReportContext& context, const QString& layoutPath,
                                       const QString& definitionName, std::shared_ptr<ReportDataset> data,
                                       const QString& pdfPath) {
    const std::shared_ptr<ReportRun> prepared =
        prepare(dm, context, layoutPath, definitionName, std::move(data));
    // When there is a current report output the pages go to the preview; otherwise a PDF is
    // written only when a path is given.
    if (ReportOutput::current())
        ReportRunner(dm).deliver(prepared, ReportQuestion::Answer::Preview);
    else if (!pdfPath.isEmpty())
        ReportPdf::write(prepared->prepared(), pdfPath, prepared->report().fileName);
    return prepared->prepared();
}

} // namespace mirava
