#include "currency/CrossRates.h"

#include "currency/CurrencyList.h"
#include "currency/ExchangeRates.h"

namespace mirava {

CrossRates::CrossRates(TFSDM& dm) : m_dm(dm) {}

QVector<CrossRate> CrossRates::compute(double amount, const QString& source, const QDate& date) const {
    const ExchangeRates rates(m_dm);
    const int number = ExchangeRates::rateNumber(rates.priceRateKind());
    const std::optional<double> sourceRate = rates.FNGET_KUR(date, source, number);
    QVector<CrossRate> table;
    for (const Currency& currency : CurrencyList(m_dm).all()) {
        CrossRate line{currency.code, currency.name, rates.FNGET_KUR(date, currency.code, number), {}};
        // A rate of zero is a rate nobody entered: dividing by it, or valuing the amount at nothing,
        // would show a figure that is not there.
        if (sourceRate && *sourceRate != 0.0 && line.rate && *line.rate != 0.0)
            line.equivalent = amount * *sourceRate / *line.rate;
        table.append(line);
    }
    return table;
}

} // namespace mirava
