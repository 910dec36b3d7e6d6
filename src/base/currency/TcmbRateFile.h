#pragma once

#include "currency/BankRate.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace mirava {

// Where the four values of a currency's line stand on the bank's HTML page: the 1-based character
// positions counted from the currency's "XXX/TRY", and how many characters each value takes.
struct HtmlPositions {
    int start[4] = {45, 58, 76, 87};
    int length = 11;
};

// Reads the daily rate file of the Central Bank of the Republic of Türkiye, as XML or as the text of
// its HTML page. A currency the file does not hold gives no row; the rows follow the order of codes.
class TcmbRateFile {
public:
    // The children of the document element from the first "Currency" on; the one whose attribute
    // "CurrencyCode" is the code gives the values (the last one, should the file repeat a code).
    // fileDate receives the file's own date (the document element's "Tarih", dd.mm.yyyy); an invalid
    // date when it has none. A file that is not well-formed gives no rows and the reader's text in error.
    static QVector<BankRate> fromXml(const QByteArray& bytes, const QStringList& codes, QString* error,
                                     QDate* fileDate = nullptr);
    // bodyText is the page's body as text, one currency per line (see HtmlBodyText).
    static QVector<BankRate> fromHtml(const QString& bodyText, const QStringList& codes,
                                      const HtmlPositions& positions = HtmlPositions());
};

} // namespace mirava
