#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>

namespace mirava {

class TMiravaDB;

// What a failed write means for the person at the desk, read from each engine's own report: a
// duplicate key (the counter is behind), a required column left empty, or a row that other rows
// still refer to (with the referencing table).
struct DbErrorInfo {
    enum class Kind { Other, DuplicateKey, NotNull, ForeignKey };

    Kind kind = Kind::Other;
    QString column;           // the empty column, or the duplicated key column when the engine names it
    QString referencingTable; // for a refused delete

    // `table` and `key` describe the row written or deleted; when the engine does not name the
    // referencing table, it is looked up among the tables that refer to `table`.
    static DbErrorInfo classify(const QSqlError& error, TMiravaDB& db, const QString& table,
                                const QVariant& key);

    // The first group `pattern` captures in `text` (case-insensitive), upper-cased; empty without a match.
    static QString captured(const QString& text, const QString& pattern);
};

} // namespace mirava
