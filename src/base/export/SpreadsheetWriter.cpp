/*
 * Writes an ExportTable into an .xlsx workbook through libxlsxwriter in constant-memory mode. The
 * workbook goes into a temporary part file beside the target, which is renamed onto the target
 * only after the workbook closes without error. SpreadsheetWriter::write sets the order: optional
 * heading rows, the caption row, one sheet row per table row, then column widths. SheetWriter
 * turns each value into a library call chosen by its variant type and records only the first
 * library error, which ends the row loop. FormatCache gives out one workbook format per cell kind
 * and background colour, so cells that look alike share a format.
 */
#include "export/SpreadsheetWriter.h"

#include "foundation/RegionalFormats.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <filesystem>
#include <xlsxwriter.h>

namespace mirava {

namespace {

// How a cell is shown; with a background each kind gets one format per colour.
enum class CellKind { Text, Number, Amount, Date, DateTime, Caption, Small, SmallRight, Title };
// Sizes the array of plain formats with one slot per CellKind, so Title has to stay the last
// enumerator.
constexpr int kCellKinds = int(CellKind::Title) + 1;
// A cell background as 0xRRGGBB, or none.
constexpr qint64 kNoBackground = -1;

// Column widths are capped at 255 characters, the widest column a spreadsheet accepts.
constexpr double kMaxColumnWidth = 255;
// The longest text a cell may hold; a longer value is cut rather than failing the export.
constexpr int kMaxCellText = 32767;
// Excel counts days from 1899-12-30 and knows no date before 1900-03-01 correctly.
const qint64 kExcelEpoch = QDate(1899, 12, 30).toJulianDay();
const QDate kFirstExcelDate(1900, 3, 1);

// Makes each workbook format the first time a kind and background pair is asked for. A sheet with
// thousands of painted cells still adds only one format per distinct pair, and every later request
// returns the same pointer.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : m_book(book) { m_plain.fill(nullptr); }

    lxw_format* get(CellKind kind, qint64 background = kNoBackground) {
        if (background == kNoBackground) {
            lxw_format*& format = m_plain[int(kind)];
            if (!format)
                format = create(kind, background);
            return format;
        }
        // The kind goes in the upper 32 bits and the colour in the lower 32, so no two pairs share
        // a key. For example, Amount (enumerator 2) with 0xFFFF00 gives 0x2'00FFFF00.
        const quint64 key = (quint64(kind) << 32) | quint64(background);
        auto it = m_coloured.find(key);
        if (it == m_coloured.end())
            it = m_coloured.insert(key, create(kind, background));
        return *it;
    }

private:
    lxw_format* create(CellKind kind, qint64 background) {
        lxw_format* format = workbook_add_format(m_book);
        switch (kind) {
        case CellKind::Text:
        case CellKind::Number:
            break;
        case CellKind::Amount:
            format_set_num_format(format, "#,##0.00");
            break;
        case CellKind::Date:
            format_set_num_format(format, "dd.mm.yyyy");
            break;
        case CellKind::DateTime:
            format_set_num_format(format, "dd.mm.yyyy hh:mm");
            break;
        case CellKind::Caption:
            format_set_bold(format);
            break;
        case CellKind::Small:
            format_set_font_size(format, 8);
            break;
        case CellKind::SmallRight:
            format_set_font_size(format, 8);
            format_set_align(format, LXW_ALIGN_RIGHT);
            break;
        case CellKind::Title:
            format_set_font_size(format, 14);
            format_set_font_color(format, LXW_COLOR_NAVY);
            format_set_align(format, LXW_ALIGN_CENTER);
            // Horizontal and vertical alignment are separate settings, so this call adds to the
            // centring above rather than replacing it.
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
            break;
        }
        if (background != kNoBackground)
            format_set_bg_color(format, lxw_color_t(background));
        return format;
    }

    lxw_workbook* m_book;
    std::array<lxw_format*, kCellKinds> m_plain;
    QHash<quint64, lxw_format*> m_coloured;
};

// One sheet being written: it turns every cell into the library's call and keeps the first error.
class SheetWriter {
public:
    // Keeps a reference to the options, so they must outlive the writer; write passes its own
    // member, which does.
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet, const SpreadsheetOptions& options)
        : m_sheet(sheet), m_formats(book), m_options(options) {}

    bool ok() const { return m_error == LXW_NO_ERROR; }
    lxw_error error() const { return m_error; }

