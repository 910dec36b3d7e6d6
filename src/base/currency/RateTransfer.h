#pragma once

#include "currency/BankRate.h"
#include "currency/Currency.h"
#include "currency/RateTransferSettings.h"

#include <QDate>
#include <QVector>

namespace mirava {

class TFSDM;

// Writes a bank's rates of one day into the daily rates, with the business's commission. Each
// currency is written on its own, after the desk holds that currency's row: a currency that already
// has a rate of the day keeps it, however many desks import at once. A value that cannot be read
// stops the transfer with the conversion error; the currencies written before it stay.
class RateTransfer {
public:
    explicit RateTransfer(TFSDM& dm);

    // The Türkiye import: `currencies` names what is read and in which order (TcmbCurrencies),
    // `rates` is what the file gave under the bank's codes. Refuses a day that has rates already.
    // False when the user did not confirm. Throws MiravaError with the user's text.
    bool fromTcmb(const QDate& day, const QVector<Currency>& currencies, const QVector<BankRate>& rates);
    // The Northern Cyprus import: every currency of the file, skipped one by one where the day
    // has its rate.
    bool fromKktc(const QDate& day, const QVector<BankRate>& rates);

    int written() const { return m_written; }
    static QString doneText(const QDate& day);

private:
    // The rates of one currency as the bank quotes them, for `unit` units; rounding applies to these.
    struct Row {
        double kur1 = 0, kur2 = 0, kur3 = 0, kur4 = 0, bankSelling = 0, banknoteBuying = 0,
               banknoteSelling = 0;
        // The same rates for one unit, as the daily rates keep them.
        Row perUnit(int unit) const;
    };

    bool confirmDay(const QDate& day);
    // A value of the file as the bank quotes it, rounded; an empty text is `empty` when given.
    double value(const BankRate& rate, const QString& text, std::optional<double> empty = std::nullopt) const;
    // False when the currency already had a rate of the day.
    bool write(const QDate& day, const QString& code, const Row& row);
    // The column name of "KUR3 Yerine Kullanılacak Kur Tipi" as the table has it, or empty.
    QString kur3Replacement();

    TFSDM& m_dm;
    RateTransferSettings m_settings;
    int m_written = 0;
};

} // namespace mirava
