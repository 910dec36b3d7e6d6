#pragma once

#include "currency/Currency.h"

#include <QVector>

namespace mirava {

// The currencies the Türkiye import reads, in the order it writes them, with the names a new
// currency gets. The euro goes under the code the club already uses for it.
class TcmbCurrencies {
public:
    static QVector<Currency> list(const QString& euroCode, bool htmlMode);
};

} // namespace mirava
