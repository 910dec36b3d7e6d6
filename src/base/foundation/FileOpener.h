#pragma once

#include <QString>
#include <functional>

namespace mirava {

// Opens a written file with the desktop's program for its type, as the exports do when they are
// finished. The window layer and the tests replace how it is done; by default `xdg-open` runs.
class FileOpener {
public:
    // Opens `file` once `pauseMs` have passed (0: at once).
    using Hook = std::function<void(const QString& file, int pauseMs)>;

    static void setHook(Hook hook);
    static void open(const QString& file, int pauseMs = 0);
    // The pause of the list tools, which lets the writer let go of the file before a viewer reads it.
    static constexpr int kListPauseMs = 1000;
};

} // namespace mirava
