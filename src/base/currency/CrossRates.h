#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TFSDM;

// One line of the cross-rate table: a currency, its rate of the day and what the amount is worth in it.
struct CrossRate {
    QString code;
    QString name;
    std::optional<double> rate;       // "Kur"; empty when the currency has no rate up to the day
    std::optional<double> equivalent; // "Karşılığı"; empty when either rate is missing or zero
};

// What an amount of one currency is worth in every currency of the list on a day, through the rate
// function and the rate kind of foreign-currency prices.
class CrossRates {
public:
    explicit CrossRates(TFSDM& dm);

    QVector<CrossRate> compute(double amount, const QString& source, const QDate& date) const;

private:
    TFSDM& m_dm;
};

} // namespace mirava
