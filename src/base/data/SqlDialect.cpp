/*
 * The engine-independent part of SqlDialect: the factory choosing between the two dialects,
 * identifier quoting against a fixed reserved-word list, the column types both engines share, and
 * the literal helpers. Each engine's virtual hooks supply the rest: columnType falls back to
 * engineColumnType or identityColumn, and quoteIdentifier asks engine() which spelling to quote.
 * columnKindOf maps the value type a driver hands over to a ColumnKind.
 */
#include "data/SqlDialect.h"

#include "data/PostgresDialect.h"
#include "data/SqliteDialect.h"
#include "foundation/SqlQuote.h"

#include <QSet>

namespace mirava {

std::unique_ptr<SqlDialect> SqlDialect::create(DbEngine engine) {
    // Any engine other than PostgreSQL gets the SQLite dialect.
    if (engine == DbEngine::PostgreSQL)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

bool SqlDialect::isReservedWord(const QString& name) {
    // The set is built once, on first use. Its entries are upper case, which is why the lookup
    // upper-cases the name.
    static const QSet<QString> words{"ALL",
                                     "AND",
                                     "ANY",
                                     "ARRAY",
                                     "AS",
                                     "ASC",
                                     "BETWEEN",
                                     "BOTH",
                                     "CASE",
                                     "CAST",
                                     "CHECK",
                                     "COLLATE",
                                     "COLUMN",
                                     "CONSTRAINT",
                                     "CREATE",
                                     "CROSS",
                                     "CURRENT_DATE",
                                     "CURRENT_TIME",
                                     "CURRENT_TIMESTAMP",
                                     "CURRENT_USER",
                                     "DEFAULT",
                                     "DELETE",
                                     "DESC",
                                     "DISTINCT",
                                     "DO",
                                     "DROP",
                                     "ELSE",
                                     "END",
                                     "EXCEPT",
                                     "EXISTS",
                                     "FALSE",
                                     "FETCH",
                                     "FOR",
                                     "FOREIGN",
                                     "FROM",
                                     "FULL",
                                     "GRANT",
                                     "GROUP",
                                     "HAVING",
                                     "IN",
                                     "INDEX",
                                     "INNER",
                                     "INSERT",
                                     "INTERSECT",
                                     "INTO",
                                     "IS",
                                     "JOIN",
                                     "KEY",
                                     "LEADING",
                                     "LEFT",
                                     "LIKE",
                                     "LIMIT",
                                     "LOG",
                                     "NOT",
                                     "NULL",
                                     "OFFSET",
                                     "ON",
                                     "ONLY",
                                     "OR",
                                     "ORDER",
                                     "OUTER",
                                     "PRIMARY",
                                     "REFERENCES",
                                     "RIGHT",
                                     "SELECT",
                                     "SESSION_USER",
                                     "SET",
                                     "SOME",
                                     "START",
                                     "TABLE",
                                     "THEN",
                                     "TO",
                                     "TRAILING",
                                     "TRUE",
                                     "UNION",
                                     "UNIQUE",
                                     "UPDATE",
                                     "USER",
                                     "USING",
                                     "VALUES",
                                     "WHEN",
                                     "WHERE",
                                     "WINDOW",
                                     "WITH"};
    // The check ignores case, so "order", "Order" and "ORDER" all count as reserved.
    return words.contains(name.toUpper());
}

QString SqlDialect::quoteIdentifier(const QString& name) const {
    // Example: "USER" becomes "user" in double quotes on PostgreSQL and "USER" in double quotes on
    // SQLite, while "ADI" stays bare on both engines.
    if (!isReservedWord(name))
        return name;
    // PostgreSQL folds unquoted names to lower case, so the quoted spelling must be lower case too.
    const QString spelled = engine() == DbEngine::PostgreSQL ? name.toLower() : name.toUpper();
    return '"' + spelled + '"';
}

QString SqlDialect::columnType(ColumnKind kind, int size) const {
    switch (kind) {
    case ColumnKind::Text:
        // The declared size becomes the length. For example, size 40 gives VARCHAR(40).
        return QStringLiteral("VARCHAR(%1)").arg(size);
    case ColumnKind::Memo:
        return QStringLiteral("TEXT");
    case ColumnKind::Integer:
        return QStringLiteral("INTEGER");
    case ColumnKind::SmallInt:
    case ColumnKind::Boolean:
        // Booleans are stored as SMALLINT on both engines.
        return QStringLiteral("SMALLINT");
    case ColumnKind::Bcd:
        // Up to 18 digits in all, 2 of them after the point.
        return QStringLiteral("DECIMAL(18,2)");
    case ColumnKind::AutoIncrement:
        return identityColumn();
    case ColumnKind::Blob:
    case ColumnKind::Float:
    case ColumnKind::DateTime:
    case ColumnKind::Guid:
        // These four kinds differ between the engines and fall through to engineColumnType after
        // the switch.
        break;
    }
    return engineColumnType(kind);
}

QString SqlDialect::isNull(const QString& expr, const QString& fallback) const {
    // Example: isNull("TUTAR", "0") gives COALESCE(TUTAR, 0), which is 0 when TUTAR is NULL.
    return "COALESCE(" + expr + ", " + fallback + ")";
}

QString SqlDialect::timeLiteral(const QTime& time, const QString& format) const {
    // Formats the time with the given Qt pattern and turns the result into a string literal with
    // SqlQuote.
    return SqlQuote(time.toString(format));
}

QString SqlDialect::numberLiteral(double value) {
    // Uses up to 15 significant digits, so 0.1 + 0.2 prints as 0.3 and 1e20 prints as 1e+20. Any
    // comma becomes a point.
    return QString::number(value, 'g', 15).replace(',', '.');
}

ColumnKind columnKindOf(int metaType) {
    // Signed, unsigned and 64-bit integers all map to Integer. Only Short and UShort map to
    // SmallInt.
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ColumnKind::Integer;
    case QMetaType::Short:
    case QMetaType::UShort:
        return ColumnKind::SmallInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnKind::Float;
    case QMetaType::Bool:
        return ColumnKind::Boolean;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    // A bare time also maps to DateTime.
    case QMetaType::QTime:
        return ColumnKind::DateTime;
    case QMetaType::QByteArray:
        return ColumnKind::Blob;
    // Every other type, strings included, is treated as Text.
    default:
        return ColumnKind::Text;
    }
}

} // namespace mirava
