#pragma once

#include <QString>
#include <optional>

namespace mirava {

// The defaults of the working parameters the core reads, kept in one place so the start-up step,
// the command line and the parameter list agree on them.
class KnownParams {
public:
    static std::optional<QString> defaultOf(const QString& section, const QString& key);
    // The default, or an empty text for a parameter the core does not know.
    static QString defaultOrEmpty(const QString& section, const QString& key) {
        return defaultOf(section, key).value_or(QString());
    }
};

} // namespace mirava
