/*
 * Converts a dataset's visible fields, or rows from a query or a callback, into an ExportTable
 * whose columns, native values, grid texts and empty backgrounds stay in step row by row. A
 * column's type comes from the dataset's field kind, or for callback rows from the first non-null
 * value in the column; text columns in which every value is date text are taken as dates. addRow
 * cleans each cell through cellValue and formats its text from the cleaned value, so values and
 * texts agree.
 */
#include "export/ExportTableBuilder.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "foundation/RegionalFormats.h"

#include <QDateTime>

namespace mirava {

namespace {

ExportColumn columnOfKind(const QString& field, ColumnKind kind) {
    // The caption starts equal to the field name, and the type stays QString for the text kinds.
    ExportColumn column{field, field};
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::Boolean:
    case ColumnKind::AutoIncrement:
        // Booleans become integer columns as well.
        column.type = QMetaType::LongLong;
        break;
    case ColumnKind::Float:
    case ColumnKind::Bcd:
        // The grid shows every decimal column as an amount with two decimals.
        column.type = QMetaType::Double;
        column.money = true;
        break;
    case ColumnKind::DateTime:
        column.type = QMetaType::QDateTime;
        break;
    case ColumnKind::Blob:
        column.type = QMetaType::QByteArray;
        break;
    case ColumnKind::Text:
    case ColumnKind::Memo:
    case ColumnKind::Guid:
        break;
    }
    return column;
}

// Pictures and other binary values have no cell form; they export as empty cells.
QVariant cellValue(const ExportColumn& column, const QVariant& value) {
    // Null cells and every cell of a binary column become invalid variants.
    if (value.isNull() || column.type == QMetaType::QByteArray)
        return {};
    // A time of day is exported as HH:mm:ss text, whatever the column's type.
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (column.type == QMetaType::QDateTime) {
        // An empty date arrives as an invalid date-time, which is no value either.
        const QDateTime dt = QueryResult::toDateTime(value);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    return value;
}

void addRow(ExportTable& table, const QVector<QVariant>& raw) {
    QVector<QVariant> values;
    QVector<QString> texts;
    values.reserve(raw.size());
    texts.reserve(raw.size());
    for (int c = 0; c < raw.size(); ++c) {
        values.append(cellValue(table.columns[c], raw[c]));
        // The text is formatted from the cleaned value, not the raw one.
        texts.append(RegionalFormats::formatValue(values.last()));
    }
    table.values.append(std::move(values));
    table.texts.append(std::move(texts));
    // One unset background per cell, so every row has as many backgrounds as values.
    table.backgrounds.append(QVector<std::optional<quint32>>(raw.size()));
}

bool isDateText(const QVariant& value) {
    return value.typeId() == QMetaType::QString && QueryResult::toDateTime(value).isValid();
}

ExportColumn columnOfValues(const QString& field, int rowCount, const ExportTableBuilder::CellValue& cell,
                            int c) {
    int type = QMetaType::UnknownType;
    bool allDates = true;
    // The type is set by the first non-null value and later values don't change it, but every
    // non-null value must be date text to keep allDates true; a column of nulls only stays
    // UnknownType.
    for (int r = 0; r < rowCount; ++r) {
        const QVariant value = cell(r, c);
        if (value.isNull())
            continue;
        if (type == QMetaType::UnknownType)
            type = value.typeId();
        allDates = allDates && isDateText(value);
    }
    // The embedded database hands dates over as text.
    if (type == QMetaType::QString && allDates)
        return columnOfKind(field, ColumnKind::DateTime);
    return columnOfKind(field, columnKindOf(type));
}

} // namespace

ExportTable ExportTableBuilder::fromDataset(const TDDSet& dataset, int firstRow) {
    ExportTable table;
    QVector<int> fields;
    for (int f = 0; f < dataset.fieldCount(); ++f) {
        if (!dataset.isFieldVisible(f))
            continue;
        fields.append(f);
        table.columns.append(columnOfKind(dataset.fieldInfo(f).name, dataset.fieldInfo(f).kind));
    }
    QVector<QVariant> raw(fields.size());
    // A negative firstRow counts as 0; a firstRow past the end gives the columns and no rows.
    for (int r = std::max(firstRow, 0); r < dataset.recordCount(); ++r) {
        for (int i = 0; i < fields.size(); ++i)
            raw[i] = dataset.value(r, fields[i]);
        addRow(table, raw);
    }
    return table;
}

ExportTable ExportTableBuilder::fromQuery(const QueryResult& rows) {
    // The lambda holds rows by reference and is only called during this call.
    return fromValues(rows.fieldNames(), rows.rowCount(), [&rows](int r, int c) { return rows.value(r, c); });
}

ExportTable ExportTableBuilder::fromValues(const QStringList& fields, int rowCount, const CellValue& cell) {
    ExportTable table;
    // Each column scans all rows before any row is added, so cell is called twice for every cell.
    for (int c = 0; c < fields.size(); ++c)
        table.columns.append(columnOfValues(fields[c], rowCount, cell, c));
    QVector<QVariant> raw(fields.size());
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < fields.size(); ++c)
            raw[c] = cell(r, c);
        addRow(table, raw);
    }
    return table;
}

} // namespace mirava
