/*
 * Builds the balance line from the sums of a dataset's debit and credit columns. Amounts use the
 * regional number format with two decimals, and the currency symbol is added only when the
 * regional settings give one.
 */
#include "screens/StdAdoBalance.h"

#include "data/TDDSet.h"
#include "foundation/RegionalFormats.h"

namespace mirava {

namespace {
constexpr int kDecimals = 2;

QString currency(double value) {
    const QString symbol = RegionalFormats::currencyString();
    const QString amount = RegionalFormats::formatNumber(value, kDecimals);
    return symbol.isEmpty() ? amount : amount + " " + symbol;
}

// The column's sum over every row; nothing when a value is not a number.
std::optional<double> sum(const TDDSet& dataset, int column) {
    double total = 0;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        const QVariant value = dataset.value(row, column);
        if (value.isNull())
            continue;
        bool ok = false;
        total += value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    return total;
}
} // namespace

QString StdAdoBalance::debitAndCredit(double debit, double credit) {
    return "Borç :" + currency(debit) + "  Alacak :" + currency(credit) +
           "  Bakiye :" + currency(debit - credit);
}

QString StdAdoBalance::debitOnly(double debit) {
    return "Bakiye : " + RegionalFormats::formatNumber(debit, kDecimals);
}

// With BORC values 100 and 40 and an ALACAK value of 30, the line shows Borç 140, Alacak 30 and
// Bakiye 110. With no ALACAK column it shows only "Bakiye : 140,00"-style text, without the
// currency symbol.
std::optional<QString> StdAdoBalance::forDataset(const TDDSet& dataset) {
    const int debitColumn = dataset.fieldIndex(QStringLiteral("BORC"));
    if (debitColumn < 0)
        return QString();
    const std::optional<double> debit = sum(dataset, debitColumn);
    if (!debit)
        return std::nullopt;
    const int creditColumn = dataset.fieldIndex(QStringLiteral("ALACAK"));
    if (creditColumn < 0)
        return debitOnly(*debit);
    const std::optional<double> credit = sum(dataset, creditColumn);
    if (!credit)
        return std::nullopt;
    return debitAndCredit(*debit, *credit);
}

} // namespace mirava
