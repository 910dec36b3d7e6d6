/*
 * Edits the OPTIONS value lists in the setup database, stamping each posted row with the section
 * it belongs to, and registers itself with ScreenOpener under "TFOptions".
 */
#include "screens/TFOptions.h"

#include "datamodule/TFSDM.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"

#include <QDateTime>

namespace mirava {

TFOptions::TFOptions(TFSDM& dm) : TFStdDev(dm, "FOptions", "Değer Listesi") {
    tDBG().setConnection(dm.DBSetup());
    tDBG().eTableName = "OPTIONS";
    tDBG().eOrder = "NAME";
    DBG()->setEditable(true);
    DBG()->setCaption("NAME", "Adı");
    DBG()->setCaption("VALUE", "Değeri");
    // Runs before each post: SECTION is always the uppercased m_section, inserts get ACTIVE,
    // DELETED and CREATED, and edits get MODIFIED.
    tDBG().BeforePost = [this](TDDSet& ds) {
        const bool inserting = ds.state() == TDDSet::State::Insert;
        ds.setValue("SECTION", m_section.toUpper());
        if (inserting) {
            ds.setValue("ACTIVE", 1);
            ds.setValue("DELETED", 0);
            ds.setValue("CREATED", QDateTime::currentDateTime());
        } else {
            ds.setValue("MODIFIED", QDateTime::currentDateTime());
        }
        // An empty VALUE takes the NAME, so "Red" posted with no value stores "Red" in both.
        if (ds.value("VALUE").toString().isEmpty())
            ds.setValue("VALUE", ds.value("NAME"));
    };
}

void TFOptions::registerScreen() {
    ScreenOpener::registerScreen("TFOptions", [](TFSDM& dm) { return new TFOptions(dm); });
}

} // namespace mirava
