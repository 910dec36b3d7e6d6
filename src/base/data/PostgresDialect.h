/*
 * The shared-server side of SqlDialect. It reports the PostgreSQL engine and the Qt "QPSQL"
 * driver, and overrides each engine-specific hook that the base class leaves pure. The base
 * class's non-virtual helpers call into these overrides: quoteIdentifier reads engine(), and
 * columnType falls back to engineColumnType or identityColumn.
 */
#pragma once

#include "data/SqlDialect.h"

namespace mirava {

class PostgresDialect : public SqlDialect {
public:
    // quoteIdentifier checks this value and writes quoted reserved words in lower case on this
    // engine.
    DbEngine engine() const override { return DbEngine::PostgreSQL; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }

    QString dateLiteral(const QDate& date) const override;
    QString dateTimeLiteral(const QDateTime& dateTime) const override;
    QString now() const override;
    QString today() const override;
    QString dateOnly(const QString& expr) const override;
    QString addDays(const QString& expr, int days) const override;
    QString daysBetween(const QString& first, const QString& last) const override;
    QString monthOf(const QString& expr) const override;
    QString dayOf(const QString& expr) const override;
    QString yearOf(const QString& expr) const override;
    QString weekOfYear(const QString& expr) const override;
    QString asciiUpper(const QString& expr) const override;
    // The base columnType calls this only for Blob, Float, DateTime and Guid. It builds every
    // other kind itself.
    QString engineColumnType(ColumnKind kind) const override;
    // columnType returns this for an AutoIncrement column.
    QString identityColumn() const override;
    QString generatedColumn(const QString& type, const QString& expr) const override;
    QString tableExistsSql(const QString& table) const override;
    QString columnExistsSql(const QString& table, const QString& column) const override;
    // SchemaRepair::requireNotNull runs the returned statements one after another, inside a single
    // transaction.
    QStringList makeNotNullSql(const QString& table, const QString& column, const QString& type,
                               const QString& value) const override;
    QString statementTimeoutSql(int seconds) const override;
    QString transactionTimeoutSql(int seconds) const override;
    QString beginStatement() const override;
    QString lockRowsClause() const override;
    QString newGuidExpr() const override;
    // When this returns true, SchemaRepair::widenColumns alters text columns whose stored size is
    // smaller than declared. When it returns false, widening does nothing.
    bool enforcesTextSize() const override;
    QVector<ColumnInfo> readColumns(TMiravaDB& db, const QString& table) const override;
    DbErrorInfo classifyError(const QSqlError& error) const override;
    QString referencingColumnsSql() const override;
    // PreparedStatement::exec passes every bound value through this before binding it.
    QVariant bindValue(const QVariant& value) const override;
};

} // namespace mirava
