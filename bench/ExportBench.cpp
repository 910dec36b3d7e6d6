/*
 * Times writing a list of 100000 rows and 10 columns to an xlsx file through SpreadsheetWriter,
 * against a floor that hands the same cells straight to libxlsxwriter. Both use one table that
 * sampleList builds and formats on first use, so this setup falls outside timing. The floor also
 * converts every value before its loop, so only the workbook calls are timed. Both report cells
 * per iteration and wall-clock time in milliseconds, since most of the work is writing the file.
 */
#include "export/SpreadsheetWriter.h"
#include "foundation/RegionalFormats.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;

// A list as the desk exports it: names and codes, counts, amounts and dates, some cells empty.
const mirava::ExportTable& sampleList() {
    // A function-local static: the lambda runs on the first call only, and later calls get the
    // same table.
    static const mirava::ExportTable table = [] {
        mirava::ExportTable t;
        // The last field given for each column marks the Double columns (4 and 5) as money, which
        // the floor reads back as columns[c].money.
        const QMetaType::Type types[kColumns] = {
            QMetaType::LongLong,  QMetaType::QString, QMetaType::QString,  QMetaType::QDateTime,
            QMetaType::Double,    QMetaType::Double,  QMetaType::LongLong, QMetaType::QString,
            QMetaType::QDateTime, QMetaType::QString};
        for (int c = 0; c < kColumns; ++c)
            t.columns.append({QStringLiteral("ALAN%1").arg(c), QStringLiteral("Alan %1").arg(c), types[c],
                              types[c] == QMetaType::Double});
        const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
        t.values.reserve(kRows);
        t.texts.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            // Values repeat through moduli to vary the cells. Column 5 is null on every seventh
            // row and column 9 is an empty string on every fifth, so row 14 has a null amount but
            // a description, and row 35 has both empty.
            const QVector<QVariant> row = {r + 1,
                                           QStringLiteral("Üye Adı Soyadı %1").arg(r),
                                           QStringLiteral("İstanbul Şişli %1").arg(r % 97),
                                           start.addDays(r % 1500),
                                           (r % 1000) * 12.75,
                                           r % 7 == 0 ? QVariant() : QVariant(r * 0.5),
                                           r % 30,
                                           QStringLiteral("KOD-%1").arg(r % 300),
                                           start.addSecs(qint64(r) * 3600),
                                           r % 5 == 0 ? QString()
                                                      : QStringLiteral("Açıklama çığ öğe %1").arg(r)};
            // Each value's display text is formatted once here, in the table, rather than by the
            // writer during timing.
            QVector<QString> texts;
            for (const QVariant& v : row)
                texts.append(mirava::RegionalFormats::formatValue(v));
            t.values.append(row);
            t.texts.append(texts);
            // One empty optional per column, so no cell has a background colour.
            t.backgrounds.append(QVector<std::optional<quint32>>(kColumns));
        }
        return t;
    }();
    return table;
}

void BM_SpreadsheetExport(benchmark::State& state) {
    const mirava::ExportTable& table = sampleList();
    QTemporaryDir dir;
    // Every iteration overwrites the same file, and the folder is removed when dir goes out of
    // scope.
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    mirava::SpreadsheetOptions options;
    options.sheetName = QStringLiteral("Liste");
    options.heading = mirava::SpreadsheetHeading{QStringLiteral("Mirava"), QString(),
                                                 QDateTime::currentDateTime(), QStringLiteral("Üye Listesi")};
    for (auto _ : state) {
        // A new writer is built on each iteration, so its setup cost is timed along with the
        // writing.
        if (!mirava::SpreadsheetWriter(options).write(table, file))
            state.SkipWithError("the sheet could not be written");
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows) * kColumns);
}
BENCHMARK(BM_SpreadsheetExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Floor: the same cells handed to libxlsxwriter directly, already converted to UTF-8 and Excel serials,
// with one format per kind and the same streaming mode.
void BM_XlsxwriterDirect(benchmark::State& state) {
    const mirava::ExportTable& table = sampleList();
    struct Cell {
        int kind = 0; // 0 empty, 1 text, 2 number, 3 amount, 4 date
        double number = 0;
        QByteArray text;
    };
    QVector<Cell> cells;
    cells.reserve(kRows * kColumns);
    // Excel serials count days from 1899-12-30, with the time of day as a fraction; 2020-01-01
    // 00:00 becomes 43831, and 12:00 on that day becomes 43831.5.
    const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QVariant& v = table.values[r][c];
            Cell cell;
            // Null values and empty strings become kind 0 and are not written, so those cells stay
            // blank.
            if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                cell.kind = 0;
            else if (v.typeId() == QMetaType::QString)
                cell = {1, 0, v.toString().toUtf8()};
            else if (v.typeId() == QMetaType::QDateTime)
                cell = {4,
                        double(v.toDateTime().date().toJulianDay() - epoch) +
                            v.toDateTime().time().msecsSinceStartOfDay() / 86400000.0,
                        {}};
            else
                cell = {table.columns[c].money ? 3 : 2, v.toDouble(), {}};
            cells.append(cell);
        }
    }
    QTemporaryDir dir;
    const QByteArray file = dir.filePath(QStringLiteral("taban.xlsx")).toUtf8();
    for (auto _ : state) {
        lxw_workbook_options options{};
        // Constant-memory mode writes each row out as the next one begins, so cells must come in
        // ascending row order, which the nested loops keep.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(file.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Liste");
        lxw_format* amount = workbook_add_format(book);
        format_set_num_format(amount, "#,##0.00");
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd.mm.yyyy");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        // Row 0 holds the bold captions, so the data rows are shifted down by one.
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), table.columns[c].caption.toUtf8().constData(),
                                   bold);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                // Cells are stored row after row in one flat vector, so cell (r, c) sits at r *
                // kColumns + c.
                const Cell& cell = cells[r * kColumns + c];
                switch (cell.kind) {
                case 1:
                    worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.text.constData(),
                                           nullptr);
                    break;
                case 2:
                    worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.number, nullptr);
                    break;
                case 3:
                    worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.number, amount);
                    break;
                case 4:
                    worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), cell.number, date);
                    break;
                default:
                    break;
                }
            }
        }
        // Closing writes the file and frees the book and its formats, so each iteration builds a
        // fresh workbook.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("the sheet could not be written");
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows) * kColumns);
}
BENCHMARK(BM_XlsxwriterDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
