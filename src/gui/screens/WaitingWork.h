#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace mirava {

// Runs slow work that touches no database (a download) on a worker thread while a wait box keeps
// the window painted, and returns when the work has ended. The work must not throw.
class WaitingWork {
public:
    static void run(QWidget* parent, const QString& text, const std::function<void()>& work);
};

} // namespace mirava
