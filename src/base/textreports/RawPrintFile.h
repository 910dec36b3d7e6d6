#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

// The file a raw print is spooled from: "Dokum<n>.Txt" in the temporary folder, the first that can
// be written, since a file still held by an earlier print cannot.
class RawPrintFile {
public:
    // The path written; throws MiravaError when no such file can be written.
    static QString write(const QString& tempFolder, const QByteArray& bytes);
};

} // namespace mirava
