#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// Which right lets a screen open, by the way it is opened and the kind of screen, in one place for
// every opener.
class OpenRights {
public:
    enum class Kind {
        Standard, // a list-and-card screen
        Dialog,   // a modal dialog
        Login,    // the login screen, which everyone may open
        Other,
    };
    enum class Route { ShowForm, ShowModalForm, ShowSelectForm };

    // The digits any one of which opens the screen; empty when it opens for everyone. `mode` is the
    // opening mode of ShowForm (-1 new row, 0 list, 1 card, 2 detail) or ShowModalForm's page.
    static QString digits(Route route, Kind kind, int mode);
    // Whether the logged-in user may open it. Before anyone logs in there are no rights to apply.
    static bool allowed(TFSDM& dm, const QString& caption, Route route, Kind kind, int mode);
};

} // namespace mirava
