/*
 * Reads rates from the DOVIZISL table in two ways. The member DovizKuru turns a rate kind into one
 * column from a fixed list and reads that column for one currency on exactly one day, giving 1
 * when anything is missing. FNGET_KUR instead hands the day, the currency and a rate number to the
 * database function of that name and returns null when it gives nothing. The free DovizKuru at the
 * end runs the member on TFSDM::current(), or gives 1 when there is none.
 */
#include "currency/ExchangeRates.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "datamodule/ParamStore.h"
#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"

namespace mirava {

ExchangeRates::ExchangeRates(TFSDM& dm) : m_dm(dm) {}

// The kind is trimmed and uppercased, and it must be exactly four characters starting with "KUR".
// Its fourth digit picks from the list: " kur5 " becomes "KUR5", which gives 5 and so columns[4],
// "MBDOVSATIS". "KUR8", "KUR0" and "KURX" (a digitValue of -1) each give an empty result.
QString ExchangeRates::rateColumn(const QString& rateKind) {
    static const QString columns[] = {"KUR1", "KUR2", "KUR3", "KUR4", "MBDOVSATIS", "MBEFALIS", "MBEFSATIS"};
    const QString kind = rateKind.trimmed().toUpper();
    if (kind.size() != 4 || !kind.startsWith(QLatin1String("KUR")))
        return {};
    const int number = kind.at(3).digitValue();
    return number >= 1 && number <= 7 ? columns[number - 1] : QString();
}

// There is no trimming and no prefix check here. "KUR3" gives 3, "KURA" gives -1, and any text
// shorter than four characters gives -1.
int ExchangeRates::rateNumber(const QString& rateKind) {
    return rateKind.size() >= 4 ? rateKind.at(3).digitValue() : -1;
}

QString ExchangeRates::priceRateKind() const {
    return m_dm.params().ReadParam("SPA", "Dovizli Fiyatta Kur Tipi", "KUR3");
}

double ExchangeRates::DovizKuru(const QString& currency, const QString& rateKind, const QDate& date) const {
    if (currency.trimmed().isEmpty())
        return 1.0;
    // An empty kind means KUR3. A kind not starting with "KUR" is replaced by the system setting.
    // A kind such as "KUR9" passes this check, but rateColumn then returns empty, so the method
    // gives 1.
    QString kind = rateKind.trimmed().isEmpty() ? QStringLiteral("KUR3") : rateKind;
    if (!kind.left(3).toUpper().startsWith(QLatin1String("KUR")))
        kind = m_dm.params().ReadParam("Sistem", "Standart Kur Tipi", "KUR3");
    // The column is one of a fixed list, never the caller's or a setting's text.
    const QString column = rateColumn(kind);
    if (column.isEmpty() || !date.isValid())
        return 1.0;
    QueryResult rows;
    // The half-open window [date, date+1) catches any time on the day. ORDER BY ID DESC makes the
    // highest ID of that day win when a day holds several rows for a currency, for example after
    // RateCopy::toToday.
    if (!m_dm.sql().OpenSQL(rows,
                            "SELECT " + column +
                                " FROM DOVIZISL WHERE KODU = ? AND TARIH >= ? AND TARIH < ? "
                                "ORDER BY ID DESC",
                            {currency, date, date.addDays(1)}) ||
        rows.isEmpty())
        return 1.0;
    const double rate = rows.value(0, 0).toDouble();
    // A stored zero is treated like a missing rate.
    return rate == 0.0 ? 1.0 : rate;
}

std::optional<double> ExchangeRates::FNGET_KUR(const QDate& date, const QString& currency,
                                               int rateNumber) const {
    QueryResult rows;
    // An invalid date and a null currency go to the function as SQL NULL. A valid date is sent as
    // the start of that day.
    if (!m_dm.sql().OpenSQL(rows, "SELECT FNGET_KUR(?, ?, ?)",
                            {date.isValid() ? QVariant(date.startOfDay()) : QVariant(),
                             currency.isNull() ? QVariant() : QVariant(currency), rateNumber}) ||
        rows.isEmpty() || rows.value(0, 0).isNull())
        return std::nullopt;
    return rows.value(0, 0).toDouble();
}

double DovizKuru(const QString& currency, const QString& rateKind, const QDate& date) {
    TFSDM* dm = TFSDM::current();
    return dm ? ExchangeRates(*dm).DovizKuru(currency, rateKind, date) : 1.0;
}

} // namespace mirava
