/*
 * Orders values and splits rows into nested groups. build numbers the rows. split sorts them by
 * the first group column with compare, starts a new group at each change of value, and repeats for
 * the next column in every group's children.
 */
#include "data/lists/RowGrouping.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace mirava {

namespace {

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isEmptyValue(const QVariant& v) {
    // Only an empty string counts as empty; a string of spaces does not.
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

template <typename T> int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

const QCollator& turkishCollator() {
    // Case-insensitive Turkish order in numeric mode, so "Oda 2" sorts before "Oda 10"; it is
    // built once, on first use.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

void split(QVector<RowGroup>& groups, const QVector<int>& rows, const QVector<int>& columns, int level,
           const RowValueAt& valueAt) {
    const int column = columns[level];
    QVector<QPair<QVariant, int>> keyed;
    keyed.reserve(rows.size());
    for (int row : rows)
        keyed.append({valueAt(row, column), row});
    // Stable: rows of one value keep the list's order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return RowGrouping::compare(a.first, b.first) < 0; });
    for (const auto& [value, row] : keyed) {
        // The rows are sorted, so equal values sit together and one comparison with the last group
        // decides.
        if (groups.isEmpty() || RowGrouping::compare(groups.last().value, value) != 0)
            groups.append(RowGroup{column, value});
        groups.last().rows.append(row);
    }
    if (level + 1 < columns.size()) {
        for (RowGroup& group : groups)
            split(group.children, group.rows, columns, level + 1, valueAt);
    }
}

} // namespace

int RowGrouping::compare(const QVariant& a, const QVariant& b) {
    const bool emptyA = isEmptyValue(a);
    const bool emptyB = isEmptyValue(b);
    // Empty values sort before all others, and two empties are equal.
    if (emptyA || emptyB)
        return threeWay(!emptyA, !emptyB);
    // Flags count as numbers, so true compares as 1.
    if (isNumber(a) && isNumber(b))
        return threeWay(a.toDouble(), b.toDouble());
    // The date branch is chosen by a's type alone.
    if (a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate)
        return threeWay(a.toDateTime(), b.toDateTime());
    const QString textA = a.toString();
    const QString textB = b.toString();
    const int byLetters = turkishCollator().compare(textA, textB);
    // "Ahmet" and "AHMET" sit side by side but stay two groups, as the values differ.
    return byLetters != 0 ? (byLetters < 0 ? -1 : 1) : threeWay(textA, textB);
}

QVector<RowGroup> RowGrouping::build(int rowCount, const QVector<int>& columns, const RowValueAt& valueAt) {
    QVector<RowGroup> groups;
    if (columns.isEmpty() || rowCount <= 0)
        return groups;
    QVector<int> rows(rowCount);
    std::iota(rows.begin(), rows.end(), 0);
    split(groups, rows, columns, 0, valueAt);
    return groups;
}

QString RowGrouping::caption(const QString& columnCaption, const QString& valueText, int count) {
    // caption("Şehir", "Ankara", 12) gives "Şehir : Ankara (12)".
    return QStringLiteral("%1 : %2 (%3)").arg(columnCaption, valueText).arg(count);
}

} // namespace mirava
