#pragma once

#include "currency/BankRate.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace mirava {

// Reads the daily rate file of the Central Bank of the Turkish Republic of Northern Cyprus: one row
// per official rate ("Resmi_Kur") in file order.
class KktcRateFile {
public:
    // fileDate receives the file's own date ("Kur_Tarihi", dd/mm/yyyy); an invalid date when it has
    // none. A file that is not well-formed gives no rows and the reader's text in error.
    static QVector<BankRate> fromXml(const QByteArray& bytes, QString* error, QDate* fileDate = nullptr);
};

} // namespace mirava
