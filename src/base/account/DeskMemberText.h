#pragma once

#include <QString>

namespace mirava {

// The member the main window hands to the desk transaction entry: it is set before the entry opens
// and cleared when the entry closes, so the next entry does not start on a member by accident.
class DeskMemberText {
public:
    static void set(int memberId);
    static void clear();
    // 0 when none is set.
    static int member();

private:
    static QString& text();
};

} // namespace mirava
