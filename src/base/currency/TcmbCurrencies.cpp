#include "currency/TcmbCurrencies.h"

namespace mirava {

QVector<Currency> TcmbCurrencies::list(const QString& euroCode, bool htmlMode) {
    QVector<Currency> currencies{
        {"USD", "AMERIKAN DOLARI", "USD"},  {euroCode, {}, "EUR"},
        {"GBP", "INGILIZ STERLINI", "GBP"}, {"CHF", "ISVICRE FRANGI", "CHF"},
        {"DKK", "DANIMARKA KRONU", "DKK"},  {"SEK", "ISVEC KRONU", "SEK"},
        {"NOK", "NORVEC KRONU", "NOK"},     {"SAR", "SUUDI ARABISTAN RIYALI", "SAR"},
    };
    // The page's row of the rouble does not follow the positions of the others.
    if (!htmlMode)
        currencies.append({"RUB", "RUS RUBLESI", "RUB"});
    return currencies;
}

} // namespace mirava
