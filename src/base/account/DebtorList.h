#pragma once

#include <QString>

namespace mirava {

class SqlDialect;

// The members' unpaid instalments that are due: the debtors report.
class DebtorList {
public:
    // UYEID, KARTNO, ADI, SOYADI, TCKIMLIKNO of the member with TARIH, EVRAKNO, TAHSILAT and GECTIGUN
    // (days since the row's date) of every account row with an amount to be paid, not realised, dated
    // today or earlier; oldest first. A row whose realised flag was never set is not listed.
    static QString sql(const SqlDialect& dialect);
};

} // namespace mirava
