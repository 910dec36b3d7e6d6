#pragma once

#include <QString>

namespace mirava {

class SqlDialect;

// The club members' contracts that are about to end or have ended, for the expiry reports. A member
// is listed with every contract held or shared as second member, whatever the contract's active flag
// says, so a renewed member still shows with the old contract among the ended ones.
class ExpiryLists {
public:
    // UYEID, ADI, SOYADI, TCKIMLIKNO, SOZLESMENO, SOZLESMETARIHI, BASLAMA, BITIS and GUN (days from
    // today to BITIS) of the contracts ending within the next 30 days, today included.
    static QString aboutToEndSql(const SqlDialect& dialect);
    // The same columns for the contracts whose end has passed.
    static QString endedSql(const SqlDialect& dialect);

private:
    static QString contractsSql(const SqlDialect& dialect, const QString& daysCondition);
};

} // namespace mirava
