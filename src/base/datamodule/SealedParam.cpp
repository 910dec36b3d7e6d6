#include "datamodule/SealedParam.h"

#include "datamodule/TFSDM.h"
#include "foundation/SecretBox.h"

namespace mirava {

std::optional<QString> SealedParam::read(TFSDM& dm, const QString& section, const QString& key,
                                         QString* error) {
    QString stored;
    // `find` reads without the parameter trace, which would show a value still in the clear; a first
    // read goes through ReadParam only to list the key with its empty default.
    if (!dm.params().find(section, key, stored))
        stored = dm.params().ReadParam(section, key, QString());
    if (SecretBox::isSealed(stored)) {
        const std::optional<QString> plain = dm.secrets().open(stored);
        if (!plain && error)
            *error = QStringLiteral("\"%1\" parametresi bu bilgisayarın anahtarıyla açılamadı; "
                                    "parametreyi yeniden giriniz.")
                         .arg(key);
        return plain;
    }
    if (!stored.isEmpty())
        dm.params().WriteParam(section, key, dm.secrets().seal(stored));
    return stored;
}

} // namespace mirava
