#pragma once

#include <QString>

namespace mirava {

// An account amount as the ledgers show it: the magnitude with Turkish separators and the side
// marked "(B)" for debit, "(A)" for credit and "(-)" for a closed account, e.g. "1.234,50 (B)".
QString AmountText(double amount, int decimals);

// The amount in Turkish words as printed on receipts and promissory notes, e.g.
// "Bin iki yüz otuz dört TL-elli altı KR".
QString AmountInWords(double amount);

} // namespace mirava
