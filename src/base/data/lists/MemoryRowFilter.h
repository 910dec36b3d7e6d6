#pragma once

#include "data/lists/FilterCriteria.h"

#include <functional>

namespace mirava {

// A filter row's criteria applied to rows already read, for grids that filter what they hold
// instead of asking the server again. It reads the criteria as the server would: a text matches from
// its start ("%" and "_" as wildcards), ignoring case and Turkish letters ("şule" finds "ŞULE" and
// "Sule"); numbers, dates and flags compare by value.
class MemoryRowFilter {
public:
    using ValueOf = std::function<QVariant(const QString& column)>;

    static bool matches(const FilterList& criteria, const ValueOf& valueOf);
    static bool matches(const FilterItem& item, const QVariant& value);
};

} // namespace mirava
