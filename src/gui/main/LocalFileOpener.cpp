/*
 * Checks that the path exists, then opens it with the desktop's default program; each failure
 * shows a warning naming the path and returns false.
 */
#include "main/LocalFileOpener.h"

#include "datamodule/TFSDM.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace mirava {

bool LocalFileOpener::open(TFSDM& dm, const QString& path) {
    if (!QFileInfo::exists(path)) {
        dm.messages().showWarning(QStringLiteral("Dosya bulunamadı : ") + path);
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    dm.messages().showWarning(QStringLiteral("Dosya açılamadı : ") + path);
    return false;
}

} // namespace mirava
