/*
 * Copies one file onto another path, stopping at the first failed step with an error message box.
 */
#include "datamodule/FileRoutines.h"

#include "datamodule/Messages.h"

#include <QFile>
#include <QFileInfo>

namespace mirava {

bool CopyFileTo(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile()) {
        ShowError("Dosya bulunamadı : " + source);
        return false;
    }
    // QFile::copy does not overwrite an existing file, so an older target is removed first.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        ShowError("Dosya silinemedi : " + target);
        return false;
    }
    if (!QFile::copy(source, target)) {
        ShowError("Dosya kopyalanamadı : " + source + " -> " + target);
        return false;
    }
    return true;
}

} // namespace mirava
