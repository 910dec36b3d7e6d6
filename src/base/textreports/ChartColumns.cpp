/*
 * Picks, from a dataset's column types, which column names the chart points and which give their
 * values. Both type checks go by the first non-null value in a column.
 */
#include "textreports/ChartColumns.h"

#include "reports/ReportDataset.h"

namespace mirava {

namespace {

QMetaType firstType(const ReportDataset& rows, int column) {
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QVariant value = rows.value(row, column);
        if (!value.isNull())
            return value.metaType();
    }
    // A column that is null throughout gives an invalid type, so it is neither numeric nor a name.
    return {};
}

} // namespace

bool ChartColumns::isNumeric(const ReportDataset& rows, int column) {
    switch (firstType(rows, column).id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    // Only these integer and floating types count, so a bool or a string of digits is not numeric.
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool ChartColumns::isName(const ReportDataset& rows, int column) {
    switch (firstType(rows, column).id()) {
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

ChartColumns ChartColumns::defaults(const ReportDataset& rows) {
    ChartColumns columns;
    const QStringList names = rows.fieldNames();
    for (int column = 0; column < names.size(); ++column) {
        // Only the first name column becomes the label; later name columns fail the numeric check
        // and are left out. The "ID" match ignores case, so a column ending in "Id" or "id" is
        // dropped too.
        if (columns.label < 0 && isName(rows, column))
            columns.label = column;
        else if (isNumeric(rows, column) && !names[column].endsWith(QLatin1String("ID"), Qt::CaseInsensitive))
            columns.values.append(column);
    }
    return columns;
}

} // namespace mirava
