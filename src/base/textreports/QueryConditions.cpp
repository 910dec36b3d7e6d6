/*
 * Builds the SQL condition of the query screen. Each filled row becomes a BETWEEN, >= or <= test
 * on the field's column, with the row's values turned into literals by the field's kind. Tests are
 * joined by AND or OR in row order, and the extra condition is added last. expression swaps a
 * field for the select-list expression it aliases, so the test does not depend on the alias.
 * readDate accepts several typed date forms. An unreadable number or date throws, so no partial
 * condition is ever returned.
 */
#include "textreports/QueryConditions.h"

#include "foundation/MiravaError.h"
#include "foundation/SqlQuote.h"

#include <QRegularExpression>
#include <QStringList>

namespace mirava {

namespace {

// Number values keep their typed text, with a decimal comma turned into a point: "12,5" becomes
// 12.5. BUGUN passes through so the working date can replace it later. Other dates go through the
// caller's dialect. Text is quoted from the untrimmed value.
QString Literal(const QString& value, const QueryField& field,
                const QueryConditions::DateLiteral& dateLiteral) {
    const QString text = value.trimmed();
    switch (field.kind) {
    case QueryField::Kind::Number: {
        bool ok = false;
        // The converted number is only a check and is discarded. The SQL gets the text itself.
        QString(text).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw MiravaError(field.name + QStringLiteral(" için sayı giriniz: ") + text);
        return QString(text).replace(u',', u'.');
    }
    case QueryField::Kind::Date: {
        if (text.compare(QLatin1String("BUGUN"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("BUGUN");
        const QDate date = QueryConditions::readDate(text);
        if (!date.isValid())
            throw MiravaError(field.name + QStringLiteral(" için tarih giriniz: ") + text);
        return dateLiteral(date);
    }
    case QueryField::Kind::Text:
        break;
    }
    return SqlQuote(value);
}

const QRegularExpression& LeadingConjunction() {
    static const QRegularExpression leading(QStringLiteral("^\\s*(AND|OR)\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    return leading;
}

} // namespace

// The formats are tried in order and the first valid date wins. An invalid QDate means none
// matched.
QDate QueryConditions::readDate(const QString& text) {
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

// Example: for "SELECT A.KOD, SUM(B.TUT) AS TOPLAM FROM …" and field TOPLAM, `before` ends after
// "SUM(B.TUT) ". The text after its last comma is " SUM(B.TUT) ", and with whitespace removed it
// becomes "SUM(B.TUT)". A field with no "AS" alias comes back unchanged.
QString QueryConditions::expression(const QString& statement, const QString& field) {
    const QRegularExpression alias(QStringLiteral("\\bAS\\s+") + QRegularExpression::escape(field) +
                                       QStringLiteral("\\b"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = alias.match(statement);
    if (!match.hasMatch())
        return field;
    const QString before = statement.left(match.capturedStart());
    const qsizetype comma = before.lastIndexOf(u',');
    const qsizetype select = before.lastIndexOf(QLatin1String("SELECT"), -1, Qt::CaseInsensitive);
    // The start is past whichever comes later, the last comma or the 6 letters of SELECT. This way
    // the first item of the select list is found too.
    const qsizetype from = qMax(comma + 1, select >= 0 ? select + 6 : 0);
    QString computed = before.mid(from);
    computed.remove(QRegularExpression(QStringLiteral("\\s")));
    return computed.isEmpty() ? field : computed;
}

QueryCondition QueryConditions::build(const QList<QueryConditionRow>& rows, const QList<QueryField>& fields,
                                      const QString& statement, const QString& extra,
                                      const DateLiteral& dateLiteral) {
    QStringList parts;
    QString description;
    for (const QueryConditionRow& row : rows) {
        const bool hasFirst = !row.first.trimmed().isEmpty();
        const bool hasLast = !row.last.trimmed().isEmpty();
        // Rows without a field, or with both values blank, add nothing to the SQL or the
        // description.
        if (row.field.trimmed().isEmpty() || (!hasFirst && !hasLast))
            continue;
        const QueryField field = QueryFields::find(fields, row.field.trimmed());
        const QString column = expression(statement, field.name);
        QString test;
        if (hasFirst && hasLast)
            test = column + QStringLiteral(" BETWEEN ") + Literal(row.first, field, dateLiteral) +
                   QStringLiteral(" AND ") + Literal(row.last, field, dateLiteral);
        else if (hasFirst)
            test = column + QStringLiteral(" >= ") + Literal(row.first, field, dateLiteral);
        else
            test = column + QStringLiteral(" <= ") + Literal(row.last, field, dateLiteral);
        // Each test after the first is preceded by its row's join word. The orWithPrevious flag of
        // the first row that is used is ignored.
        if (!parts.isEmpty())
            parts.append(row.orWithPrevious ? QStringLiteral("  OR  ") : QStringLiteral("  AND  "));
        parts.append(test);
        // Every used row is listed, with its values as typed, and each entry ends in ", ".
        description += field.name + QStringLiteral(": ") + row.first + QStringLiteral(" .. ") + row.last +
                       QStringLiteral(", ");
    }
    QString sql = parts.join(QString());
    const QString more = extra.trimmed();
    if (!more.isEmpty()) {
        // The extra condition is written to follow the built one ("AND KODU LIKE …"); with nothing
        // built before it, its leading conjunction would leave the statement broken.
        if (sql.isEmpty())
            sql = QString(more).remove(LeadingConjunction()).trimmed();
        else
            sql += (LeadingConjunction().match(more).hasMatch() ? QStringLiteral(" ")
                                                                : QStringLiteral(" AND ")) +
                   more;
    }
    QueryCondition condition;
    // The parentheses let a caller join this condition to another with AND without the OR joins
    // leaking out.
    if (!sql.isEmpty())
        condition.sql = u'(' + sql + u')';
    if (!description.isEmpty())
        condition.description = QStringLiteral(" Koşullar : ") + description;
    return condition;
}

} // namespace mirava
