/*
 * Wraps one named Qt SQL connection to SQLite or PostgreSQL. open takes its text from the
 * before-connect callback or the fixed string, picks the dialect from the parsed engine, and
 * replaces the registered connection when its driver no longer fits. It then opens by engine and
 * applies the statement time-out. Transactions are tracked by a flag and a savepoint depth
 * counter; begin, commit, rollback and savepoint steps go through control, which records failures
 * in m_transactionError. run reconnects when needed, calls the trace hooks, binds parameters
 * through the dialect and reports slow statements.
 */
#include "data/TMiravaDB.h"

#include "data/SqliteFunctions.h"
#include "data/TableSchema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace mirava {

namespace {

// Qt hands the driver handle over as a QVariant; only the type name "sqlite3*" yields the raw
// pointer, any other driver gives nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

// libpq conninfo values are single-quoted with backslash escapes; ";" would split Qt's option list.
QString conninfoValue(QString value) {
    // Backslashes are doubled first so the escape added before each quote is not doubled again:
    // O'Neil;x becomes 'O\'Neil x'.
    value.replace('\\', QLatin1String("\\\\")).replace('\'', QLatin1String("\\'")).replace(';', ' ');
    return '\'' + value + '\'';
}

} // namespace

TMiravaDB::TMiravaDB(const QString& connectionName)
    : m_name(connectionName), m_dialect(SqlDialect::create(DbEngine::SQLite)) {}

