#pragma once

#include "data/FieldDef.h"

#include <QStringList>
#include <functional>

namespace mirava {

class QueryResult;
class DataEnvironment;

// Installs views, functions, triggers, one-time statements and new columns once per database and
// version. What is done is marked in the working parameters ("Guncelleme"), so a later start skips
// it; a failed step leaves its mark at "0" and is tried again at the next start. "Genel Bakım" deletes
// the marks, after which everything is installed again.
class DbObjectInstaller {
public:
    explicit DbObjectInstaller(DataEnvironment& dm);

    const SqlDialect& dialect() const;
    // The run whose working parameters an object's text may depend on.
    DataEnvironment& environment() const { return m_dm; }

    bool createView(const QString& version, const QString& name, const QString& body);
    // `pgBody` is the whole CREATE OR REPLACE FUNCTION text. The embedded engine has no stored
    // functions: there the function is the entry `sqliteFunction` of SqliteFunctions, which every
    // connection registers as it opens.
    bool createFunction(const QString& version, const QString& name, const QString& pgBody,
                        const QString& sqliteFunction);
    // `pgFunctionAndTrigger` holds the trigger function and the CREATE TRIGGER as separate statements:
    // the server driver reports only the first error of a text holding several.
    bool createTrigger(const QString& version, const QString& name, const QString& table,
                       const QStringList& pgFunctionAndTrigger, const QString& sqliteTrigger);
    // The embedded engine's triggers serve one event each: a rule kept for several events is one
    // trigger per event there, each dropped by its own name before it is created again.
    bool createTrigger(const QString& version, const QString& name, const QString& table,
                       const QStringList& pgFunctionAndTrigger, const QStringList& sqliteTriggers);
    bool runOnce(const QString& version, const QString& name, const QString& statement);
    // Adds the column as declared unless the table already has it.
    bool addColumnOnce(const QString& table, const FieldDef& column);

private:
    bool once(const QString& section, const QString& key, const std::function<bool()>& step);
    bool createObject(const QString& version, const QString& name, const std::function<bool()>& create);
    bool exec(const QString& sql, QueryResult* rows = nullptr);
    bool execAll(const QStringList& statements);

    DataEnvironment& m_dm;
};

} // namespace mirava
