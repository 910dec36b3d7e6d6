#include "users/ModuleCaptions.h"

#include "foundation/DataFolder.h"

#include <QFile>

namespace mirava {

QString ModuleCaptions::filePath(const DataFolder& folder) {
    return folder.filePath(QStringLiteral("Users.Cfg"));
}

std::optional<QStringList> ModuleCaptions::read(const DataFolder& folder) {
    QFile file(filePath(folder));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList captions;
    // A file copied from a Windows workstation ends its lines with a carriage return.
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString caption = line.trimmed();
        if (!caption.isEmpty() && !captions.contains(caption))
            captions.append(caption);
    }
    return captions;
}

} // namespace mirava
