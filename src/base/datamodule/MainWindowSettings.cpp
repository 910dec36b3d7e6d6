/*
 * Reads the main window's start-up parameters from the data module's parameter store; each flag is
 * true only when the stored text is exactly "1".
 */
#include "datamodule/MainWindowSettings.h"

#include "datamodule/TFSDM.h"
#include "foundation/KnownParams.h"

namespace mirava {

namespace {
// The fallback is KnownParams::defaultOrEmpty for the same section and key, so call sites never
// repeat a default.
QString known(TFSDM& dm, const QString& section, const QString& key) {
    return dm.params().ReadParam(section, key, KnownParams::defaultOrEmpty(section, key));
}

bool knownFlag(TFSDM& dm, const QString& section, const QString& key) {
    return known(dm, section, key) == QLatin1String("1");
}
} // namespace

MainWindowSettings MainWindowSettings::read(TFSDM& dm) {
    MainWindowSettings s;
    s.cashRoomNumber = known(dm, "SPA", "Pesin Hesap Oda No");
    s.toolBarPictures = knownFlag(dm, "Gorunum", "ToolBar Resimleri Gorunsun");
    s.toolBarLeft = knownFlag(dm, "Gorunum", "ToolBar Solda");
    s.paymentButton = knownFlag(dm, "Gorunum", "Odeme Resmi Gorunsun");
    return s;
}

bool MainWindowSettings::spaAgendaAtStart(TFSDM& dm) {
    // The key includes the logged-in user's name, so each user keeps a separate value, defaulting
    // to "0".
    return dm.params().ReadParam("SPA", dm.ctx().User + " - Acilista SPA ekrani gelsin", "0") ==
           QLatin1String("1");
}

bool MainWindowSettings::passivationAtStart(TFSDM& dm) {
    return knownFlag(dm, "SPA", "Baslangicda otomatik uye pasife alma sistemi devrede");
}

} // namespace mirava
