#pragma once

#include <QString>

namespace mirava {

class IMessageService;
class TMiravaDB;
struct LoginContext;

// What the data layer needs of the running program: its two connections, its messages, its error
// report and its working parameters. The data module provides it, so datasets, counters and the
// object installer never reach above their own layer.
class DataEnvironment {
public:
    virtual ~DataEnvironment() = default;

    // The environment of the run (the current data module), or none in a bare process.
    static DataEnvironment* current();

    virtual TMiravaDB& DB() = 0;
    virtual TMiravaDB& DBSetup() = 0;
    virtual IMessageService& messages() = 0;
    virtual LoginContext& ctx() = 0;
    virtual void ReportError(const QString& text) = 0;
    virtual void ReportSchemaError(const QString& text) = 0;
    // Raises or logs as the error-handling settings say.
    virtual void RaiseError(const QString& text) = 0;
    virtual void StatusText(const QString& text, int panel) = 0;
    virtual QString readParam(const QString& section, const QString& key, const QString& defaultValue) = 0;
    virtual bool writeParam(const QString& section, const QString& key, const QString& value) = 0;

protected:
    DataEnvironment() = default;
    DataEnvironment(const DataEnvironment&) = default;
    DataEnvironment& operator=(const DataEnvironment&) = default;
    static void setCurrent(DataEnvironment* environment);
    static void clearCurrent(const DataEnvironment* environment);
};

} // namespace mirava
