#pragma once

#include <QDate>
#include <QString>

namespace mirava {

// A member as the entry desk shows him. A search fills the card's fields only; the desk's own read
// adds the key number and the balances.
struct EntryMember {
    int id = 0;
    QString firstName;
    QString surname;
    QString identityNumber; // TCKIMLIKNO
    QString cardNumber;
    QString status;       // the card's AKTIF: "P" is passive
    QString entryMessage; // GIRISMESAJ
    QDate memberSince;    // UYEBAS
    // The key of the member's newest visit when that visit is an entry; empty otherwise.
    QString keyNumber;
    double debt = 0;      // BORC: instalments due up to today and not yet paid
    double extraDebt = 0; // EK_BORC: extra sales less their payments

    QString fullName() const { return firstName + ' ' + surname; }
    double balance() const { return debt + extraDebt; } // BAKIYE
};

} // namespace mirava
