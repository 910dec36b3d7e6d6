#pragma once

#include <QHash>
#include <QString>

namespace mirava {

// Working parameters read once per run. Reads always add what they fetch; lookups only answer
// while "Parametreleri Hafızada Tut" is on, so switching it off takes effect at once.
class ParamCache {
public:
    static QString key(const QString& section, const QString& name) { return section + ' ' + name; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    bool lookup(const QString& key, QString& value) const;
    void add(const QString& key, const QString& value);
    void remove(const QString& key) { m_values.remove(key); }
    void clear() { m_values.clear(); }

private:
    QHash<QString, QString> m_values;
    bool m_enabled = true;
};

} // namespace mirava
