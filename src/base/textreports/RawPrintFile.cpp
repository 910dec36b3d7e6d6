/*
 * Writes raw print bytes to the first file named Dokum0.Txt through Dokum99.Txt in the temp folder
 * that opens and takes every byte. The folder is created first if it is missing.
 */
#include "textreports/RawPrintFile.h"

#include "foundation/MiravaError.h"

#include <QDir>
#include <QFile>

namespace mirava {

namespace {

constexpr int kMaxPrintFiles = 100;

} // namespace

QString RawPrintFile::write(const QString& tempFolder, const QByteArray& bytes) {
    QDir().mkpath(tempFolder);
    const QDir folder(tempFolder);
    for (int n = 0; n < kMaxPrintFiles; ++n) {
        QFile file(folder.filePath(QStringLiteral("Dokum%1.Txt").arg(n)));
        // A file that cannot be opened or fully written is skipped. When all 100 fail, the error
        // names Dokum.Txt.
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
            return file.fileName();
    }
    throw MiravaError(folder.filePath(QStringLiteral("Dokum.Txt")));
}

} // namespace mirava
