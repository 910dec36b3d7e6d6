#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// Opens a file of the data folder (a training video, a help page) with the desktop's program for it.
class LocalFileOpener {
public:
    // False, after telling the user, when the file is missing or nothing could open it.
    static bool open(TFSDM& dm, const QString& path);
};

} // namespace mirava
