#include "datamodule/SqlRoutines.h"

#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"

namespace mirava {

SqlRoutines::SqlRoutines(TFSDM& dm) : m_dm(dm) {}

bool SqlRoutines::IsSelect(const QString& sql) {
    const int at = sql.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
    return at >= 0 && at <= 3;
}

TMiravaDB& SqlRoutines::target(TMiravaDB* db) {
    return db ? *db : m_dm.DB();
}

bool SqlRoutines::run(TMiravaDB& db, const QString& sql, QueryResult* rows, QString& message, int* affected) {
    const BusyScope busy(m_dm);
    QSqlError error;
    if (db.run(sql, {}, rows, affected, &error))
        return true;
    message = TMiravaDB::errorText(error);
    if (TMiravaDB::isConnectionLost(error))
        db.close();
    return false;
}

void SqlRoutines::reportSelectFailure(const QString& message) {
    m_dm.ReportError(TranslateText(QStringLiteral("Query Calismadi")) + " : " + message);
}

bool SqlRoutines::ExecSQL(const QString& sql, TMiravaDB* db) {
    QString message;
    const bool select = IsSelect(sql);
    if (run(target(db), sql, select ? &m_general : nullptr, message))
        return true;
    if (select)
        reportSelectFailure(message);
    else
        m_dm.ReportError(message + " " + sql);
    return false;
}

bool SqlRoutines::ExecSQLQuiet(const QString& sql, TMiravaDB* db) {
    QString message;
    const bool select = IsSelect(sql);
    if (run(target(db), sql, select ? &m_general : nullptr, message))
        return true;
    if (!select)
        m_dm.SqlTrace("***********************          Hata : " + message + "\n" + sql, true);
    return false;
}

int SqlRoutines::ExecCommand(const QString& sql) {
    QString message;
    int affected = 0;
    if (run(m_dm.DB(), sql, nullptr, message, &affected))
        return affected;
    m_dm.ReportError(message + " " + sql);
    return 0;
}

bool SqlRoutines::RunLookupQuery(const QString& sql, TMiravaDB* db) {
    QString message;
    const bool select = IsSelect(sql);
    if (run(target(db), sql, select ? &m_lookup : nullptr, message))
        return true;
    if (select) {
        reportSelectFailure(message);
        m_dm.ReportError(message);
    } else {
        m_dm.ReportError(message + " " + sql);
    }
    return false;
}

bool SqlRoutines::SQLHasRows(const QString& sql) {
    QString message;
    if (run(m_dm.DB(), sql, &m_report, message))
        return !m_report.isEmpty();
    reportSelectFailure(message);
    return false;
}

bool SqlRoutines::OpenSQL(QueryResult& dataset, const QString& sql, TMiravaDB* db) {
    QString message;
    TMiravaDB& connection = target(db);
    if (run(connection, sql, &dataset, message))
        return !dataset.isEmpty();
    connection.close();
    m_dm.ReportError(message);
    return false;
}

QString SqlRoutines::SQLLookup(const QString& sql, TMiravaDB* db) {
    QString message;
    TMiravaDB& connection = target(db);
    if (run(connection, sql, &m_lookup, message))
        return m_lookup.value(0, 0).toString();
    m_dm.ReportError("DB : " + connection.databaseName() + " SQLLookup: " + sql + " " + message);
    return {};
}

int SqlRoutines::SQLLookupInt(const QString& sql) {
    QString message;
    if (run(m_dm.DB(), sql, &m_lookup, message))
        return m_lookup.value(0, 0).toInt();
    m_dm.messages().showError(message);
    return 0;
}

double SqlRoutines::SQLLookupFloat(const QString& sql) {
    QString message;
    if (run(m_dm.DB(), sql, &m_lookup, message))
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
bool ExecSQLQuiet(const QString& sql, TMiravaDB* db) {
    return routines() && routines()->ExecSQLQuiet(sql, db);
}
int ExecCommand(const QString& sql) {
    return routines() ? routines()->ExecCommand(sql) : 0;
}
bool RunLookupQuery(const QString& sql, TMiravaDB* db) {
    return routines() && routines()->RunLookupQuery(sql, db);
}
bool SQLHasRows(const QString& sql) {
    return routines() && routines()->SQLHasRows(sql);
}
bool OpenSQL(QueryResult& dataset, const QString& sql, TMiravaDB* db) {
    return routines() && routines()->OpenSQL(dataset, sql, db);
}
QString SQLLookup(const QString& sql, TMiravaDB* db) {
    return routines() ? routines()->SQLLookup(sql, db) : QString();
}
int SQLLookupInt(const QString& sql) {
    return routines() ? routines()->SQLLookupInt(sql) : 0;
}
double SQLLookupFloat(const QString& sql) {
    return routines() ? routines()->SQLLookupFloat(sql) : 0.0;
}

} // namespace mirava
