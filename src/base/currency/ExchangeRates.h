#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace mirava {

class TFSDM;

// The program's two ways to read a rate. `FNGET_KUR` is the database function that views and
// reports use: the latest rate not after a day. `DovizKuru` is what program code uses: only the
// rate of exactly that day, and 1 whenever there is none, so a sale never stops for a missing rate.
class ExchangeRates {
public:
    explicit ExchangeRates(TFSDM& dm);

    double DovizKuru(const QString& currency, const QString& rateKind, const QDate& date) const;
    // Null when the currency has no rate up to the day or the rate number is not 1 to 4.
    std::optional<double> FNGET_KUR(const QDate& date, const QString& currency, int rateNumber) const;

    // "Dovizli Fiyatta Kur Tipi": the kind prices in foreign currency are converted with.
    QString priceRateKind() const;
    // The rate number handed to FNGET_KUR: the fourth character of a kind such as "KUR3".
    static int rateNumber(const QString& rateKind);
    // The DOVIZISL column a rate kind reads, or empty for a kind that names none.
    static QString rateColumn(const QString& rateKind);

private:
    TFSDM& m_dm;
};

// The rate lookup of program code, on the current data module.
double DovizKuru(const QString& currency, const QString& rateKind, const QDate& date);

} // namespace mirava
