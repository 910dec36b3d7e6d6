#include "data/SqliteDialect.h"

#include "data/DbErrorInfo.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TableSchema.h"
#include "foundation/SqlQuote.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace mirava {

namespace {
// The one text form for stored date-times; dateTimeLiteral and bindValue both use it, so a literal
// and a bound value compare equal.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Wraps strftime so the date part comes back as a number rather than zero-padded text, e.g. '%m'
// on March gives 3, not '03'.
QString strftimeInt(const QString& pattern, const QString& expr) {
    return "CAST(strftime('" + pattern + "', " + expr + ") AS INTEGER)";
}
} // namespace

// A date becomes midnight of that day in the full date-time text, the same as a bound QDate, so a
// date column compares equal to it.
QString SqliteDialect::dateLiteral(const QDate& date) const {
    return SqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00");
}

QString SqliteDialect::dateTimeLiteral(const QDateTime& dateTime) const {
    return SqlQuote(dateTime.toString(kDateTimeFormat));
}

QString SqliteDialect::now() const {
    return QStringLiteral("datetime('now', 'localtime')");
}

// Midnight of today in the stored text form, not a bare date, so it compares against date-time
// columns.
QString SqliteDialect::today() const {
    return QStringLiteral("datetime(date('now', 'localtime'))");
}

// Truncates to the day and writes it back as a midnight date-time, keeping the same text form as
// the columns it is compared with.
QString SqliteDialect::dateOnly(const QString& expr) const {
    return "datetime(date(" + expr + "))";
}

// Both sides drop their time of day first, so only calendar days count: a first value late on the
// 10th and a last value early on the 13th give 3. The result is last minus first, so it is
// negative when last is earlier.
QString SqliteDialect::daysBetween(const QString& first, const QString& last) const {
    return "CAST(julianday(date(" + last + ")) - julianday(date(" + first + ")) AS INTEGER)";
}

// Builds the modifier with an explicit sign: -3 gives '-3 days' (the minus comes from the number
// itself), 5 gives '+5 days', and 0 gives '+0 days'.
QString SqliteDialect::addDays(const QString& expr, int days) const {
    return QStringLiteral("datetime(%1, '%2%3 days')").arg(expr, days < 0 ? "" : "+").arg(days);
}

QString SqliteDialect::monthOf(const QString& expr) const {
    return strftimeInt("%m", expr);
}

QString SqliteDialect::dayOf(const QString& expr) const {
    return strftimeInt("%d", expr);
}

QString SqliteDialect::yearOf(const QString& expr) const {
    return strftimeInt("%Y", expr);
}

// Counts weeks from the year's first day rather than by calendar weeks: day 1 to 7 is week 1, day
// 8 (%j = 8) gives (8 - 1) / 7 + 1 = 2.
QString SqliteDialect::weekOfYear(const QString& expr) const {
    return "((" + strftimeInt("%j", expr) + " - 1) / 7 + 1)";
}

// Calls the custom function registered under kAsciiUpperFunction on each connection.
QString SqliteDialect::asciiUpper(const QString& expr) const {
    return QString::fromLatin1(kAsciiUpperFunction) + "(" + expr + ")";
}

// Only Blob, Float and DateTime get their own type names; every other kind maps to VARCHAR(36).
QString SqliteDialect::engineColumnType(ColumnKind kind) const {
    switch (kind) {
    case ColumnKind::Blob:
        return QStringLiteral("BLOB");
    case ColumnKind::Float:
        return QStringLiteral("FLOAT");
    case ColumnKind::DateTime:
        return QStringLiteral("DATETIME");
    default:
        return QStringLiteral("VARCHAR(36)");
    }
}

