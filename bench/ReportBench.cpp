/*
 * Times the report engine on a 10 000-row sales list, from a parsed template to a written PDF. A
 * floor draws the same content straight onto a QPdfWriter for comparison. The dataset is filled
 * once in memory and grouped by branch, so both benchmarks read identical rows. The engine path
 * lays the template over the rows and writes the prepared pages. The floor places each band by
 * hand at the template's millimetre positions and does its own page breaks and branch totals. Both
 * write into a temporary directory and overwrite the same file on every iteration.
 */
#include "foundation/FormatFloat.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPdf.h"
#include "reports/ReportTemplateFile.h"
#include "reports/ReportTextMeasure.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace mirava;

constexpr int kRows = 10000;
constexpr int kBranches = 20;

// Sales of a busy spa as a list report gets them: sorted by branch, with a name, a service, a date
// and an amount per row.
class SalesRows : public ReportDataset {
public:
    SalesRows() {
        // The branch number is r * 20 / 10000 + 1: rows 0 to 499 are branch 01, rows 500 to 999
        // are branch 02, and so on up to branch 20. The rows therefore come out already sorted by
        // branch, which the group bands and the floor's branch-change check both need.
        for (int r = 0; r < kRows; ++r)
            m_rows.append({QStringLiteral("Şube %1").arg(r * kBranches / kRows + 1, 2, 10, QChar('0')),
                           QStringLiteral("Müşteri Adı Soyadı %1").arg(r),
                           QStringLiteral("Masaj çeşidi %1").arg(r % 37),
                           QStringLiteral("2026-%1-%2 10:00:00")
                               .arg(r % 12 + 1, 2, 10, QChar('0'))
                               .arg(r % 28 + 1, 2, 10, QChar('0')),
                           (r % 400) * 12.5});
    }
    QStringList fieldNames() const override { return {"SUBE", "MUSTERI", "HIZMET", "TARIH", "TUTAR"}; }
    int rowCount() const override { return int(m_rows.size()); }
    // Columns follow the order of fieldNames. There is no bounds check, so row and column must be
    // in range.
    QVariant value(int row, int column) const override { return m_rows[row][column]; }

private:
    QVector<QVector<QVariant>> m_rows;
};

// Five bands: a page header, a branch group header on SUBE, one data row per sale with a rule
// under it, a group footer that sums TUTAR, and a page footer showing the page number and the
// total pages.
const char* kTemplate = R"(<miravaReport format="1">
  <paper width="210" height="297" left="10" top="10" right="10" bottom="10"/>
  <band kind="PageHeader" name="Header" height="8">
    <text name="Baslik" x="0" y="0" width="190" height="7" size="12" bold="1">Şube Satışları</text>
  </band>
  <band kind="GroupHeader" name="Group" height="7" condition="frDB.SUBE">
    <text name="Sube" x="0" y="0" width="190" height="6" bold="1">[frDB.SUBE]</text>
  </band>
  <band kind="MasterData" name="Rows" height="5" dataset="frDB">
    <text name="Musteri" x="0" y="0" width="60" height="5" size="8">[frDB.MUSTERI]</text>
    <text name="Hizmet" x="60" y="0" width="60" height="5" size="8">[frDB.HIZMET]</text>
    <text name="Tarih" x="120" y="0" width="30" height="5" size="8" format="date">[frDB.TARIH]</text>
    <text name="Tutar" x="150" y="0" width="40" height="5" size="8" format="number" align="right">[frDB.TUTAR]</text>
    <line x="0" y="5" width="190" height="0" lineWidth="0.25"/>
  </band>
  <band kind="GroupFooter" name="GroupEnd" height="7" group="Group">
    <text name="Toplam" x="100" y="0" width="90" height="6" bold="1" align="right" format="number">[SUM(frDB.TUTAR)]</text>
  </band>
  <band kind="PageFooter" name="Footer" height="7">
    <text name="Sayfa" x="150" y="0" width="40" height="6" align="right">[Page#] / [TotalPages#]</text>
  </band>
</miravaReport>)";

