#include "currency/CurrencyList.h"

#include "data/QueryResult.h"
#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"

namespace mirava {

CurrencyList::CurrencyList(TFSDM& dm) : m_dm(dm) {}

QVector<Currency> CurrencyList::all() {
    QueryResult rows;
    const QString sql = QStringLiteral("SELECT KODU, ADI, TCMBKODU FROM DOVIZ ORDER BY KODU");
    // An empty list and a failed reading differ: only the first is seeded.
    m_dm.sql().OpenSQL(rows, sql);
    if (rows.isEmpty() && m_dm.sql().SQLLookup("SELECT COUNT(*) FROM DOVIZ") == QLatin1String("0")) {
        for (const char* code : {"TL", "USD", "EURO", "GBP"})
            m_dm.sql().ExecSQL("INSERT INTO DOVIZ (KODU) VALUES (?)", {QString::fromLatin1(code)});
        m_dm.sql().OpenSQL(rows, sql);
    }
    QVector<Currency> list;
    list.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        list.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString()});
    return list;
}

bool CurrencyList::exists(const QString& code) {
    return m_dm.sql().SQLHasRows("SELECT 1 FROM DOVIZ WHERE KODU = ?", {code});
}

bool CurrencyList::ensure(const Currency& currency) {
    if (exists(currency.code))
        return true;
    return m_dm.sql().ExecSQL("INSERT INTO DOVIZ (KODU, ADI, TCMBKODU) VALUES (?, ?, ?)",
                              {currency.code, currency.name, currency.bankCode});
}

QString CurrencyList::ensureEuro() {
    const QString like = QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU LIKE 'EUR%' ORDER BY KODU");
    QString code = m_dm.sql().SQLLookup(like);
    if (code.isEmpty()) {
        ensure({"EURO", "EURO", "EUR"});
        code = m_dm.sql().SQLLookup(like);
    }
    return code.isEmpty() ? QStringLiteral("EURO") : code;
}

} // namespace mirava
