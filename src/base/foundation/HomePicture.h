#pragma once

#include <QByteArray>
#include <QString>

namespace mirava {

class DataFolder;

// The picture of the main window's home page, "AnaResim.JPG" in the data folder. A club replaces
// the file with its own picture; a new installation gets the built-in one written there.
class HomePicture {
public:
    static QString fileName() { return QStringLiteral("AnaResim.JPG"); }
    // The picture's path, after writing `builtIn` there when the file is missing; empty when it is
    // missing and cannot be written.
    static QString ensure(const DataFolder& folder, const QByteArray& builtIn);
};

} // namespace mirava
