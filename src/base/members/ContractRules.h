#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace mirava {

// The contract's rules that need no database: who pays, what the contract costs, when instalments fall
// due, how the list marks a contract by its end, and the texts the desk reads.
class ContractRules {
public:
    enum class EndMark { None, Green, Yellow, Red };

    // "Sözleşme No": contract numbers are printed from 10001 on.
    static QString contractNumber(int counter);
    // The payer follows the holder, unless the payer is the second member or was chosen by hand
    // (it had a value that was not the previous holder).
    static QVariant payerAfterHolderChange(const QVariant& previousHolder, const QVariant& newHolder,
                                           const QVariant& payer, const QVariant& secondMember);
    // The price in the contract's currency: as it is when the currencies agree, else through the local
    // currency (the price's rate on the contract date over the contract's rate).
    static double basePrice(double price, bool sameCurrency, double priceRate, double contractRate);
    static double discounted(double base, double discountPercent);
    // The payment day after the contract date moved from `previous` to `next`; nothing when a day set
    // by hand stays.
    static std::optional<int> paymentDay(const QVariant& day, const QDate& previous, const QDate& next);
    // The list's mark for a contract whose actual end is `end`: red while it runs (through the day of
    // its end), yellow when it ended within the last `days` days, else green.
    static EndMark endMark(const QDateTime& end, const QDateTime& now, int days);
    // An amount over a count, 0 when either is 0.
    static double perInstalment(double amount, int count);
    // "10 gün gelmeyecek".
    static QString absenceText(int days);
    // The member card's note on a contract frozen today.
    static QString frozenUntilText(const QDate& lastFrozenDay);
    static QString lockedFieldText(const QString& label);
    // A contract's currency needs a rate on the contract date; the local currency's is 1.
    static QString missingRateText(const QString& currency, const QDate& date);
    static QString rateNotPositiveText();
};

} // namespace mirava
