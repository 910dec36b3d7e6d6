#pragma once

#include <QDate>
#include <QString>

namespace mirava {

// One desk transaction as the clerk fills it in: a sale or expense of a transaction type, the
// payment taken for it, or a payment alone.
struct DeskEntryRow {
    int memberId = 0; // 0: no member (an expense needs none)
    QDate date;
    QString documentNo;  // EVRAKNO
    QString transaction; // the transaction type's name; unused for a payment alone
    double amount = 0;   // GELIR: the sale's amount, or the amount paid when only paying
    double bonus = 0;
    QString description;
    int kind = 0; // ISLEMTIPI: 0 extra, 1 membership
    bool paymentOnly = false;
    QString payment;      // the payment kind, or DeskEntry::notPaid()
    bool realised = true; // GERCEK
    QString clerk;        // YETKILI
};

} // namespace mirava
