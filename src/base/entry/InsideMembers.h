#pragma once

#include "data/QueryResult.h"

#include <QDate>
#include <QString>

namespace mirava {

class TMiravaDB;

// The members inside the building (visits without an exit time), newest first, with the member's
// details and the balances of the member's account:
// - UYELIKBORCU, the membership debt: planned payments of contracts not yet realised;
// - EXTRABORCU, the extra debt: income minus collections of extra transactions (type 0);
// - TOPLAMBORCU: unrealised payments due up to today;
// - BAKIYE = EXTRABORCU + TOPLAMBORCU.
class InsideMembers {
public:
    // Debts show only when owed; a balance shows the side it is on.
    static QString debtFormat() { return QStringLiteral("#,##0.00 (B) ; '-' ; '-'"); }
    static QString balanceFormat() { return QStringLiteral("#,##0.00 (B) ; #,##0.00 (A) ; '-'"); }

    explicit InsideMembers(TMiravaDB& db);

    bool read(const QDate& today, QueryResult& rows);
    const QString& lastError() const { return m_lastError; }

private:
    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
