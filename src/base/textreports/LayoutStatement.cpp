/*
 * Prepares a layout's SQL text: the working-date word becomes a date literal, and a condition is
 * put into every WHERE.
 */
#include "textreports/LayoutStatement.h"

namespace mirava {

QString LayoutStatement::withWorkingDate(const QString& sql, const QString& dateLiteral) {
    QString text = sql;
    return text.replace(QLatin1String("BUGUN"), dateLiteral, Qt::CaseInsensitive);
}

QString LayoutStatement::withCondition(const QString& sql, const QString& condition) {
    if (condition.trimmed().isEmpty())
        return sql;
    static const QLatin1String where("WHERE");
    const QString insert = condition + QStringLiteral(" AND ");
    QString text = sql;
    for (qsizetype at = text.indexOf(where, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(where, at + where.size() + 1 + insert.size(), Qt::CaseInsensitive)) {
        text.insert(qMin(at + where.size() + 1, text.size()), insert);
    }
    return text;
}

} // namespace mirava
