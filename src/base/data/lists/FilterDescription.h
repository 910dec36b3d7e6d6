#pragma once

#include "data/lists/FilterCriteria.h"

#include <functional>

namespace mirava {

// A list's filter in words, for the line under the grid that tells what the list is narrowed to:
//   Adı "ahm" ile başlar ve Yaş >= 5
// Empty when nothing filters.
class FilterDescription {
public:
    using CaptionOf = std::function<QString(const QString& column)>;

    static QString describe(const FilterList& criteria, const CaptionOf& captionOf);
};

} // namespace mirava