    // Rows are streamed, so each row is finished before the next one starts.
    void heading(const SpreadsheetHeading& heading, int lastColumn) {
        // With 5 columns lastColumn is 4: product and business title go in column 0, date and time
        // in column 4, and the title is merged across columns 0 to 4 of the third row.
        const auto col = lxw_col_t(lastColumn);
        lxw_format* small = m_formats.get(CellKind::Small);
        lxw_format* right = m_formats.get(CellKind::SmallRight);
        // With a single column the date and time take the place of product and business title.
        if (lastColumn > 0)
            text(0, 0, heading.product, small);
        text(0, col, RegionalFormats::formatDate(heading.printedAt.date()), right);
        if (lastColumn > 0)
            text(1, 0, heading.businessTitle, small);
        text(1, col, heading.printedAt.time().toString(QStringLiteral("HH:mm:ss")), right);
        lxw_format* title = m_formats.get(CellKind::Title);
        if (lastColumn > 0)
            check(worksheet_merge_range(m_sheet, 2, 0, 2, col, utf8(heading.title.trimmed()), title));
        else
            text(2, 0, heading.title.trimmed(), title);
    }

    void captions(lxw_row_t row, const ExportTable& table) {
        for (int c = 0; c < table.columnCount(); ++c)
            text(row, lxw_col_t(c), table.columns[c].caption, m_formats.get(CellKind::Caption));
    }

    void cell(lxw_row_t row, lxw_col_t col, const ExportColumn& column, const QVariant& value,
              const QString& shown, const std::optional<quint32>& paint) {
        // A background is used only when the options allow backgrounds and the table gives a
        // colour for this cell; otherwise the cell gets the plain format of its kind.
        const qint64 background = m_options.backgrounds && paint ? qint64(*paint) : kNoBackground;
        const bool painted = background != kNoBackground;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        // A Bool is written as the number 1 or 0.
        case QMetaType::Bool:
        case QMetaType::Double:
        case QMetaType::Float:
            // With numbersAsText the grid's shown text is written as a string, so the grid's own
            // rounding and separators are kept.
            if (m_options.numbersAsText)
                text(row, col, shown, m_formats.get(CellKind::Text, background), painted);
            else
                check(worksheet_write_number(
                    m_sheet, row, col, value.toDouble(),
                    m_formats.get(column.money ? CellKind::Amount : CellKind::Number, background)));
            return;
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            // Earlier dates are written as their shown text, so a wrong serial never reaches the
            // sheet.
            if (dt.date() < kFirstExcelDate) {
                text(row, col, shown, m_formats.get(CellKind::Text, background), painted);
                return;
            }
            // Days since the epoch plus the fraction of the day. For example, 2024-01-01 12:00
            // gives 45292 + 43200000 / 86400000 = 45292.5.
            const double serial =
                double(dt.date().toJulianDay() - kExcelEpoch) + dt.time().msecsSinceStartOfDay() / 86400000.0;
            // A QDate converts to midnight, so it gets the date-only format; any other time adds
            // hours and minutes.
            const CellKind kind = dt.time() == QTime(0, 0) ? CellKind::Date : CellKind::DateTime;
            check(worksheet_write_number(m_sheet, row, col, serial, m_formats.get(kind, background)));
            return;
        }
        default:
            text(row, col, shown, m_formats.get(CellKind::Text, background), painted);
        }
    }

    void setWidth(int col, double width) { check(worksheet_set_column(m_sheet, col, col, width, nullptr)); }

private:
    void check(lxw_error result) {
        // Only the first error is kept. Later calls still run but cannot overwrite it, so the
        // reported reason is the one that started the trouble.
        if (result != LXW_NO_ERROR && ok())
            m_error = result;
    }

    // An empty text leaves the cell empty; a coloured one is still painted.
    void text(lxw_row_t row, lxw_col_t col, const QString& value, lxw_format* format, bool painted = false) {
        if (!value.isEmpty())
            check(worksheet_write_string(m_sheet, row, col, utf8(QStringView(value).left(kMaxCellText)),
                                         format));
        else if (painted)
            check(worksheet_write_blank(m_sheet, row, col, format));
    }

    // Reuses one buffer for every cell instead of allocating a QByteArray each time.
    const char* utf8(QStringView value) {
        // requiredSpace is an upper bound for the UTF-8 bytes; the extra byte holds the
        // terminating zero the library expects.
        m_buffer.resize(qsizetype(m_encoder.requiredSpace(value.size())) + 1);
        char* end = m_encoder.appendToBuffer(m_buffer.data(), value);
        *end = '\0';
        // The pointer stays good only until the next utf8 call, so each caller passes it straight
        // into a single library call.
        return m_buffer.constData();
    }

    lxw_worksheet* m_sheet;
    FormatCache m_formats;
    const SpreadsheetOptions& m_options;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    QByteArray m_buffer;
    lxw_error m_error = LXW_NO_ERROR;
};

