#pragma once

#include "data/SqlDialect.h"

#include <QString>

namespace mirava {

// One declared column: what a table must at least have. The catalogue and the datasets declare
// their columns with it, and schema repair adds or widens columns from it.
struct FieldDef {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int size = 0; // characters of a text column; 0 for every other kind
    // An SQL literal: the column refuses empty values and takes this one when none is given. Empty:
    // the column allows empty values and has no default.
    QString notNullDefault{};

    bool isInteger() const { return kind == ColumnKind::Integer || kind == ColumnKind::AutoIncrement; }
    bool isNumeric() const {
        return kind == ColumnKind::Integer || kind == ColumnKind::SmallInt || kind == ColumnKind::Float ||
               kind == ColumnKind::Boolean || kind == ColumnKind::Bcd || kind == ColumnKind::AutoIncrement;
    }
};

} // namespace mirava
