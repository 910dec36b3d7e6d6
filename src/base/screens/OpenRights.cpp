#include "screens/OpenRights.h"

#include "datamodule/TFSDM.h"
#include "users/Rights.h"

namespace mirava {

QString OpenRights::digits(Route route, Kind kind, int mode) {
    if (kind == Kind::Login)
        return {};
    switch (route) {
    case Route::ShowSelectForm:
        return QStringLiteral("1");
    case Route::ShowForm:
        // A list opens to list; a card, a new row or a detail page opens to change or to choose.
        if (kind == Kind::Standard)
            return mode == 0 ? QStringLiteral("1") : QStringLiteral("35");
        return QStringLiteral("3");
    case Route::ShowModalForm:
        if (kind == Kind::Other)
            return {};
        return mode == 0 ? QStringLiteral("1") : QStringLiteral("3");
    }
    return {};
}

bool OpenRights::allowed(TFSDM& dm, const QString& caption, Route route, Kind kind, int mode) {
    const QString wanted = digits(route, kind, mode);
    if (wanted.isEmpty() || dm.ctx().User.isEmpty())
        return true;
    Rights rights(dm);
    for (const QChar digit : wanted) {
        if (rights.HasRight(dm.ctx().UserG, caption, digit))
            return true;
    }
    return false;
}

} // namespace mirava
