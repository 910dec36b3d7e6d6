#include "currency/CurrencyList.h"

#include "data/QueryResult.h"
#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"

namespace mirava {

CurrencyList::CurrencyList(TFSDM& dm) : m_dm(dm) {}

QVector<Currency> CurrencyList::all() {
    QueryResult rows;
    const QString sql = QStringLiteral("SELECT KODU, ADI, TCMBKODU FROM DOVIZ ORDER BY KODU");
    m_dm.sql().OpenSQL(rows, sql);
    if (rows.isEmpty()) {
        // One statement, so two desks opening an empty list at once seed it once; a failed reading
        // seeds nothing, as the table is then not known to be empty.
        m_dm.sql().ExecSQL(
            "INSERT INTO DOVIZ (KODU) SELECT C.KODU FROM (SELECT 'TL' AS KODU UNION ALL SELECT 'USD' "
            "UNION ALL SELECT 'EURO' UNION ALL SELECT 'GBP') C WHERE NOT EXISTS (SELECT 1 FROM DOVIZ)");
        m_dm.sql().OpenSQL(rows, sql);
    }
    QVector<Currency> list;
    list.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        list.append({rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString()});
    return list;
}

bool CurrencyList::ensure(const Currency& currency) {
    // One statement that also yields to a desk adding the same code at the same moment.
    return m_dm.sql().ExecSQL(
        "INSERT INTO DOVIZ (KODU, ADI, TCMBKODU) SELECT ?, ?, ? WHERE NOT EXISTS (SELECT 1 "
        "FROM DOVIZ WHERE KODU = ?) ON CONFLICT DO NOTHING",
        {currency.code, currency.name, currency.bankCode, currency.code});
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
