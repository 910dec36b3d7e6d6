/*
 * Reads a user group's rights on a screen caption through Rights::HasRight, one digit per flag.
 * These rights then become the list dataset's update kinds or decide whether a menu item is
 * enabled. While the login context has no user, read leaves every flag at its true default and
 * menuItemAllowed answers true.
 */
#include "screens/ScreenRights.h"

#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "users/Rights.h"

#include <algorithm>

namespace mirava {

namespace {
bool someoneLoggedIn(TFSDM& dm) {
    return !dm.ctx().User.isEmpty();
}
} // namespace

ScreenRights ScreenRights::read(TFSDM& dm, const QString& caption) {
    ScreenRights rights;
    if (!someoneLoggedIn(dm))
        return rights;
    Rights users(dm);
    const QString& group = dm.ctx().UserG;
    auto right = [&](char digit) { return users.HasRight(group, caption, QChar(digit)); };
    rights.YetkiEkle = right('2');
    rights.YetkiYenile = right('3');
    rights.YetkiSil = right('4');
    rights.YetkiSec = right('5');
    rights.YetkiCogalt = right('6');
    rights.YetkiYazdir = right('7');
    rights.YetkiListele = right('8');
    rights.YetkiDetay = right('9');
    return rights;
}

int ScreenRights::updateKinds() const {
    return (YetkiYenile ? TDDSet::ukModify : 0) | (YetkiEkle || YetkiCogalt ? TDDSet::ukInsert : 0) |
           (YetkiSil ? TDDSet::ukDelete : 0);
}

// Clamping maps any item of 0 or below to digit 1 and item 12 to digit 9; item 3 gives u'0' + 3,
// the character '3'.
QChar ScreenRights::menuItemDigit(int item) {
    return QChar(u'0' + std::clamp(item, 1, 9));
}

bool ScreenRights::menuItemAllowed(TFSDM& dm, const QString& caption, int item) {
    return !someoneLoggedIn(dm) ||
           Rights(dm).HasRight(dm.ctx().UserG, caption + QStringLiteral(" MENU"), menuItemDigit(item));
}

} // namespace mirava
