/*
 * translate gives nothing for an inactive root and otherwise walks the tree with list. list joins
 * each node's text with AND or OR and puts nested lists in parentheses. item picks a blank test, a
 * flag test, a date or clock clause, a lookup subquery or a plain comparison for each leaf.
 * valueText, normalisedText and literal build the value side. The dialect and the guest-name
 * switch are the only state, fixed for one translation.
 */
#include "data/lists/GridFilterTranslator.h"

#include "data/lists/PeriodRange.h"
#include "foundation/AsciiUpperKey.h"
#include "foundation/SqlQuote.h"

namespace mirava {

namespace {

const QString kAnd = QStringLiteral(" AND ");
const QString kOr = QStringLiteral(" OR ");
// The filter row's operator after a wildcard was typed; the blanks are part of the written text.
const QString kLike = QStringLiteral(" LIKE ");

bool isOp(const QString& op, const char* text) {
    return op.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

bool isLikeOp(const QString& op) {
    return isOp(op, "LIKE") || isOp(op, "NOT LIKE");
}

bool isTextKind(ColumnKind kind) {
    return kind == ColumnKind::Text || kind == ColumnKind::Memo;
}

// Two or more values form a BETWEEN pair; only the first two are used.
bool isRange(const FilterItem& item) {
    return item.values.size() >= 2;
}

bool isBoolean(const FilterItem& item) {
    // Reached only after item has checked that values is not empty, which first() needs.
    return item.kind == ColumnKind::Boolean || item.values.first().typeId() == QMetaType::Bool;
}

// Equality and patterns on text compare on the folded key, as a case-insensitive Turkish collation
// would; ordering comparisons and ranges keep the column's own order.
bool foldsCase(const FilterItem& item, const QString& op) {
    return isTextKind(item.kind) && (isOp(op, "=") || isOp(op, "<>") || isLikeOp(op));
}

// A qualified name such as "T.MADI1" is compared on its part after the last dot.
bool isGuestNameColumn(const QString& column) {
    const QString name = column.section('.', -1);
    return name.compare(QLatin1String("MADI1"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("VNO"), Qt::CaseInsensitive) == 0;
}

// Both engines hand a date-time out as "yyyy-MM-dd HH:mm:ss" text (the shared server under the ISO
// date style its driver sets), so the clock time is the same five characters on both.
QString clockOf(const QString& column) {
    // In "yyyy-MM-dd HH:mm:ss" the date fills characters 1 to 10 and a space the 11th, so five
    // characters from the 12th are "HH:mm".
    return "SUBSTR(CAST(" + column + " AS VARCHAR(19)), 12, 5)";
}

} // namespace

QString GridFilterTranslator::translate(const FilterList& root, const SqlDialect& dialect,
                                        bool containsSearchOnGuestNames) {
    if (!root.active)
        return {};
    return GridFilterTranslator(dialect, containsSearchOnGuestNames).list(root);
}

QString GridFilterTranslator::list(const FilterList& criteria) const {
    // Each clause is appended with the join after it, and the trailing join is chopped at the end.
    // In AND, items a and b, then nested n, then item c give "a AND b AND (n)", then "(a AND b AND
    // (n)) AND c".
    const QString& join = criteria.orJoin ? kOr : kAnd;
    QString text;
    for (const FilterNode& node : criteria.nodes) {
        if (const auto* nested = std::get_if<FilterList>(&node.value)) {
            // An inactive or empty nested list adds nothing, not even parentheses.
            const QString inner = nested->active ? list(*nested) : QString();
            if (inner.isEmpty())
                continue;
            if (text.isEmpty())
                text = inner;
            else if (text.endsWith(join))
                text += "(" + inner + ")";
            else
                text = "(" + text + ")" + join + "(" + inner + ")";
            continue;
        }
        const QString clause = item(std::get<FilterItem>(node.value));
        if (clause.isEmpty())
            continue;
        // Text without a trailing join ends with a nested list; it is wrapped first so the next
        // join does not bind into it.
        if (!text.isEmpty() && !text.endsWith(kOr) && !text.endsWith(kAnd))
            text = "(" + text + ")" + join;
        text += clause + join;
    }
    if (text.endsWith(join))
        text.chop(join.size());
    if (criteria.negated && !text.isEmpty())
        return "NOT (" + text + ")";
    return text;
}

QString GridFilterTranslator::item(const FilterItem& item) const {
    if (item.blank)
        return blankTest(item);
    if (item.values.isEmpty())
        return {};
    QString op = item.op.trimmed();
    // Text under "=" gets a trailing "%" from normalisedText, so "ahm" becomes LIKE 'ahm%'; a "%"
    // typed into any value also switches to LIKE, except under "<>" and "NOT LIKE".
    if (normalisedText(item, item.values.first(), op).endsWith('%') && !isOp(op, "<>") &&
        !isOp(op, "NOT LIKE"))
        op = kLike;
    const QString column = m_dialect.quoteIdentifier(item.isLookup() ? item.lookup.shownColumn : item.column);
    if (isBoolean(item)) {
        // Flags are small integers on both engines: "true" is anything but 0.
        const bool on = item.values.first().toBool();
        // "Evet" with "=" becomes "<> 0", so any non-zero flag counts; "Hayır" with "=" gives "=
        // '0'".
        if (on && isOp(op, "="))
            return " (" + column + " <> 0 )";
        return " (" + column + " " + op + " " + (on ? "'1'" : "'0'") + ")";
    }
    // A looked-up date skips this and goes through the subquery, with literal writing the date.
    if (item.kind == ColumnKind::DateTime && !item.isLookup())
        return dateClause(item, column, op);
    // Folding the column through the dialect and the literal through AsciiUpperKey makes both
    // sides comparable.
    const QString compared = foldsCase(item, op) ? m_dialect.asciiUpper(column) : column;
    // The row's key must be among the lookup table's keys whose shown column matches the value.
    if (item.isLookup())
        return " (" + m_dialect.quoteIdentifier(item.lookup.keyColumn) + " IN (SELECT " +
               m_dialect.quoteIdentifier(item.lookup.lookupKey) + " FROM " +
               m_dialect.quoteIdentifier(item.lookup.table) + " WHERE  (" + compared + " " + op + " " +
               valueText(item, op) + " ))) ";
    return " (" + compared + " " + op + " " + valueText(item, op) + ")";
}

QString GridFilterTranslator::blankTest(const FilterItem& item) const {
    // A looked-up value is blank when the row holds no key.
    const QString column = m_dialect.quoteIdentifier(item.isLookup() ? item.lookup.keyColumn : item.column);
    if (isOp(item.op, "="))
        return " (" + column + " IS NULL)";
    if (isOp(item.op, "<>"))
        return " (" + column + " IS NOT NULL)";
    return {};
}

QString GridFilterTranslator::dateClause(const FilterItem& item, const QString& column,
                                         const QString& op) const {
    if (item.isClock())
        return clockClause(item, column, op);
    const QVariant& first = item.values.first();
    if (isRange(item)) {
        const QDate from = first.toDate();
        const QDate to = item.values.at(1).toDate();
        // If either end is unreadable, the whole condition is dropped.
        if (!from.isValid() || !to.isValid())
            return {};
        // The last day counts whole, as on the period bar: a row at 14:00 on it is inside the range.
        return " " + PeriodRange::condition(item.column, from, to, m_dialect);
    }
    const QDate date = first.toDate();
    if (!date.isValid())
        return {};
    return " (" + column + op + " " + m_dialect.dateLiteral(date) + ")";
}

QString GridFilterTranslator::clockClause(const FilterItem& item, const QString& column,
                                          const QString& op) const {
    const QTime time = item.values.first().toTime();
    // A range may start or end at midnight; only a single 00:00 value is treated as empty.
    if (isRange(item)) {
        const QTime last = item.values.at(1).toTime();
        if (!time.isValid() || !last.isValid())
            return {};
        return " ( " + clockOf(column) + " BETWEEN " + m_dialect.timeLiteral(time, QStringLiteral("HH:mm")) +
               " AND " + m_dialect.timeLiteral(last, QStringLiteral("HH:mm")) + ")";
    }
    // A time column's empty editor holds midnight: that is no filter.
    if (!time.isValid() || (time.hour() == 0 && time.minute() == 0))
        return {};
    return " ( " + clockOf(column) + op + " " + m_dialect.timeLiteral(time, QStringLiteral("HH:mm")) + ")";
}

QString GridFilterTranslator::valueText(const FilterItem& item, const QString& op) const {
    QStringList literals;
    // A BETWEEN pair yields "low AND high" after the operator; any other operator uses the first
    // value only.
    for (qsizetype i = 0; i < (isRange(item) ? 2 : 1); ++i) {
        const QVariant& value = item.values.at(i);
        // item.op decides the trailing "%" here, not the LIKE chosen in item; for text "=" both
        // give "ahm%".
        QString text = normalisedText(item, value, item.op);
        // With the guest-name switch, "ahm%" becomes "%ahm%", so a name matches anywhere.
        if (isLikeOp(op) && m_containsOnGuestNames && isGuestNameColumn(item.column) && !text.startsWith('%'))
            text.prepend('%');
        literals.append(literal(item, value, text, op));
    }
    return literals.join(kAnd);
}

QString GridFilterTranslator::normalisedText(const FilterItem& item, const QVariant& value,
                                             const QString& op) const {
    QString text = value.toString();
    // Typed letters match from the start of the value; "<>" and ordering compare the value as typed.
    const bool startsWith = isTextKind(item.kind) && !isRange(item) && (isOp(op, "=") || isLikeOp(op));
    if (startsWith && !text.isEmpty() && !text.endsWith('%'))
        text += '%';
    return text;
}

QString GridFilterTranslator::literal(const FilterItem& item, const QVariant& value, const QString& text,
                                      const QString& op) const {
    switch (item.kind) {
    case ColumnKind::DateTime:
        // Only a looked-up date reaches this case; other dates go through dateClause.
        return m_dialect.dateLiteral(value.toDate());
    case ColumnKind::Float:
    case ColumnKind::Bcd: {
        bool ok = false;
        // A decimal comma is read as a dot; text that is no number, such as one ending in "%",
        // stays a quoted string.
        const double number = QString(text).replace(',', '.').toDouble(&ok);
        return ok ? SqlDialect::numberLiteral(number) : SqlQuote(text);
    }
    default:
        // Integer and other values are quoted too; they are folded only for text columns under
        // equality or a pattern.
        return SqlQuote(foldsCase(item, op) ? AsciiUpperKey(text) : text);
    }
}

} // namespace mirava
