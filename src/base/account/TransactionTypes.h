#pragma once

#include <QStringList>

namespace mirava {

// The transaction types of the desk (ISLEMTIP): what each kind of sale, payment or expense is called.
class TransactionTypes {
public:
    // The kinds a type may be: "GELIR", "TAHSILAT", "GIDER", "PARA IADE".
    static const QStringList& kinds();
    // How many characters a type's name may have: the width the table keeps, so that nothing typed
    // is cut off or refused when it is saved.
    static int nameWidth();
};

} // namespace mirava
