#include "core/MiravaApplication.h"

#include "datamodule/TFSDM.h"
#include "datamodule/UnhandledErrors.h"

#include <exception>

namespace mirava {

MiravaApplication::MiravaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool MiravaApplication::notify(QObject* receiver, QEvent* event) {
    std::exception_ptr escaped;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        escaped = std::current_exception();
    }
    // Reported outside the handler: the error box runs an event loop of its own.
    if (TFSDM* dm = TFSDM::current())
        UnhandledErrors::report(*dm, escaped);
    else
        qCritical("%s", qPrintable(UnhandledErrors::text(escaped)));
    return false;
}

} // namespace mirava
