#pragma once

#include <QVariant>
#include <functional>

namespace mirava {

// A list's value at a row and column, as the list computations read it: a dataset on screen, a
// plain table in a test.
using RowValueAt = std::function<QVariant(int row, int column)>;

} // namespace mirava
