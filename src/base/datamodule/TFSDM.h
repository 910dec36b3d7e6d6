#pragma once

#include "data/DataEnvironment.h"
#include "data/DatabaseSettings.h"
#include "data/TMiravaDB.h"
#include "data/TransactionLog.h"
#include "datamodule/ParamStore.h"
#include "datamodule/SqlRoutines.h"
#include "foundation/DataFolder.h"
#include "foundation/ErrorLog.h"
#include "foundation/IMessageService.h"
#include "foundation/IniSettings.h"
#include "foundation/LoginContext.h"
#include "foundation/ParamCache.h"
#include "foundation/SecretBox.h"
#include "foundation/SqlTraceLog.h"
#include "foundation/StartupParams.h"

#include <functional>
#include <memory>

namespace mirava {

// The main data module: it owns the connections, the shared queries, the settings and the login
// context for the whole run. The routines that every screen calls by name (ReadParam, ExecSQL,
// ShowMsg, …) answer from the current module.
class TFSDM : public DataEnvironment {
public:
    explicit TFSDM(const QString& dataFolderRoot);
    ~TFSDM() override;
    TFSDM(const TFSDM&) = delete;
    TFSDM& operator=(const TFSDM&) = delete;

    static TFSDM* current();
    void makeCurrent();

    const DataFolder& folder() const { return m_folder; }
    LoginContext& ctx() override { return m_ctx; }
    StartupParams& startup() { return m_startup; }
    ParamCache& paramCache() { return m_cache; }
    IniSettings& ini() { return m_ini; }
    const SecretBox& secrets() const { return m_secrets; }
    const ErrorLog& errorLog() const { return m_errorLog; }
    SqlTraceLog& trace() { return m_trace; }
    TMiravaDB& DB() override { return *m_db; }
    TMiravaDB& DBSetup() override { return *m_dbSetup; }
    ParamStore& params() { return m_params; }
    TransactionLog& transactionLog() { return m_transactionLog; }
    SqlRoutines& sql() { return m_sql; }
    IMessageService& messages() override;
    void setMessages(IMessageService* service) { m_messages = service; }

    // Filled in by the window layer; headless runs leave them empty.
    std::function<void(const QString& text, int panel)> onStatusText;
    std::function<void(bool busy)> onBusy;
    // The database choice, asked when the settings lack a server, login or catalog: true when the
    // settings now say where to connect (the shared server's, or an embedded file's).
    std::function<bool(DatabaseSettings& settings)> onMissingConnection;
    std::function<QString(const QString& text, int kind)> translator;

    // The catalog chosen on the database choice screen; overrides "Database Name" (or, embedded,
    // the database file: "DB/<name>.db") when set.
    QString selectedDatabase;

    // The start-up steps that need no window, in their order.
    bool start(QString* error);
    bool prepareFolder(QString* error);
    void readWorkstationIdentity();
    DatabaseSettings LoadDatabaseSettings();
    // The before-connect step: company text, or the INI settings for the catalog, plus the
    // application name that lets the server list who is connected.
    QString connectionString(bool setupCatalog);
    bool connect(QString* error);
    void LoadStartupParams();
    void prepareLoginContext();
    // A report file folder ("RPR", "FR3", "FRF") for the current language.
    QString reportFolder(const QString& kind) const;

    void ReportError(const QString& text) override;
    // Schema statement errors are for the technician: shown only where this workstation asks for
    // them ("Teknik Hata Mesajlarini Uyar"), otherwise traced.
    void ReportSchemaError(const QString& text) override;
    void RaiseError(const QString& text) override;
    void StatusText(const QString& text, int panel = 0) override;
    void SqlTrace(const QString& text, bool isError = false);
    QString readParam(const QString& section, const QString& key, const QString& defaultValue) override;
    bool writeParam(const QString& section, const QString& key, const QString& value) override;

private:
    QString applicationName() const;
    // The text for the catalog the settings name; empty when they lack a server, login or catalog.
    QString settingsConnectionString(const DatabaseSettings& settings, bool setupCatalog) const;
    // A working parameter with the default the core knows for it.
    QString readKnown(const QString& section, const QString& key);

    DataFolder m_folder;
    LoginContext m_ctx;
    StartupParams m_startup;
    ParamCache m_cache;
    IniSettings m_ini;
    SecretBox m_secrets;
    ErrorLog m_errorLog;
    ErrorLog m_slowSqlLog;
    SqlTraceLog m_trace;
    std::unique_ptr<TMiravaDB> m_db;
    std::unique_ptr<TMiravaDB> m_dbSetup;
    ParamStore m_params;
    SqlRoutines m_sql;
    TransactionLog m_transactionLog;
    IMessageService* m_messages = nullptr;
};

// Shows the hour-glass while a statement runs and restores the cursor however the block ends.
class BusyScope {
public:
    explicit BusyScope(TFSDM& dm);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TFSDM& m_dm;
};

void ReportError(const QString& text);
void RaiseError(const QString& text);
void StatusText(const QString& text, int panel = 0);
void SqlTrace(const QString& text, bool isError = false);

} // namespace mirava
