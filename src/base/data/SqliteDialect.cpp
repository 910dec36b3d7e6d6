#include "data/SqliteDialect.h"

#include "foundation/SqlQuote.h"

namespace mirava {

namespace {
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString strftimeInt(const QString& pattern, const QString& expr) {
    return "CAST(strftime('" + pattern + "', " + expr + ") AS INTEGER)";
}
} // namespace

QString SqliteDialect::dateLiteral(const QDate& date) const {
    return SqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00");
}

QString SqliteDialect::dateTimeLiteral(const QDateTime& dateTime) const {
    return SqlQuote(dateTime.toString(kDateTimeFormat));
}

QString SqliteDialect::now() const {
    return QStringLiteral("datetime('now', 'localtime')");
}

QString SqliteDialect::today() const {
    return QStringLiteral("datetime(date('now', 'localtime'))");
}

QString SqliteDialect::dateOnly(const QString& expr) const {
    return "datetime(date(" + expr + "))";
}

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

QString SqliteDialect::asciiUpper(const QString& expr) const {
    return QString::fromLatin1(kAsciiUpperFunction) + "(" + expr + ")";
}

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

QString SqliteDialect::tableExistsSql(const QString& table) const {
    return "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND upper(name) = upper(" +
           SqlQuote(table) + ")";
}

QString SqliteDialect::columnExistsSql(const QString& table, const QString& column) const {
    return "SELECT 1 FROM pragma_table_info(" + SqlQuote(table) + ") WHERE upper(name) = upper(" +
           SqlQuote(column) + ")";
}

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

QString SqliteDialect::statementTimeoutSql(int) const {
    return {};
}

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
