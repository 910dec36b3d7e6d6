#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mirava {

struct ReportDefinition;

// A field the query screen offers for conditions, ordering and grouping. The layout says how its
// values are written in SQL: ":D" after the slot's name marks a date, ":N" a number.
struct QueryField {
    enum class Kind { Text, Date, Number };
    QString name;
    Kind kind = Kind::Text;
};

// The fields of a query report: the slots of its band lines (of every line for a single-record
// form), each once, in the order they first appear; row numbers and formulas are no fields.
class QueryFields {
public:
    static QList<QueryField> of(const ReportDefinition& definition);
    static QList<QueryField> of(const QStringList& layout, bool singleRecord);
    // The field of that name, ignoring case; a text field when the layout does not name it.
    static QueryField find(const QList<QueryField>& fields, const QString& name);
};

} // namespace mirava
