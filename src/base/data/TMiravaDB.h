#pragma once

#include "data/ConnectionString.h"
#include "data/QueryResult.h"
#include "data/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>
#include <memory>

namespace mirava {

class DataEnvironment;

// One database connection of the program (the main catalog, the setup catalog, the hotel
// database). The connection text comes from a before-connect step run at every (re)connect, so a
// connection closed after a loss reopens with current settings on its next use.
class TMiravaDB {
public:
    using BeforeConnect = std::function<QString()>;

    explicit TMiravaDB(const QString& connectionName);
    ~TMiravaDB();
    TMiravaDB(const TMiravaDB&) = delete;
    TMiravaDB& operator=(const TMiravaDB&) = delete;

    void setBeforeConnect(BeforeConnect step) { m_beforeConnect = std::move(step); }
    void setConnectionString(const QString& text);

    bool open();
    // Opens when closed; false with lastError() set when that fails.
    bool ensureOpen();
    void close();
    bool isOpen() const;

    QSqlDatabase database() const;
    const QString& connectionName() const { return m_name; }
    DbEngine engine() const { return m_dialect->engine(); }
    const SqlDialect& dialect() const { return *m_dialect; }
    // The catalog (or file) name, for messages; never the password.
    QString databaseName() const;
    const QString& lastError() const { return m_lastError; }

    // The program this connection reports its failures to; none on a worker's own connection, whose
    // failures reach only its caller (a message box may not be shown from another thread).
    DataEnvironment* environment() const { return m_environment; }
    void setEnvironment(DataEnvironment* environment) { m_environment = environment; }

    // Statement time-out in seconds, applied now and after every reconnect.
    void setStatementTimeout(int seconds);

    // Who works on this connection: the change log and the audit columns read these.
    QString eUserCode; // empty switches change logging off
    QString eUserLang = QStringLiteral("TR");
    QString eSUBEID;
    int eUserID = 0;

    // Begins a transaction only when none is open; true when this call began one. The embedded engine
    // takes its write lock at once, so two writers wait for each other instead of failing at commit.
    // Work that belongs together uses a TransactionScope, which ends what it began on every path.
    bool StartTrans();
    bool inTransaction() const { return m_inTransaction; }
    bool commitTrans();
    bool rollbackTrans();
    // Why the last begin, commit, rollback or savepoint step failed.
    const QSqlError& transactionError() const { return m_transactionError; }
    // Called when a transaction begins, ends (with its outcome and error text) and for every
    // statement run inside it: the optional transaction log listens here.
    std::function<void()> onTransactionBegin;
    std::function<void(const QString& sql)> onTransactionStatement;
    std::function<void(bool committed, const QString& error)> onTransactionEnd;

    static bool isConnectionLost(const QSqlError& error);
    // The database's own message for a person: the first line, without the engine's "ERROR:" prefix.
    static QString errorText(const QSqlError& error);

    // Runs one statement with bound parameters, reconnecting first when the connection was closed.
    // A SELECT's rows go to `rows`; `affected` receives the changed row count of a command.
    bool run(const QString& sql, const QVariantList& params = {}, QueryResult* rows = nullptr,
             int* affected = nullptr, QSqlError* error = nullptr);

    // Runs `sql` on a query of this connection with `params` bound in order, as the engine stores them.
    bool execute(QSqlQuery& query, const QString& sql, const QVariantList& params) const;

    // Called with every statement run here (for the SQL trace) and with statements slower than
    // the threshold (for the long-statement log).
    std::function<void(const QString& sql)> onStatement;
    std::function<void(const QString& sql, double seconds)> onSlowStatement;
    double slowThresholdSeconds = 0;

private:
    friend class TransactionScope;
    // A savepoint inside the open transaction, so a nested unit of work can be undone alone; empty
    // when none could be set.
    QString setSavepoint();
    bool releaseSavepoint(const QString& name);
    bool rollbackToSavepoint(const QString& name);
    bool control(const QString& sql);

    DataEnvironment* m_environment = nullptr;

    bool openPostgres(const ConnectionString& cs);
    bool openSqlite(const ConnectionString& cs);
    void applySessionSettings();

    QString m_name;
    QString m_fixedConnectionString;
    BeforeConnect m_beforeConnect;
    std::unique_ptr<SqlDialect> m_dialect;
    QString m_lastError;
    int m_statementTimeout = 0;
    bool m_inTransaction = false;
    int m_savepoints = 0;
    QSqlError m_transactionError;
};

} // namespace mirava
