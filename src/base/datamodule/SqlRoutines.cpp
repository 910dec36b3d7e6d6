/*
 * Runs ad-hoc SQL on the data module's connection or a given one, always through the private
 * run(), which holds a busy scope, collects the error text and closes a lost connection. Each
 * public routine decides how a failure is reported (ReportError, the message box or only the
 * trace) and what value stands for it. Rows land in three member result sets, general, report and
 * lookup, so each call replaces what the previous call of that kind left. The free functions go
 * through TFSDM::current() and return false, zero or empty while none exists.
 */
#include "datamodule/SqlRoutines.h"

#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"

namespace mirava {

SqlRoutines::SqlRoutines(TFSDM& dm) : m_dm(dm) {}

bool SqlRoutines::IsSelect(const QString& sql) {
    // Example: "  select * from X" finds SELECT at index 2 and counts; "WITH a AS (SELECT" finds
    // it at index 10 and does not.
    const int at = sql.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
    return at >= 0 && at <= 3;
}

TMiravaDB& SqlRoutines::target(TMiravaDB* db) {
    return db ? *db : m_dm.DB();
}

bool SqlRoutines::run(TMiravaDB& db, const QString& sql, const QVariantList& params, QueryResult* rows,
                      QString& message, int* affected) {
    // The scope is held until run returns, covering the whole statement.
    const BusyScope busy(m_dm);
    QSqlError error;
    if (db.run(sql, params, rows, affected, &error))
        return true;
    message = TMiravaDB::errorText(error);
    // Only a lost connection is closed; other errors leave it open for the caller.
    if (TMiravaDB::isConnectionLost(error))
        db.close();
    return false;
}

void SqlRoutines::reportSelectFailure(const QString& message) {
    m_dm.ReportError(TranslateText(QStringLiteral("Query Calismadi")) + " : " + message);
}

bool SqlRoutines::ExecSQL(const QString& sql, TMiravaDB* db) {
    return ExecSQL(sql, {}, db);
}

bool SqlRoutines::ExecSQL(const QString& sql, const QVariantList& params, TMiravaDB* db) {
    QString message;
    const bool select = IsSelect(sql);
    // Only a SELECT collects rows, into m_general; a command runs without a result set.
    if (run(target(db), sql, params, select ? &m_general : nullptr, message))
        return true;
    // A failed SELECT is reported with the translated prefix and no statement text; a failed
    // command carries its statement.
    if (select)
        reportSelectFailure(message);
    else
        m_dm.ReportError(message + " " + sql);
    return false;
}

bool SqlRoutines::ExecSQLQuiet(const QString& sql, TMiravaDB* db) {
    QString message;
    const bool select = IsSelect(sql);
    if (run(target(db), sql, {}, select ? &m_general : nullptr, message))
        return true;
    // A failed SELECT reports nothing here; a failed command only reaches the SQL trace, marked as
    // an error.
    if (!select)
        m_dm.SqlTrace("***********************          Hata : " + message + "\n" + sql, true);
    return false;
}

int SqlRoutines::ExecCommand(const QString& sql) {
    QString message;
    int affected = 0;
    // Returns the affected row count; 0 stands both for failure and for a command that touched no
    // rows.
    if (run(m_dm.DB(), sql, {}, nullptr, message, &affected))
        return affected;
    m_dm.ReportError(message + " " + sql);
    return 0;
}

bool SqlRoutines::SQLHasRows(const QString& sql, const QVariantList& params) {
    QString message;
    // True only when the query succeeds and returns at least one row into m_report.
    if (run(m_dm.DB(), sql, params, &m_report, message))
        return !m_report.isEmpty();
    reportSelectFailure(message);
    return false;
}

bool SqlRoutines::OpenSQL(QueryResult& dataset, const QString& sql, TMiravaDB* db) {
    return OpenSQL(dataset, sql, {}, db);
}

bool SqlRoutines::OpenSQL(QueryResult& dataset, const QString& sql, const QVariantList& params,
                          TMiravaDB* db) {
    QString message;
    TMiravaDB& connection = target(db);
    // False also after a successful query that returned no rows, so callers cannot tell empty from
    // failed by the result alone.
    if (run(connection, sql, params, &dataset, message))
        return !dataset.isEmpty();
    // This routine closes the connection after any failure, not only a lost one, so the next use
    // reconnects.
    connection.close();
    m_dm.ReportError(message);
    return false;
}

QString SqlRoutines::SQLLookup(const QString& sql, TMiravaDB* db) {
    return SQLLookup(sql, {}, db);
}

QString SqlRoutines::SQLLookup(const QString& sql, const QVariantList& params, TMiravaDB* db) {
    QString message;
    TMiravaDB& connection = target(db);
    // Answers the first column of the first row; a failure is reported with the connection's
    // database name and the statement.
    if (run(connection, sql, params, &m_lookup, message))
        return m_lookup.value(0, 0).toString();
    m_dm.ReportError("DB : " + connection.databaseName() + " SQLLookup: " + sql + " " + message);
    return {};
}

int SqlRoutines::SQLLookupInt(const QString& sql, const QVariantList& params) {
    QString message;
    if (run(m_dm.DB(), sql, params, &m_lookup, message))
        return m_lookup.value(0, 0).toInt();
    // The numeric lookups show errors in the message box instead of ReportError and return 0,
    // which is also a possible stored value.
    m_dm.messages().showError(message);
    return 0;
}

double SqlRoutines::SQLLookupFloat(const QString& sql, const QVariantList& params) {
    QString message;
    if (run(m_dm.DB(), sql, params, &m_lookup, message))
        return m_lookup.value(0, 0).toDouble();
    m_dm.messages().showError(message);
    return 0;
}

namespace {
SqlRoutines* routines() {
    TFSDM* dm = TFSDM::current();
    return dm ? &dm->sql() : nullptr;
}
} // namespace

bool ExecSQL(const QString& sql, TMiravaDB* db) {
    return routines() && routines()->ExecSQL(sql, db);
}
bool ExecSQL(const QString& sql, const QVariantList& params, TMiravaDB* db) {
    return routines() && routines()->ExecSQL(sql, params, db);
}
bool ExecSQLQuiet(const QString& sql, TMiravaDB* db) {
    return routines() && routines()->ExecSQLQuiet(sql, db);
}
int ExecCommand(const QString& sql) {
    return routines() ? routines()->ExecCommand(sql) : 0;
}
bool SQLHasRows(const QString& sql, const QVariantList& params) {
    return routines() && routines()->SQLHasRows(sql, params);
}
bool OpenSQL(QueryResult& dataset, const QString& sql, TMiravaDB* db) {
    return routines() && routines()->OpenSQL(dataset, sql, db);
}
bool OpenSQL(QueryResult& dataset, const QString& sql, const QVariantList& params, TMiravaDB* db) {
    return routines() && routines()->OpenSQL(dataset, sql, params, db);
}
QString SQLLookup(const QString& sql, TMiravaDB* db) {
    return routines() ? routines()->SQLLookup(sql, db) : QString();
}
QString SQLLookup(const QString& sql, const QVariantList& params, TMiravaDB* db) {
    return routines() ? routines()->SQLLookup(sql, params, db) : QString();
}
int SQLLookupInt(const QString& sql, const QVariantList& params) {
    return routines() ? routines()->SQLLookupInt(sql, params) : 0;
}
double SQLLookupFloat(const QString& sql, const QVariantList& params) {
    return routines() ? routines()->SQLLookupFloat(sql, params) : 0.0;
}

} // namespace mirava
