/*
 * Sets up the shared rate import screen for the Turkish central bank, with its own object name and
 * title.
 */
#include "currency/TFWebKurOku.h"

namespace mirava {

TFWebKurOku::TFWebKurOku(TFSDM& dm, QWidget* parent)
    : RateImportScreen(dm, RateBank::Turkiye, QStringLiteral("FWebKurOku"),
                       QStringLiteral("TC Merkez Bankası Kur Oku"), parent) {}

} // namespace mirava
