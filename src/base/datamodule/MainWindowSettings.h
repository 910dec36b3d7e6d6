#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// The working parameters the main window reads when it first shows.
struct MainWindowSettings {
    // `SPA` / "Pesin Hesap Oda No": the room that cash sales are posted to.
    QString cashRoomNumber;
    bool toolBarPictures = true;
    bool toolBarLeft = false;
    bool paymentButton = true;

    static MainWindowSettings read(TFSDM& dm);
    // Whether the logged-in user starts on the spa agenda.
    static bool spaAgendaAtStart(TFSDM& dm);
    // Whether members without a running contract are offered for passivation at start.
    static bool passivationAtStart(TFSDM& dm);
};

} // namespace mirava
