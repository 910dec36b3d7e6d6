#pragma once

#include <QString>

namespace mirava {

class DataEnvironment;

// Optional record of every transaction of the main connection in the setup catalog: who began it,
// each statement sent while it ran, and whether it was committed or rolled back with the error.
// Switched on by "Transaction Log Aktif"; a failure to write the log is shown and never stops
// the user's work.
class TransactionLog {
public:
    explicit TransactionLog(DataEnvironment& dm);

    void setActive(bool active);
    bool isActive() const { return m_active; }

private:
    void begin();
    void statement(const QString& sql);
    void end(bool committed, const QString& error);
    void write(const QString& sql, const QVariantList& params);

    DataEnvironment& m_dm;
    bool m_active = false;
    QString m_uuid;
};

} // namespace mirava
