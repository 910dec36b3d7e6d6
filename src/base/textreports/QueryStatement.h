#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace mirava {

// The statement of a query report on its way from the definition to the database.
class QueryStatement {
public:
    // Why the statement may not run for this user; empty when it may. `hasRight` answers for a
    // right of the user's group by caption.
    static QString refusal(const QString& statement, const std::function<bool(const QString&)>& hasRight);
    // The statement without its closing ORDER BY (one inside parentheses stays).
    static QString withoutOrder(const QString& statement);
    // Any ORDER BY cut off and the given one put in its place; unchanged without an order.
    static QString orderedBy(const QString& statement, const QString& order);
    // The layout with the group mark moved onto the slot of `field` in its band lines.
    static QStringList groupedBy(const QStringList& layout, const QString& field);
    // The text that runs: the condition after every WHERE, the working date for "BUGUN", double
    // quotes as apostrophes, and a trailing asterisk of a LIKE pattern as "%".
    static QString prepared(const QString& statement, const QString& condition, const QString& workingDate);
    // Whether the statement reads rows (and is printed) rather than changing data.
    static bool readsRows(const QString& statement);
};

} // namespace mirava
