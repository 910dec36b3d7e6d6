#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

// Saves an export's whole content at once: the file appears complete or not at all, so a viewer
// never opens half a list.
class ExportFile {
public:
    // False with `error` set to the message for the user.
    static bool save(const QString& fileName, const QByteArray& content, QString* error = nullptr);
};

} // namespace mirava
