#include "core/FileRoutines.h"

#include "core/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace mirava {

bool CopyFileTo(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile()) {
        ShowError("Dosya bulunamadı : " + source);
        return false;
    }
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

bool OpenInTextEditor(const QString& file) {
    // The desktop's opener picks a windowed editor; a terminal editor would have no terminal.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {file});
}

} // namespace mirava
