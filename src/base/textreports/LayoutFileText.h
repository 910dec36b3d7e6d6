#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirava {

// The text of a layout or report definition file. Files written here are UTF-8; those carried
// over from older installations are in the Turkish Windows code page, so both are read.
class LayoutFileText {
public:
    static QString decode(const QByteArray& bytes);
    // The file's lines without their line ends; nothing when the file cannot be read.
    static std::optional<QStringList> read(const QString& path);
    // Writes the lines, each ended by a line feed; false with `error` set when the file cannot be
    // written.
    static bool write(const QString& path, const QStringList& lines, QString* error = nullptr);
};

} // namespace mirava
