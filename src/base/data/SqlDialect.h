#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <memory>

class QSqlDatabase;
class QSqlError;

namespace mirava {

class TMiravaDB;
struct ColumnInfo;
struct DbErrorInfo;

enum class DbEngine { SQLite, PostgreSQL };

enum class ColumnKind {
    Text,
    Memo,
    Blob,
    Integer,
    SmallInt,
    Float,
    DateTime,
    Boolean,
    Bcd,
    AutoIncrement,
    Guid
};

// The kind of a column whose values a driver hands over as this type.
ColumnKind columnKindOf(int metaType);

// Everything that differs between the embedded and the shared database engine. Code asks the
// dialect instead of writing engine-specific SQL, so one statement text serves both.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;

    static std::unique_ptr<SqlDialect> create(DbEngine engine);

    virtual DbEngine engine() const = 0;
    virtual QString driverName() const = 0;

    // Names are the system's own upper-case words; only reserved words need quoting, and the
    // quoted form must denote the same object as the unquoted one on every engine.
    QString quoteIdentifier(const QString& name) const;
    static bool isReservedWord(const QString& name);

    QString limitClause(int rows) const { return QStringLiteral(" LIMIT %1").arg(rows); }
    QString isNull(const QString& expr, const QString& fallback) const;
    QString returning(const QString& columns) const { return " RETURNING " + columns; }

    virtual QString dateLiteral(const QDate& date) const = 0;
    virtual QString dateTimeLiteral(const QDateTime& dateTime) const = 0;
    QString timeLiteral(const QTime& time, const QString& format = QStringLiteral("HH:mm:ss")) const;
    static QString numberLiteral(double value);

    virtual QString now() const = 0;
    virtual QString today() const = 0;
    virtual QString dateOnly(const QString& expr) const = 0;
    virtual QString addDays(const QString& expr, int days) const = 0;
    // Whole calendar days from the day of `first` to the day of `last` (negative when `last` is earlier).
    virtual QString daysBetween(const QString& first, const QString& last) const = 0;
    virtual QString monthOf(const QString& expr) const = 0;
    virtual QString dayOf(const QString& expr) const = 0;
    virtual QString yearOf(const QString& expr) const = 0;
    // The week of the year counted in sevens from 1 January (1..53), the same on every engine.
    virtual QString weekOfYear(const QString& expr) const = 0;
    // The search-folding key (Turkish letters to ASCII, "&" removed, upper case) computed in SQL.
    virtual QString asciiUpper(const QString& expr) const = 0;

    QString columnType(ColumnKind kind, int size = 0) const;
    virtual QString identityColumn() const = 0;
    virtual QString generatedColumn(const QString& type, const QString& expr) const = 0;

    // SELECTs that return a row exactly when the object exists.
    virtual QString tableExistsSql(const QString& table) const = 0;
    virtual QString columnExistsSql(const QString& table, const QString& column) const = 0;
    // The statements, to be run in one transaction, that make an existing column of `type` refuse
    // empty values and default to `value`; its empty values take `value` first.
    virtual QStringList makeNotNullSql(const QString& table, const QString& column, const QString& type,
                                       const QString& value) const = 0;

    // The statement that caps how long one statement may run; empty where the engine has none.
    virtual QString statementTimeoutSql(int seconds) const = 0;
    // The same cap for the rest of the current transaction only.
    virtual QString transactionTimeoutSql(int seconds) const = 0;

    // The statement that begins a transaction taking the write lock it needs from its first statement
    // on, so two writers wait for each other instead of one failing at commit.
    virtual QString beginStatement() const = 0;
    // The clause that ends a SELECT inside a transaction so the rows it reads stay locked until the
    // transaction ends: another writer of the same rows waits for it.
    virtual QString lockRowsClause() const = 0;

    // An expression that gives a new unique id each time a row is inserted, for column defaults.
    virtual QString newGuidExpr() const = 0;

    // Whether a text longer than its column's declared size is refused (so columns need widening).
    virtual bool enforcesTextSize() const = 0;

    // The columns of a table (or view) as the engine's catalog describes them; empty when missing.
    virtual QVector<ColumnInfo> readColumns(TMiravaDB& db, const QString& table) const = 0;

    // What a failed statement means, read from the engine's own report; the referencing table of a
    // refused delete is left empty when the report does not name it.
    virtual DbErrorInfo classifyError(const QSqlError& error) const = 0;
    // A SELECT with one bound table name giving (referencing table, referencing column) for every
    // foreign key that points at that table.
    virtual QString referencingColumnsSql() const = 0;

    // The column types in which the engines differ: blobs, floats, date-times and unique ids.
    virtual QString engineColumnType(ColumnKind kind) const = 0;

    // Converts a value to what the engine stores for it (dates as text on the embedded engine).
    virtual QVariant bindValue(const QVariant& value) const = 0;
};

} // namespace mirava