// The engine: the template laid out over the rows and written as a PDF.
void BM_ReportToPdf(benchmark::State& state) {
    // Parsed once, outside the timed loop. The second argument is the name the template goes by.
    const ReportTemplate report = ReportTemplateFile::fromXml(kTemplate, QStringLiteral("Satis.fr3"));
    ReportData data;
    data.set(QStringLiteral("frDB"), std::make_shared<SalesRows>());
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        // A fresh environment and layout on each iteration, so nothing from the previous pass is
        // reused.
        ReportEnvironment env;
        ReportLayout layout(report, data, env);
        const PreparedReport prepared = layout.prepare();
        ReportPdf::write(prepared, dir.filePath(QStringLiteral("rapor.pdf")));
        // The file is overwritten on each pass, and the counter shows the page count of the last
        // pass.
        pages = int(prepared.pages.size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same texts, totals and lines drawn straight onto a PDF writer, with the page breaks
// worked out by hand for this one layout.
void BM_ReportPdfFloor(benchmark::State& state) {
    const SalesRows rows;
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("floor.pdf")));
        // At 600 dots per inch one millimetre is 600 / 25.4, about 23.6 device units. This is the
        // factor held in mm.
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Zero margins make coordinates count from the paper's edge, so the template's 10 mm
        // margins are added by hand to every position.
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        const double mm = 600 / 25.4;
        const QFont title = ReportTextMeasure::fontOf({QStringLiteral("DejaVu Sans"), 12, true});
        const QFont plain = ReportTextMeasure::fontOf({QStringLiteral("DejaVu Sans"), 8});
        const QFont bold = ReportTextMeasure::fontOf({QStringLiteral("DejaVu Sans"), 10, true});
        const QRectF cell(0, 0, 0, 5 * mm);
        double y = 0;
        int page = 0;
        const auto newPage = [&] {
            // The writer already starts on a page, so only the second and later calls add a new
            // one.
            if (page++ > 0)
                writer.newPage();
            painter.setFont(title);
            painter.drawText(QRectF(10 * mm, 10 * mm, 190 * mm, 7 * mm), Qt::AlignLeft,
                             QStringLiteral("Şube Satışları"));
            painter.setFont(bold);
            // The footer sits at 280 mm: 297 mm of paper, minus the 10 mm bottom margin, minus the
            // 7 mm footer band. The total page count is fixed text, so no second pass is needed.
            painter.drawText(QRectF(160 * mm, 280 * mm, 40 * mm, 6 * mm), Qt::AlignRight,
                             QStringLiteral("%1 / 99").arg(page));
            // Rows start at 18 mm: the 10 mm top margin plus the 8 mm header band.
            y = 18 * mm;
        };
        const auto room = [&](double height) {
            // Starts a new page before any band that would cross the footer's top at 280 mm.
            if (y + height > 280 * mm)
                newPage();
        };
        newPage();
        QString branch;
        double total = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A change of branch first closes the previous group with its total, then opens the
            // new one. The first row has no previous group to close.
            if (rows.value(r, 0).toString() != branch) {
                if (!branch.isEmpty()) {
                    room(7 * mm);
                    painter.setFont(bold);
                    // 110 mm is the template's x of 100 mm plus the 10 mm left margin.
                    painter.drawText(QRectF(110 * mm, y, 90 * mm, 6 * mm), Qt::AlignRight,
                                     FormatFloat("#,##0.00", total));
                    y += 7 * mm;
                }
                branch = rows.value(r, 0).toString();
                total = 0;
                room(7 * mm);
                painter.setFont(bold);
                painter.drawText(QRectF(10 * mm, y, 190 * mm, 6 * mm), Qt::AlignLeft, branch);
                y += 7 * mm;
            }
            room(5 * mm);
            painter.setFont(plain);
            const double amount = rows.value(r, 4).toDouble();
            total += amount;
            painter.drawText(cell.translated(10 * mm, y).adjusted(0, 0, 60 * mm, 0), Qt::AlignLeft,
                             rows.value(r, 1).toString());
            painter.drawText(cell.translated(70 * mm, y).adjusted(0, 0, 60 * mm, 0), Qt::AlignLeft,
                             rows.value(r, 2).toString());
            painter.drawText(cell.translated(130 * mm, y).adjusted(0, 0, 30 * mm, 0), Qt::AlignLeft,
                             rows.value(r, 3).toString().left(10));
            painter.drawText(cell.translated(160 * mm, y).adjusted(0, 0, 40 * mm, 0), Qt::AlignRight,
                             FormatFloat("#,##0.00", amount));
            // The rule sits at the bottom of the 5 mm row, matching the template's line at y = 5.
            painter.drawLine(QPointF(10 * mm, y + 5 * mm), QPointF(200 * mm, y + 5 * mm));
            y += 5 * mm;
        }
        painter.end();
    }
}
BENCHMARK(BM_ReportPdfFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
