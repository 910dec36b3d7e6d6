#pragma once

#include <QString>
#include <optional>

namespace mirava {

class TDDSet;

// The balance line under the detail list of the older list screens: the sums of the debit (BORC)
// and credit (ALACAK) columns of every detail row and what remains.
class StdAdoBalance {
public:
    // "Borç :… Alacak :… Bakiye :…" in the currency format.
    static QString debitAndCredit(double debit, double credit);
    // "Bakiye : …" for a list that only has debits.
    static QString debitOnly(double debit);
    // The line for the dataset's rows: empty without a BORC column, nothing when a value is not a
    // number (the sums cannot be made).
    static std::optional<QString> forDataset(const TDDSet& dataset);
    static QString failureNotice() { return QStringLiteral("Bakiye Hesaplanamadı "); }
};

} // namespace mirava
