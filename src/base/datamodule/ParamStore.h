#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// Working parameters: rows of CONFIG shared by every workstation on the database. A parameter read
// for the first time is inserted with its default, so the parameter list shows every option the
// program has asked for.
class ParamStore {
public:
    explicit ParamStore(TFSDM& dm);

    // Creates CONFIG when missing and guarantees one row per program, section and key.
    bool ensureConfigTable();

    QString ReadParam(const QString& section, const QString& key, const QString& defaultValue,
                      const QString& program = {});
    bool WriteParam(const QString& section, const QString& key, const QString& value);
    // Looks a stored parameter up without inserting it; false when it has no row (or on a database error).
    bool find(const QString& section, const QString& key, QString& value);
    QString ReadTerminalParam(const QString& section, const QString& key, const QString& defaultValue);
    bool WriteTerminalParam(const QString& section, const QString& key, const QString& value);

    // "<computer name>-<section>": each workstation keeps its own value.
    QString terminalSection(const QString& section) const;

private:
    TFSDM& m_dm;
};

// The routines every screen calls; they answer from the current data module and return an empty
// value while none exists yet.
QString ReadParam(const QString& section, const QString& key, const QString& defaultValue = {},
                  const QString& program = {});
bool WriteParam(const QString& section, const QString& key, const QString& value);
QString ReadTerminalParam(const QString& section, const QString& key, const QString& defaultValue = {});
bool WriteTerminalParam(const QString& section, const QString& key, const QString& value);
void ClearParamCache();

} // namespace mirava
