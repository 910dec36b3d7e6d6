#pragma once

#include <QString>
#include <QVariant>

namespace mirava {

// One stored payment card of a member, its secrets in the clear as the program holds them in memory.
struct PaymentCard {
    QVariant id; // null until stored
    int memberId = 0;
    QString number;
    QString holder;
    QString expiry;
    QString cvv2;
    bool isDefault = false;
    int visaMaster = 0; // 0 "Visa", 1 "Master"
    QString bank;
    // False when a secret could not be opened: the row was encrypted under another pass phrase.
    bool readable = true;
};

} // namespace mirava
