#pragma once

#include "data/SqlDialect.h"

#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int size = 0; // characters of a sized text column
    bool identity = false;
    QString defaultExpr; // as the engine reports it; empty without a default
    bool notNull = false;
    bool generated = false; // computed by the database; never written
};

// The columns a table has on its engine, read from the catalog and kept per connection until the
// schema is changed through the program, so opening a list does not query the catalog each time.
class TableSchema {
public:
    // Empty when the table (or view) does not exist.
    static QVector<ColumnInfo> columns(TMiravaDB& db, const QString& table);
    static void invalidate(TMiravaDB& db, const QString& table);
    // Every table of the connection, for when it opens again (maybe on another database).
    static void forget(const TMiravaDB& db);
    static ColumnKind kindOf(const QString& sqlType, int size);
};

} // namespace mirava
