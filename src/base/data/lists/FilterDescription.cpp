/*
 * Renders a filter tree as Turkish prose. listText walks a FilterList, turns each FilterItem into
 * a phrase through itemText and valueText using captions from the caller's captionOf, and joins
 * the phrases with "ve" or "veya". Inactive lists, and lists whose parts all come out empty,
 * vanish from the text. A negated list is wrapped in "Değil (...)".
 */
#include "data/lists/FilterDescription.h"

#include "foundation/RegionalFormats.h"

#include <QDateTime>
#include <QStringList>

namespace mirava {

namespace {

// Text, memo and guid values are shown in double quotes, and only these kinds get the "begins
// with" wording.
bool quotesAsText(ColumnKind kind) {
    return kind == ColumnKind::Text || kind == ColumnKind::Memo || kind == ColumnKind::Guid;
}

QString valueText(const FilterItem& item, const QVariant& value) {
    if (quotesAsText(item.kind))
        return "\"" + value.toString() + "\"";
    // Other kinds are formatted by the value's runtime type rather than the column kind.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QDate:
        return RegionalFormats::formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Any non-empty display format shows the clock time, not just "HH:MM".
        return item.displayFormat.isEmpty() ? RegionalFormats::formatDate(dt.date()) : dt.toString("HH:mm");
    }
    case QMetaType::Double:
        return RegionalFormats::formatNumber(value.toDouble(), 2);
    default:
        return value.toString();
    }
}

QString itemText(const FilterItem& item, const QString& caption) {
    // A blank item ignores its values: the operator <> reads as "not empty" and any other operator
    // as "empty".
    if (item.blank)
        return caption +
               (item.op == QLatin1String("<>") ? QStringLiteral(" boş değil") : QStringLiteral(" boş"));
    if (item.op == QLatin1String("BETWEEN"))
        return caption + " " + valueText(item, item.values.value(0)) + " ile " +
               valueText(item, item.values.value(1)) + " arasında";
    const QString value = valueText(item, item.values.value(0));
    // For text kinds, both = and LIKE read as "begins with", so caption Adı with value Ali gives:
    // Adı "Ali" ile başlar.
    if (quotesAsText(item.kind) && (item.op == QLatin1String("=") || item.op == QLatin1String("LIKE")))
        return caption + " " + value + " ile başlar";
    if (item.op == QLatin1String("NOT LIKE"))
        return caption + " " + value + " ile başlamaz";
    // Any remaining operator is shown as its symbol between the caption and the value.
    return caption + " " + item.op + " " + value;
}

QString listText(const FilterList& list, const FilterDescription::CaptionOf& captionOf, bool nested) {
    if (!list.active)
        return {};
    QStringList parts;
    for (const FilterNode& node : list.nodes) {
        const QString part = std::visit(
            [&captionOf](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, FilterItem>)
                    return itemText(value, captionOf(value.column));
                else
                    return listText(value, captionOf, true);
            },
            node.value);
        if (!part.isEmpty())
            parts.append(part);
    }
    if (parts.isEmpty())
        return {};
    QString text = parts.join(list.orJoin ? QStringLiteral(" veya ") : QStringLiteral(" ve "));
    if (list.negated)
        return "Değil (" + text + ")";
    // The top-level list and a nested list with one part get no brackets, so an item A and a
    // two-item OR list give: A ve (B veya C).
    return nested && parts.size() > 1 ? "(" + text + ")" : text;
}

} // namespace

// The top call passes nested as false, so its text is bracketed only when negated.
QString FilterDescription::describe(const FilterList& criteria, const CaptionOf& captionOf) {
    return listText(criteria, captionOf, false);
}

} // namespace mirava
