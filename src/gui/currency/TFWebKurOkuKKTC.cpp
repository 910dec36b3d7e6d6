/*
 * Sets up the shared rate import screen for the Northern Cyprus central bank, with its own object
 * name and title.
 */
#include "currency/TFWebKurOkuKKTC.h"

namespace mirava {

TFWebKurOkuKKTC::TFWebKurOkuKKTC(TFSDM& dm, QWidget* parent)
    : RateImportScreen(dm, RateBank::NorthernCyprus, QStringLiteral("FWebKurOkuKKTC"),
                       QStringLiteral("KKTC Merkez Bankası Kur Oku"), parent) {}

} // namespace mirava
