#pragma once

#include "textreports/QueryFields.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace mirava {

// One condition row of the query screen: a field between a first and a last value, joined to the
// row before it by "Ve" or, when `orWithPrevious`, by "Veya".
struct QueryConditionRow {
    QString field;
    QString first;
    QString last;
    bool orWithPrevious = false;
};

// The condition a query report runs under, and the line that tells the reader which it was.
struct QueryCondition {
    QString sql;         // empty: no condition; otherwise in parentheses
    QString description; // " Koşullar : <field>: <first> .. <last>, …"
};

// Turns the rows of the query screen and its extra condition into SQL. Values typed into the
// boxes are data: texts are quoted, dates become date literals ("BUGUN" stays for the working
// date) and numbers must read as numbers; only the extra condition is SQL as typed.
class QueryConditions {
public:
    using DateLiteral = std::function<QString(const QDate&)>;

    // Throws MiravaError naming the field when a number or date value cannot be read.
    static QueryCondition build(const QList<QueryConditionRow>& rows, const QList<QueryField>& fields,
                                const QString& statement, const QString& extra,
                                const DateLiteral& dateLiteral);
    // The field as the statement's select list computes it ("… AS FIELD"), or the field itself.
    static QString expression(const QString& statement, const QString& field);
    // A date typed into a value box: "dd.MM.yyyy" as the desk writes it, or ISO.
    static QDate readDate(const QString& text);
};

} // namespace mirava
