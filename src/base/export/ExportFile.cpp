/*
 * Writes an export through QSaveFile, whose commit replaces the target only after all bytes are
 * written.
 */
#include "export/ExportFile.h"

#include <QSaveFile>

namespace mirava {

bool ExportFile::save(const QString& fileName, const QByteArray& content, QString* error) {
    QSaveFile file(fileName);
    // A short write skips commit, so QSaveFile throws away the partial data.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Dosya yazılamadı : %1 (%2)").arg(fileName, file.errorString());
    return false;
}

} // namespace mirava
