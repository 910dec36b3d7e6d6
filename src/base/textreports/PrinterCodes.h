#pragma once

#include <QString>

namespace mirava {

// Printer control characters written in a layout as groups of three-digit decimal codes, such as
// "<027015>" for escape and 15. The group's place stays as blanks so the columns after it keep
// their position on paper, where the codes take no room.
class PrinterCodes {
public:
    // Every group of the line expanded; `malformed` (when given) tells that a group did not
    // consist of whole three-digit numbers, of which only the complete ones were kept.
    static QString expand(const QString& line, bool* malformed = nullptr);
    static QString message();
};

} // namespace mirava