QString SqliteDialect::identityColumn() const {
    return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString SqliteDialect::generatedColumn(const QString& type, const QString& expr) const {
    return type + " GENERATED ALWAYS AS (" + expr + ") VIRTUAL";
}

// Matches views as well as tables, and compares names in upper case so any spelling finds the
// object; the name goes in as a quoted literal.
QString SqliteDialect::tableExistsSql(const QString& table) const {
    return "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND upper(name) = upper(" +
           SqlQuote(table) + ")";
}

QString SqliteDialect::columnExistsSql(const QString& table, const QString& column) const {
    return "SELECT 1 FROM pragma_table_info(" + SqlQuote(table) + ") WHERE upper(name) = upper(" +
           SqlQuote(column) + ")";
}

// The four statements must run in this order: the new column must exist and hold the values before
// the old one is dropped, and the old name must be free before the rename. Existing NULLs become
// the given value through COALESCE. The value is pasted in as SQL text.
QStringList SqliteDialect::makeNotNullSql(const QString& table, const QString& column, const QString& type,
                                          const QString& value) const {
    // The engine cannot change a column's constraints: a new column takes the values and the name.
    const QString t = quoteIdentifier(table);
    const QString c = quoteIdentifier(column);
    const QString filled = quoteIdentifier(column + "_YENI");
    return {"ALTER TABLE " + t + " ADD COLUMN " + filled + " " + type + " NOT NULL DEFAULT " + value,
            "UPDATE " + t + " SET " + filled + " = COALESCE(" + c + ", " + value + ")",
            "ALTER TABLE " + t + " DROP COLUMN " + c,
            "ALTER TABLE " + t + " RENAME COLUMN " + filled + " TO " + c};
}

// Returns an empty statement; this dialect sets no per-statement timeout.
QString SqliteDialect::statementTimeoutSql(int) const {
    return {};
}

// Returns an empty statement; this dialect sets no per-transaction timeout.
QString SqliteDialect::transactionTimeoutSql(int) const {
    return {};
}

QString SqliteDialect::beginStatement() const {
    // A plain begin is deferred: two readers that both go on to write would deadlock.
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDialect::lockRowsClause() const {
    // The immediate begin already holds the whole file's write lock.
    return QString();
}

// Each hex(randomblob(2)) gives four hex digits; substr(..., 2) keeps the last three, so the '4'
// in front makes the third group four digits long and fixes the version. The fourth group opens
// with one of 8, 9, a or b, picked by abs(random()) % 4 + 1. lower() then turns the whole id into
// lower case.
QString SqliteDialect::newGuidExpr() const {
    // A version-4 id in the shared server's text form: random hex with the version and variant digits.
    return QStringLiteral(
        "(lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || "
        "substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + abs(random()) % 4, 1) || "
        "substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6))))");
}

bool SqliteDialect::enforcesTextSize() const {
    return false;
}

QVector<ColumnInfo> SqliteDialect::readColumns(TMiravaDB& db, const QString& table) const {
    QueryResult rows;
    QVector<ColumnInfo> result;
    if (!db.run(QStringLiteral("SELECT name, type, pk, dflt_value, \"notnull\", hidden FROM "
                               "pragma_table_xinfo(?) ORDER BY cid"),
                {table}, &rows))
        return result;
    // A composite primary key gives several rows with pk > 0, and none of them may count as an
    // identity.
    int keyColumns = 0;
    for (int r = 0; r < rows.rowCount(); ++r)
        keyColumns += rows.value(r, 2).toInt() > 0 ? 1 : 0;
    // Every lone INTEGER PRIMARY KEY could number itself, but only the ones declared AUTOINCREMENT are
    // identity columns; the others take their keys from the counters like on the shared server.
    QueryResult declaration;
    db.run(QStringLiteral("SELECT sql FROM sqlite_master WHERE upper(name) = upper(?)"), {table},
           &declaration);
    // The AUTOINCREMENT test looks at the table's whole declaration text, not at one column.
    const bool autoIncrement =
        declaration.value(0, 0).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    // Takes the first number after an opening bracket: 'VARCHAR(36)' gives 36, 'NUMERIC(10,2)'
    // gives 10, and a type with no brackets gives 0.
    static const QRegularExpression sizePattern(QStringLiteral("\\((\\d+)"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        ColumnInfo c;
        c.name = rows.value(r, 0).toString();
        const QString type = rows.value(r, 1).toString().toUpper();
        const auto match = sizePattern.match(type);
        c.size = match.hasMatch() ? match.captured(1).toInt() : 0;
        c.kind = TableSchema::kindOf(type, c.size);
        // An identity needs all four conditions: AUTOINCREMENT in the declaration, a type of
        // exactly INTEGER, pk position 1, and a single key column.
        c.identity = autoIncrement && type == QLatin1String("INTEGER") && rows.value(r, 2).toInt() == 1 &&
                     keyColumns == 1;
        c.defaultExpr = rows.value(r, 3).toString();
        c.notNull = rows.value(r, 4).toInt() != 0;
        // Hidden 2 and 3 are the virtual and the stored computed columns.
        c.generated = rows.value(r, 5).toInt() >= 2;
        // The AutoIncrement kind replaces whatever kind the type name gave.
        if (c.identity)
            c.kind = ColumnKind::AutoIncrement;
        result.append(c);
    }
    return result;
}

DbErrorInfo SqliteDialect::classifyError(const QSqlError& error) const {
    // The engine has no error codes for constraints, only its fixed English texts.
    DbErrorInfo info;
    // Both texts are searched together, because the constraint message may be in either one.
    const QString text = error.databaseText() + " " + error.driverText();
    // Captures the word after the dot in 'constraint failed: TABLE.COLUMN', e.g. 'UNIQUE
    // constraint failed: ORDERS.CODE' gives CODE.
    const QString failedColumn = QStringLiteral("constraint failed: [^.]+\\.(\\w+)");
    // Primary key violations are reported as duplicate keys too; that match ignores case.
    if (text.contains(QLatin1String("UNIQUE constraint failed")) ||
        text.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)) {
        info.kind = DbErrorInfo::Kind::DuplicateKey;
        info.column = DbErrorInfo::captured(text, failedColumn);
    } else if (text.contains(QLatin1String("NOT NULL constraint failed"))) {
        info.kind = DbErrorInfo::Kind::NotNull;
        info.column = DbErrorInfo::captured(text, failedColumn);
    } else if (text.contains(QLatin1String("FOREIGN KEY constraint failed"))) {
        info.kind = DbErrorInfo::Kind::ForeignKey;
    }
    return info;
}

// Takes one bound parameter, the referenced table. It returns each table name together with its
// referencing column, joining every table to its own foreign-key list.
QString SqliteDialect::referencingColumnsSql() const {
    return QStringLiteral("SELECT m.name, f.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                          "WHERE m.type = 'table' AND upper(f.\"table\") = upper(?)");
}

// Converts Qt types into the forms the columns store. Date-times and dates become the stored text
// form (a date at midnight) and times become HH:mm:ss. Booleans become 1 or 0. A null value and
// any other type pass through unchanged.
QVariant SqliteDialect::bindValue(const QVariant& value) const {
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(kDateTimeFormat);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00";
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

} // namespace mirava
