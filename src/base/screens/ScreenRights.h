#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The logged-in user's rights on one screen: one flag per command digit ("2" add, "3" change,
// "4" delete, "5" select, "6" copy, "7" print, "8" send, "9" detail). Until they are read, and
// while nobody is logged in (the start-up screens), everything is allowed.
struct ScreenRights {
    bool YetkiEkle = true, YetkiYenile = true, YetkiSil = true, YetkiSec = true, YetkiCogalt = true,
         YetkiYazdir = true, YetkiListele = true, YetkiDetay = true;

    // The rights of the user's group on the caption.
    static ScreenRights read(TFSDM& dm, const QString& caption);

    // What the screen's list dataset may do, as update kinds: a change needs right 3, a new row
    // right 2 or, for a copy, right 6, a delete right 4.
    int updateKinds() const;

    // Item `item` (counted from 1) of a screen's own menu is enabled by that digit on the caption
    // followed by " MENU"; items after the ninth all follow digit 9.
    static QChar menuItemDigit(int item);
    static bool menuItemAllowed(TFSDM& dm, const QString& caption, int item);
};

} // namespace mirava
