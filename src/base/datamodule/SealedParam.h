#pragma once

#include <QString>
#include <optional>

namespace mirava {

class TFSDM;

// A working parameter that holds a secret (a mail-server password, an access code), sealed at rest
// in CONFIG under this data folder's key. A value typed into the parameter list in the clear is read
// once, then sealed and written back, so it never stays readable in the table. The value is never
// traced.
class SealedParam {
public:
    // The plain secret, empty when none is set; nullopt with `error` set when the stored value
    // cannot be opened with this computer's key.
    static std::optional<QString> read(TFSDM& dm, const QString& section, const QString& key,
                                       QString* error = nullptr);
};

} // namespace mirava