TMiravaDB::~TMiravaDB() {
    // Closed before removal, since the registered connection should no longer be open when it is
    // removed.
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void TMiravaDB::setConnectionString(const QString& text) {
    m_fixedConnectionString = text;
}

QSqlDatabase TMiravaDB::database() const {
    // The false argument only looks the connection up; it never tries to open it.
    return QSqlDatabase::database(m_name, false);
}

bool TMiravaDB::isOpen() const {
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

bool TMiravaDB::ensureOpen() {
    return isOpen() || open();
}

void TMiravaDB::close() {
    // The flags are reset without sending ROLLBACK; the close ends the connection itself.
    m_inTransaction = false;
    m_savepoints = 0;
    if (QSqlDatabase::contains(m_name))
        database().close();
}

bool TMiravaDB::StartTrans() {
    // A second begin while one is open returns false, so only the caller that got true owns the
    // commit.
    if (m_inTransaction || !ensureOpen())
        return false;
    const bool begun = control(dialect().beginStatement());
    m_inTransaction = begun;
    m_savepoints = 0;
    if (begun && onTransactionBegin)
        onTransactionBegin();
    return begun;
}

bool TMiravaDB::commitTrans() {
    if (!m_inTransaction)
        return true;
    // On a failed COMMIT the rollback may overwrite m_transactionError, so the commit's own error
    // is restored afterwards for transactionError().
    if (!control(QStringLiteral("COMMIT"))) {
        const QSqlError why = m_transactionError;
        rollbackTrans();
        m_transactionError = why;
        return false;
    }
    m_inTransaction = false;
    if (onTransactionEnd)
        onTransactionEnd(true, QString());
    return true;
}

bool TMiravaDB::rollbackTrans() {
    if (!m_inTransaction)
        return true;
    // The connection's last error is read before ROLLBACK runs and is handed to onTransactionEnd;
    // the flag clears even if ROLLBACK fails.
    const QString error = errorText(database().lastError());
    const bool ok = control(QStringLiteral("ROLLBACK"));
    m_inTransaction = false;
    if (onTransactionEnd)
        onTransactionEnd(false, error);
    return ok;
}

bool TMiravaDB::control(const QString& sql) {
    // Only a failure sets m_transactionError; a success leaves the previous error in place.
    QSqlQuery query(database());
    if (query.exec(sql))
        return true;
    m_transactionError = query.lastError();
    return false;
}

QString TMiravaDB::setSavepoint() {
    if (!m_inTransaction)
        return {};
    // Names follow the depth: the first savepoint is MIRAVA_SP1, one inside it MIRAVA_SP2; the
    // counter rises only after the statement succeeds.
    const QString name = QStringLiteral("MIRAVA_SP%1").arg(m_savepoints + 1);
    if (!control("SAVEPOINT " + name))
        return {};
    ++m_savepoints;
    return name;
}

bool TMiravaDB::releaseSavepoint(const QString& name) {
    if (!m_inTransaction)
        return false;
    const bool ok = control("RELEASE SAVEPOINT " + name);
    if (ok)
        --m_savepoints;
    return ok;
}

bool TMiravaDB::rollbackToSavepoint(const QString& name) {
    // Undoing to the savepoint keeps it; releasing it then ends the nested unit.
    return m_inTransaction && control("ROLLBACK TO SAVEPOINT " + name) && releaseSavepoint(name);
}

QString TMiravaDB::databaseName() const {
    return QSqlDatabase::contains(m_name) ? database().databaseName() : QString();
}

void TMiravaDB::setStatementTimeout(int seconds) {
    // Kept while closed too; open applies it after every connect.
    m_statementTimeout = seconds;
    if (isOpen())
        applySessionSettings();
}

bool TMiravaDB::open() {
    close();
    // The text may lead to another database now: what was read of the last one's tables is void.
    TableSchema::forget(*this);
    m_lastError.clear();
    // The callback wins over the fixed text and runs on each open, so a reconnect sees current
    // settings.
    const QString text = m_beforeConnect ? m_beforeConnect() : m_fixedConnectionString;
    if (text.isEmpty()) {
        m_lastError = QStringLiteral("Bağlantı bilgileri eksik");
        return false;
    }
    const ConnectionString cs = ConnectionString::parse(text);
    if (m_dialect->engine() != cs.engine())
        m_dialect = SqlDialect::create(cs.engine());
    // addDatabase cannot change a connection's driver, so one registered with another driver is
    // removed and openPostgres or openSqlite adds it anew.
    if (QSqlDatabase::contains(m_name) && database().driverName() != m_dialect->driverName())
        QSqlDatabase::removeDatabase(m_name);
    const bool ok = cs.engine() == DbEngine::PostgreSQL ? openPostgres(cs) : openSqlite(cs);
    if (ok)
        applySessionSettings();
    return ok;
}

bool TMiravaDB::openPostgres(const ConnectionString& cs) {
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? database()
                          : QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    QString host = cs.value("Data Source");
    const int colon = host.lastIndexOf(':');
    bool portOk = false;
    // Splits at the last colon: "db.local:5433" gives host db.local and port 5433; "db.local" or a
    // non-numeric suffix keeps the whole host and sets port -1. colon > 0 leaves a leading colon
    // in the host.
    const int port = colon > 0 ? host.mid(colon + 1).toInt(&portOk) : 0;
    if (portOk) {
        db.setPort(port);
        host = host.left(colon);
    } else {
        db.setPort(-1);
    }
    db.setHostName(host);
    db.setUserName(cs.value("User ID"));
    db.setPassword(cs.value("Password"));
    db.setDatabaseName(cs.value("Initial Catalog"));
    // Notices ("already exists, skipping") are for psql users, not for a desk program's console.
    QStringList options{QStringLiteral("connect_timeout=10"),
                        QStringLiteral("options='-c client_min_messages=warning'")};
    const QString application = cs.value("Application Name");
    if (!application.isEmpty())
        options.append("application_name=" + conninfoValue(application));
    db.setConnectOptions(options.join(';'));
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    return true;
}

bool TMiravaDB::openSqlite(const ConnectionString& cs) {
    QSqlDatabase db = QSqlDatabase::contains(m_name)
                          ? database()
                          : QSqlDatabase::addDatabase(m_dialect->driverName(), m_name);
    const QString file = cs.value("Data Source");
    // The file's folder is created first so the engine can create a new file there.
    QDir().mkpath(QFileInfo(file).absolutePath());
    db.setDatabaseName(file);
    // The embedded engine lets a waiting writer poll for the lock, so a desk may wait while others
    // write in quick succession; it waits rather than fail its work.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open()) {
        m_lastError = db.lastError().text();
        return false;
    }
    // The program's SQL functions are registered on the raw handle; without one they are skipped.
    sqlite3* handle = sqliteHandle(db);
    if (handle)
        SqliteFunctions::registerAll(handle);
    QSqlQuery pragma(db);
    // Several programs on one workstation may share the embedded file: readers must not block writers.
    pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // Statement journals of work inside savepoints and the engine's sort tables stay in memory
    // instead of a temporary file opened (and its folder looked up) for every statement.
    pragma.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    return true;
}

void TMiravaDB::applySessionSettings() {
    const QString sql = m_dialect->statementTimeoutSql(m_statementTimeout);
    // Nothing runs when the dialect gives no statement or the time-out is zero or less.
    if (!sql.isEmpty() && m_statementTimeout > 0)
        QSqlQuery(database()).exec(sql);
}

bool TMiravaDB::isConnectionLost(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    // SQLSTATE class 08 is a connection exception and 57P0 covers the server shutdown codes.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P0")))
        return true;
    // The embedded engine reports a refused statement (a constraint, a lock) as a connection error
    // with its numeric result code; its file is still open, and closing it would end the transaction.
    bool numeric = false;
    code.toInt(&numeric);
    // An empty code also counts as non-numeric, so a connection error without a code is taken as a
    // loss.
    if (error.type() == QSqlError::ConnectionError && !numeric)
        return true;
    const QString text = error.text();
    static const QStringList lossTexts{QStringLiteral("Bağlantı "),
                                       QStringLiteral("server closed the connection"),
                                       QStringLiteral("no connection to the server"),
                                       QStringLiteral("terminating connection"),
                                       QStringLiteral("connection to server"),
                                       QStringLiteral("Driver not loaded")};
    for (const QString& loss : lossTexts) {
        if (text.contains(loss, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// "ERROR:  duplicate key value…\nDETAIL: …" gives "duplicate key value…"; driver text is used when
// the database text is empty, and the full text when both are.
QString TMiravaDB::errorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text = text.section('\n', 0, 0).trimmed();
    if (text.startsWith(QLatin1String("ERROR:")))
        text = text.mid(6).trimmed();
    return text.isEmpty() ? error.text() : text;
}

bool TMiravaDB::execute(QSqlQuery& query, const QString& sql, const QVariantList& params) const {
    // Without parameters the statement runs unprepared; with them it is prepared and each value
    // bound by position after the dialect's conversion.
    if (params.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : params)
        query.addBindValue(m_dialect->bindValue(value));
    return query.exec();
}

bool TMiravaDB::run(const QString& sql, const QVariantList& params, QueryResult* rows, int* affected,
                    QSqlError* error) {
    // Outputs are reset first, so on any failure rows stay empty and affected stays 0.
    if (rows)
        rows->clear();
    if (affected)
        *affected = 0;
    if (!ensureOpen()) {
        // An open failure reaches the caller as a ConnectionError carrying open's message.
        if (error)
            *error = QSqlError(m_lastError, m_lastError, QSqlError::ConnectionError);
        return false;
    }
    // The trace hooks fire before execution, so failed statements are traced as well.
    if (onStatement)
        onStatement(sql);
    if (m_inTransaction && onTransactionStatement)
        onTransactionStatement(sql);
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!execute(query, sql, params)) {
        if (error)
            *error = query.lastError();
        return false;
    }
    if (rows && query.isSelect())
        rows->load(query);
    if (affected)
        *affected = query.numRowsAffected();
    // Only successful statements are timed against the threshold, and only when it is above zero.
    const double seconds = timer.elapsed() / 1000.0;
    if (onSlowStatement && slowThresholdSeconds > 0 && seconds > slowThresholdSeconds)
        onSlowStatement(sql, seconds);
    return true;
}

} // namespace mirava
