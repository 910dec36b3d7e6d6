/*
 * Tests rows already held against filter criteria. The list overload folds each node's result with
 * AND or OR, recursing into nested lists. The item overload picks a blank, text, range or ordered
 * comparison. Text is folded with AsciiUpperKey on both sides and matched through a LIKE pattern
 * turned into an anchored regular expression. Other kinds compare through RowGrouping::compare.
 */
#include "data/lists/MemoryRowFilter.h"

#include "data/lists/RowGrouping.h"
#include "foundation/AsciiUpperKey.h"

#include <QRegularExpression>

namespace mirava {

namespace {

// Guid counts as text here, so it is folded and matched from its start.
bool isText(ColumnKind kind) {
    return kind == ColumnKind::Text || kind == ColumnKind::Memo || kind == ColumnKind::Guid;
}

bool isBlank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The pattern of a LIKE on the folded text: "%" any run, "_" one letter, the rest literally.
bool like(const QString& text, const QString& pattern) {
    QString expression;
    for (const QChar c : pattern) {
        if (c == u'%')
            expression += QLatin1String(".*");
        else if (c == u'_')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchored, so the whole text must match: "AHM%" becomes "AHM.*" and matches "AHMET" but not
    // "MAHMUT". DotMatchesEverything lets "%" run across line breaks in a memo.
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

int compareTo(const FilterItem& item, const QVariant& value, const QVariant& wanted) {
    if (isText(item.kind))
        return RowGrouping::compare(AsciiUpperKey(value.toString()), AsciiUpperKey(wanted.toString()));
    // Clock columns compare "HH:mm" text, so the day and the seconds play no part.
    if (item.kind == ColumnKind::DateTime && item.isClock())
        return RowGrouping::compare(value.toDateTime().time().toString(QStringLiteral("HH:mm")),
                                    wanted.toDateTime().time().toString(QStringLiteral("HH:mm")));
    // A date compares only the day part, so a row at 14:00 on a range's last day is inside.
    if (item.kind == ColumnKind::DateTime && wanted.typeId() == QMetaType::QDate)
        return RowGrouping::compare(value.toDateTime().date(), wanted.toDate());
    if (item.kind == ColumnKind::Boolean)
        return RowGrouping::compare(value.toDouble() != 0, wanted.toBool());
    return RowGrouping::compare(value, wanted);
}

bool textMatches(const FilterItem& item, const QVariant& value) {
    const QString text = AsciiUpperKey(value.toString());
    QString wanted = AsciiUpperKey(item.values.value(0).toString());
    // "<>" tests exact inequality of the folded text, not a prefix.
    if (item.op == QLatin1String("<>"))
        return text != wanted;
    // As on the server: typed letters match from the start of the value.
    if (!wanted.endsWith(u'%'))
        wanted += u'%';
    return like(text, wanted) != (item.op == QLatin1String("NOT LIKE"));
}

} // namespace

bool MemoryRowFilter::matches(const FilterItem& item, const QVariant& value) {
    if (item.blank) {
        if (item.op == QLatin1String("="))
            return isBlank(value);
        // Any other operator on a blank item lets every row pass.
        return item.op == QLatin1String("<>") ? !isBlank(value) : true;
    }
    if (item.values.isEmpty())
        return true;
    if (isText(item.kind) && (item.op == QLatin1String("=") || item.op == QLatin1String("<>") ||
                              item.op.contains(QLatin1String("LIKE"))))
        return textMatches(item, value);
    // A null value fails every non-text comparison, "<>" included.
    if (value.isNull())
        return false;
    // Both ends of a range are inclusive.
    if (item.op == QLatin1String("BETWEEN"))
        return compareTo(item, value, item.values.value(0)) >= 0 &&
               compareTo(item, value, item.values.value(1)) <= 0;
    const int order = compareTo(item, value, item.values.value(0));
    if (item.op == QLatin1String("<>"))
        return order != 0;
    if (item.op == QLatin1String("<"))
        return order < 0;
    if (item.op == QLatin1String(">"))
        return order > 0;
    if (item.op == QLatin1String("<="))
        return order <= 0;
    if (item.op == QLatin1String(">="))
        return order >= 0;
    return order == 0;
}

bool MemoryRowFilter::matches(const FilterList& criteria, const ValueOf& valueOf) {
    if (!criteria.active || criteria.nodes.isEmpty())
        return true;
    // AND starts true and OR starts false, so the first node decides alone; every node is
    // evaluated, with no early stop.
    bool result = !criteria.orJoin;
    for (const FilterNode& node : criteria.nodes) {
        const bool match = std::visit(
            [&valueOf](const auto& part) {
                if constexpr (std::is_same_v<std::decay_t<decltype(part)>, FilterItem>)
                    return matches(part, valueOf(part.column));
                else
                    return matches(part, valueOf);
            },
            node.value);
        result = criteria.orJoin ? (result || match) : (result && match);
    }
    return criteria.negated ? !result : result;
}

} // namespace mirava
