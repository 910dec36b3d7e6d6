#include "data/Counters.h"

#include "data/DataEnvironment.h"
#include "data/TMiravaDB.h"

#include <QDate>

namespace mirava {

namespace {
void reportError(const QString& text) {
    if (DataEnvironment* environment = DataEnvironment::current())
        environment->ReportError(text);
}

void raiseError(const QString& text) {
    if (DataEnvironment* environment = DataEnvironment::current())
        environment->RaiseError(text);
}

void statusText(const QString& text) {
    if (DataEnvironment* environment = DataEnvironment::current())
        environment->StatusText(text, 0);
}

// Raises the counter and gives the number it held; a row without a value is left to the seed.
const QString kRaise = QStringLiteral("UPDATE SAYACLAR SET SIRANO = SIRANO + 1 WHERE TABLENAME = ? AND "
                                      "SIRANO IS NOT NULL RETURNING SIRANO - 1");
// Another workstation may create the row between the raise and this insert: its counter is then
// raised instead, so no number is given twice.
const QString kSeed = QStringLiteral(
    "INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (?, ?) ON CONFLICT (TABLENAME) DO UPDATE SET SIRANO = "
    "COALESCE(SAYACLAR.SIRANO + 1, excluded.SIRANO) RETURNING SIRANO - 1");

bool firstNumber(int& first, QSqlError&) {
    first = 1;
    return true;
}
} // namespace

Counters::Counters(TMiravaDB& db) : m_db(db) {}

bool Counters::take(const QString& name, const Seed& seed, int& number, QSqlError& error) {
    QueryResult rows;
    if (!m_db.run(kRaise, {name}, &rows, nullptr, &error))
        return false;
    if (rows.isEmpty()) {
        int first = 1;
        if (!seed(first, error) || !m_db.run(kSeed, {name, first + 1}, &rows, nullptr, &error))
            return false;
    }
    number = rows.value(0, 0).toInt();
    return true;
}

bool Counters::draw(const QString& name, const Seed& seed, int& number, QSqlError& error) {
    // Inside a caller's transaction the number belongs to that transaction; otherwise the raise and
    // the seed form their own, which on the embedded engine holds the write lock from the start.
    const bool own = !m_db.inTransaction();
    if (own)
        m_db.StartTrans();
    const bool ok = take(name, seed, number, error);
    if (!own)
        return ok;
    if (ok && m_db.commitTrans())
        return true;
    if (ok)
        error = m_db.database().lastError();
    m_db.rollbackTrans();
    return false;
}

bool Counters::largestKey(const QString& table, const QString& keyField, int& largest, QSqlError& error) {
    const SqlDialect& d = m_db.dialect();
    QueryResult rows;
    if (!m_db.run("SELECT MAX(" + d.quoteIdentifier(keyField) + ") FROM " + d.quoteIdentifier(table), {},
                  &rows, nullptr, &error))
        return false;
    largest = rows.value(0, 0).toInt();
    return true;
}

int Counters::reported(bool ok, int number, const QSqlError& error) {
    if (ok)
        return number;
    reportError(TMiravaDB::errorText(error));
    return 0;
}

int Counters::SPREADID2(const QString& table, const QString& keyField) {
    const Seed afterLargestKey = [&](int& first, QSqlError& error) {
        int largest = 0;
        if (!keyField.isEmpty()) {
            QueryResult exists;
            if (!m_db.run(m_db.dialect().tableExistsSql(table), {}, &exists, nullptr, &error))
                return false;
            if (!exists.isEmpty() && !largestKey(table, keyField, largest, error))
                return false;
        }
        first = largest + 1;
        return true;
    };
    int number = 0;
    QSqlError error;
    const bool ok = draw(table, afterLargestKey, number, error);
    return reported(ok, number, error);
}

int Counters::SP_SAYAC_BUL(const QString& name) {
    int number = 0;
    QSqlError error;
    const bool ok = draw(name, firstNumber, number, error);
    return reported(ok, number, error);
}

int Counters::NextCounter(const QString& name) {
    int number = 0;
    QSqlError error;
    if (draw(name, firstNumber, number, error))
        return number;
    raiseError("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(" +
               TMiravaDB::errorText(error) + ")");
    return int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

bool Counters::repairCounter(const QString& table, const QString& keyField) {
    int largest = 0;
    QSqlError error;
    QueryResult raised;
    // Only a counter that is not above the largest key is touched, so one drawn meanwhile is kept.
    const bool ok = largestKey(table, keyField, largest, error) &&
                    m_db.run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (?, ?) ON CONFLICT (TABLENAME) "
                             "DO UPDATE SET SIRANO = excluded.SIRANO WHERE COALESCE(SAYACLAR.SIRANO, 0) < "
                             "excluded.SIRANO RETURNING SIRANO",
                             {table, largest + 1}, &raised, nullptr, &error);
    if (!ok)
        statusText(table + " Tablosunun Sayacı Update Edilemedi; Hata : " + TMiravaDB::errorText(error));
    else if (!raised.isEmpty())
        statusText(table + " SAYAC BASARIYLA DUZELTILDI : " + QString::number(largest + 1));
    return ok;
}

void Counters::reseed(const QString& table) {
    QSqlError error;
    if (!m_db.run("DELETE FROM SAYACLAR WHERE TABLENAME = ?", {table}, nullptr, nullptr, &error))
        reportError(TMiravaDB::errorText(error));
}

int SPREADID2(const QString& table, const QString& keyField) {
    DataEnvironment* dm = DataEnvironment::current();
    return dm ? Counters(dm->DB()).SPREADID2(table, keyField) : 0;
}

int SP_SAYAC_BUL(const QString& name) {
    DataEnvironment* dm = DataEnvironment::current();
    return dm ? Counters(dm->DB()).SP_SAYAC_BUL(name) : 0;
}

int NextCounter(const QString& name) {
    DataEnvironment* dm = DataEnvironment::current();
    return dm ? Counters(dm->DB()).NextCounter(name) : 0;
}

} // namespace mirava
