#pragma once

#include <QString>
#include <exception>

namespace mirava {

class TFSDM;

// An error that no handler caught on its way out of an event: the user reads its text in the error
// box, the error log keeps it, and the program goes on. A silent abort is neither shown nor kept.
class UnhandledErrors {
public:
    // The text the user reads; empty for a silent abort.
    static QString text(const std::exception_ptr& error);
    static void report(TFSDM& dm, const std::exception_ptr& error);
};

} // namespace mirava
