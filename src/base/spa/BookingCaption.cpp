/*
 * Builds an agenda entry's caption by walking the five parts in the fixed order guest, message,
 * service, room, staff. Each part is kept only when its switch is on and its text is not empty.
 */
#include "spa/BookingCaption.h"

#include <QStringList>

namespace mirava {

QString BookingCaption::compose(const SpaSettings& settings, const Parts& parts) {
    const std::pair<bool, const QString*> ordered[] = {{settings.captionGuest, &parts.guest},
                                                       {settings.captionMessage, &parts.message},
                                                       {settings.captionService, &parts.service},
                                                       {settings.captionRoom, &parts.room},
                                                       {settings.captionStaff, &parts.staff}};
    QStringList shown;
    for (const auto& [on, text] : ordered) {
        if (on && !text->isEmpty())
            shown.append(*text);
    }
    // The cut is made after joining, so the last kept part may be cut mid-word; guest "Ali" and
    // room "A1", with the others off, give "Ali / A1".
    return shown.join(QStringLiteral(" / ")).left(kSize);
}

} // namespace mirava
