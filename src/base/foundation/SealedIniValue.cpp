/*
 * Reads a secret from the database INI and, when the value is still in the clear, seals it and
 * writes it back before returning it.
 */
#include "foundation/SealedIniValue.h"

#include "foundation/IniSettings.h"
#include "foundation/SecretBox.h"

namespace mirava {

QString SealedIniValue::read(IniSettings& ini, const SecretBox& secrets, const QString& section,
                             const QString& key) {
    const QString stored = ini.ReadDatabaseIni(section, key, QString());
    if (SecretBox::isSealed(stored))
        return secrets.open(stored).value_or(QString());
    if (!stored.isEmpty())
        ini.WriteDatabaseIni(section, key, secrets.seal(stored));
    // The plain value is returned even though the file now holds the sealed form.
    return stored;
}

} // namespace mirava
