/*
 * Returns the home picture's path in the data folder, writing the built-in bytes there only when
 * no file exists yet; an existing file is never replaced.
 */
#include "foundation/HomePicture.h"

#include "foundation/DataFolder.h"

#include <QFile>
#include <QSaveFile>

namespace mirava {

QString HomePicture::ensure(const DataFolder& folder, const QByteArray& builtIn) {
    const QString path = folder.filePath(fileName());
    if (QFile::exists(path))
        return path;
    if (builtIn.isEmpty())
        return {};
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a short write or a failed commit leaves no
    // partial picture.
    if (!file.open(QIODevice::WriteOnly) || file.write(builtIn) != builtIn.size() || !file.commit())
        return {};
    return path;
}

} // namespace mirava