// Width is the longest of the caption and the shown texts plus 2, in characters. For example, a
// 6-letter caption with a longest text of 10 gives 12. Texts beyond the column count are ignored.
QVector<double> columnWidths(const ExportTable& table) {
    QVector<double> widths(table.columnCount());
    for (int c = 0; c < table.columnCount(); ++c)
        widths[c] = table.columns[c].caption.size();
    for (const QVector<QString>& row : table.texts) {
        for (int c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], double(row[c].size()));
    }
    for (double& width : widths)
        width = std::min(width + 2, kMaxColumnWidth);
    return widths;
}

} // namespace

SpreadsheetWriter::SpreadsheetWriter(SpreadsheetOptions options) : m_options(std::move(options)) {}

bool SpreadsheetWriter::write(const ExportTable& table, const QString& fileName, QString* error) const {
    // Every failure is reported with the file name and a reason, and it returns false.
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Excel dosyası yazılamadı : %1 (%2)").arg(fileName, reason);
        return false;
    };
    // The sheet is written beside its place and renamed when complete: a failure never leaves half a
    // file or destroys an older one, and an unwritable folder is reported before any work is done.
    QTemporaryFile part(QFileInfo(fileName).absolutePath() + QStringLiteral("/.XXXXXX.xlsx-part"));
    // Opening creates the part file, which shows the folder is writable before any work. It is
    // closed again so the library can write to it by path.
    if (!part.open())
        return fail(part.errorString());
    part.close();
    const QByteArray partPath = QFile::encodeName(part.fileName());
    lxw_workbook_options bookOptions{};
    bookOptions.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(partPath.constData(), &bookOptions);
    if (!book)
        return fail(QStringLiteral("workbook"));
    const QByteArray sheetName = m_options.sheetName.toUtf8();
    // An empty name passes null, so the library picks its default sheet name. A name the library
    // refuses gives no sheet, and the workbook is freed before reporting.
    lxw_worksheet* sheet =
        workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        lxw_workbook_free(book);
        return fail(QStringLiteral("sheet name \"%1\"").arg(m_options.sheetName));
    }
    SheetWriter writer(book, sheet, m_options);
    lxw_row_t row = 0;
    if (m_options.heading) {
        // A table with no columns still gets a heading, all of it in column 0.
        writer.heading(*m_options.heading, std::max(table.columnCount() - 1, 0));
        row = kHeadingRows;
    }
    writer.captions(row++, table);
    static const QVariant none;
    static const QString empty;
    // Stands in for a row whose background list is missing or shorter than the column count, so
    // such a row is written unpainted.
    const QVector<std::optional<quint32>> unpainted(table.columnCount());
    for (int r = 0; r < table.rowCount() && writer.ok(); ++r, ++row) {
        const QVector<QVariant>& values = table.values[r];
        const QVector<QString>& texts = table.texts.at(r);
        const QVector<std::optional<quint32>>& backgrounds =
            r < table.backgrounds.size() && table.backgrounds[r].size() >= table.columnCount()
                ? table.backgrounds[r]
                : unpainted;
        for (int c = 0; c < table.columnCount(); ++c)
            writer.cell(row, lxw_col_t(c), table.columns[c], c < values.size() ? values[c] : none,
                        c < texts.size() ? texts[c] : empty, backgrounds[c]);
    }
    const QVector<double> widths = columnWidths(table);
    // Widths need every shown text, so they are set after all rows.
    for (int c = 0; c < widths.size(); ++c)
        writer.setWidth(c, widths[c]);
    const lxw_error written = writer.error();
    // The workbook is closed even after a write error, so its memory is released. The writer's
    // error is reported before the close error.
    const lxw_error closed = workbook_close(book);
    if (written != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(written != LXW_NO_ERROR ? written : closed)));
    // The part was made private to this user; the sheet gets a file's usual rights.
    QFile::setPermissions(part.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    std::error_code renamed;
    std::filesystem::rename(partPath.constData(), QFile::encodeName(fileName).constData(), renamed);
    if (renamed)
        return fail(QString::fromStdString(renamed.message()));
    // Once renamed, the part's temporary name no longer exists, so auto-removal is turned off. On
    // any earlier failure the part is still deleted when `part` goes out of scope.
    part.setAutoRemove(false);
    return true;
}

} // namespace mirava
