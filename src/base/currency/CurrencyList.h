#pragma once

#include "currency/Currency.h"

#include <QVector>

namespace mirava {

class TFSDM;

// The currency list every screen offers its currency choice from. It is read afresh whenever it
// is asked for, so a currency saved on one desk shows on the next choice of every desk.
class CurrencyList {
public:
    explicit CurrencyList(TFSDM& dm);

    // Every currency by code; an empty list is first given the four currencies a club starts with.
    QVector<Currency> all();
    // Adds the currency unless its code is there; false only on a database error.
    bool ensure(const Currency& currency);
    // The code of the first currency whose code starts with "EUR", after adding "EURO" when none does.
    QString ensureEuro();

private:
    TFSDM& m_dm;
};

} // namespace mirava
