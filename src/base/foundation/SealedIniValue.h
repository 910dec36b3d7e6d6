#pragma once

#include <QString>

namespace mirava {

class IniSettings;
class SecretBox;

// A secret kept in the database INI, sealed at rest. A value typed into the file by hand is read once
// in the clear, then sealed and written back, so it never stays readable in the file.
class SealedIniValue {
public:
    static QString read(IniSettings& ini, const SecretBox& secrets, const QString& section,
                        const QString& key);
};

} // namespace mirava
