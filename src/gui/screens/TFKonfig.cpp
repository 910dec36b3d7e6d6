#include "screens/TFKonfig.h"

namespace mirava {

TFKonfig::TFKonfig(TFSDM& dm) : TFConfig(dm, QStringLiteral("FKonfig"), QStringLiteral("Konfigurasyon")) {
    // The key stays first: the list writes its changes by it.
    tDBG().eColumns = QStringLiteral("CONFIGID, SECTIONSTR, KEYNAME, VALUESTR");
    tDBG().eOrder = QStringLiteral("PROGNAME, SECTIONSTR, KEYNAME");
    resize(800, 550);
}

} // namespace mirava
