#pragma once

#include "data/SqlDialect.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <variant>

namespace mirava {

// One condition of a list grid's filter row, as the grid holds it, without any widget type, so the
// rules that turn it into SQL can be tested headless. Every member starts empty, so a grid names only
// what it sets.
struct FilterItem {
    QString column{};
    ColumnKind kind = ColumnKind::Text;
    QString op{}; // "=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE" or "BETWEEN"
    QVariantList values{};
    bool blank = false; // the item asks for rows without a value
    QString displayFormat{};
    // A column showing a value looked up from another table; an empty table means a plain column.
    struct Lookup {
        QString keyColumn{}; // the list table's column holding the key
        QString table{};
        QString lookupKey{}; // the key column of the looked-up table
        QString shownColumn{};
    } lookup{};

    bool isLookup() const { return !lookup.table.isEmpty(); }
    // A date-time column shown as its clock time ("HH:MM"): its values are compared as such.
    bool isClock() const { return isClockFormat(displayFormat); }
    static bool isClockFormat(const QString& format) {
        return format.compare(QLatin1String("HH:MM"), Qt::CaseInsensitive) == 0;
    }
};

struct FilterNode;

// Conditions joined by AND (or OR), possibly negated; lists nest.
struct FilterList {
    bool orJoin = false;
    bool negated = false;
    bool active = true;
    QVector<FilterNode> nodes{};
};

struct FilterNode {
    FilterNode(FilterItem item) : value(std::move(item)) {}
    FilterNode(FilterList list) : value(std::move(list)) {}

    std::variant<FilterItem, FilterList> value;
};

} // namespace mirava
