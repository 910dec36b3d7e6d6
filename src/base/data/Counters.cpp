#include "data/Counters.h"

#include "data/DataEnvironment.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"

#include <QDate>

namespace mirava {

namespace {
void reportError(const TMiravaDB& db, const QString& text) {
    if (DataEnvironment* environment = db.environment())
        environment->ReportError(text);
}

void raiseError(const TMiravaDB& db, const QString& text) {
    if (DataEnvironment* environment = db.environment())
        environment->RaiseError(text);
}

void statusText(const TMiravaDB& db, const QString& text) {
    if (DataEnvironment* environment = db.environment())
        environment->StatusText(text, 0);
}

// Raises the counter and gives the number it held; a row without a value is left to the seed.
QString raiseSql(const SqlDialect& d) {
    return "UPDATE SAYACLAR SET SIRANO = SIRANO + 1 WHERE TABLENAME = ? AND SIRANO IS NOT NULL" +
           d.returning(QStringLiteral("SIRANO - 1"));
}
// Another workstation may create the row between the raise and this insert: its counter is then
// raised instead, so no number is given twice.
QString seedSql(const SqlDialect& d) {
    return "INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (?, ?) ON CONFLICT (TABLENAME) DO UPDATE SET "
           "SIRANO = COALESCE(SAYACLAR.SIRANO + 1, excluded.SIRANO)" +
           d.returning(QStringLiteral("SIRANO - 1"));
}
// Sets a counter to a value only when it is below it (or empty): a counter never goes down.
QString atLeastSql(const SqlDialect& d) {
    return " ON CONFLICT (TABLENAME) DO UPDATE SET SIRANO = excluded.SIRANO WHERE SAYACLAR.SIRANO IS NULL OR "
           "SAYACLAR.SIRANO < excluded.SIRANO" +
           d.returning(QStringLiteral("SIRANO"));
}

bool firstNumber(int& first, QSqlError&) {
    first = 1;
    return true;
}
} // namespace

Counters::Counters(TMiravaDB& db) : m_db(db) {}

QString Counters::counterName(const QString& name) {
    // Only the Latin letters are folded: names are table names and codes, and the embedded engine's
    // own UPPER folds no other letter either.
    QString folded = name.trimmed();
    for (QChar& c : folded) {
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return folded;
}

bool Counters::take(const QString& name, const Seed& seed, int& number, QSqlError& error) {
    QueryResult rows;
    if (!m_db.run(raiseSql(m_db.dialect()), {name}, &rows, nullptr, &error))
        return false;
    if (rows.isEmpty()) {
        int first = 1;
        if (!seed(first, error) ||
            !m_db.run(seedSql(m_db.dialect()), {name, first + 1}, &rows, nullptr, &error))
            return false;
    }
    number = rows.value(0, 0).toInt();
    return true;
}

bool Counters::draw(const QString& name, const Seed& seed, int& number, QSqlError& error) {
    // Inside a caller's transaction the number belongs to that transaction; otherwise the raise and
    // the seed form their own, which on the embedded engine holds the write lock from the start.
    TransactionScope scope(m_db);
    if (!scope.isActive()) {
        error = scope.error();
        return false;
    }
    if (!take(counterName(name), seed, number, error))
        return false;
    if (scope.commit())
        return true;
    error = scope.error();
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

std::optional<int> Counters::reported(bool ok, int number, const QSqlError& error) {
    if (ok)
        return number;
    m_lastError = TMiravaDB::errorText(error);
    reportError(m_db, m_lastError);
    return std::nullopt;
}

std::optional<int> Counters::SPREADID2(const QString& table, const QString& keyField) {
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

std::optional<int> Counters::SP_SAYAC_BUL(const QString& name) {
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
    m_lastError = TMiravaDB::errorText(error);
    raiseError(m_db, "Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım Yaptırınız.(" + m_lastError + ")");
    return int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

bool Counters::raiseAboveKeys(const QString& table, const QString& keyField, std::optional<int>* raisedTo) {
    const SqlDialect& d = m_db.dialect();
    QueryResult rows;
    QSqlError error;
    // The largest key is read in the same statement that compares and raises, so nothing drawn or
    // written in between is missed. The WHERE keeps the embedded engine's parser from reading the
    // conflict clause as a join.
    const bool ok =
        m_db.run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) SELECT CAST(? AS VARCHAR(50)), COALESCE(MAX(" +
                     d.quoteIdentifier(keyField) + "), 0) + 1 FROM " + d.quoteIdentifier(table) +
                     " WHERE 1 = 1" + atLeastSql(m_db.dialect()),
                 {counterName(table)}, &rows, nullptr, &error);
    if (!ok)
        m_lastError = TMiravaDB::errorText(error);
    if (raisedTo)
        *raisedTo = ok && !rows.isEmpty() ? std::optional<int>(rows.value(0, 0).toInt()) : std::nullopt;
    return ok;
}

bool Counters::repairCounter(const QString& table, const QString& keyField) {
    std::optional<int> raisedTo;
    if (!raiseAboveKeys(table, keyField, &raisedTo)) {
        statusText(m_db, table + " Tablosunun Sayacı Update Edilemedi; Hata : " + m_lastError);
        return false;
    }
    if (raisedTo)
        statusText(m_db, table + " SAYAC BASARIYLA DUZELTILDI : " + QString::number(*raisedTo));
    return true;
}

bool Counters::fold(const QString& name, const QVariant& value, QSqlError& error) {
    // Deleting returns the row as it is now, after any draw that was under way on it.
    QueryResult removed;
    if (!m_db.run("DELETE FROM SAYACLAR WHERE TABLENAME = ?" +
                      m_db.dialect().returning(QStringLiteral("SIRANO")),
                  {name}, &removed, nullptr, &error))
        return false;
    const QVariant latest = removed.isEmpty() ? value : removed.value(0, 0);
    return latest.isNull() ||
           m_db.run("INSERT INTO SAYACLAR (TABLENAME, SIRANO) VALUES (?, ?)" + atLeastSql(m_db.dialect()),
                    {counterName(name), latest.toInt()}, nullptr, nullptr, &error);
}

bool Counters::mergeCaseVariants() {
    TransactionScope scope(m_db);
    QSqlError error = scope.error();
    QueryResult rows;
    bool ok =
        scope.isActive() && m_db.run("SELECT TABLENAME, SIRANO FROM SAYACLAR", {}, &rows, nullptr, &error);
    for (int r = 0; ok && r < rows.rowCount(); ++r) {
        const QString name = rows.value(r, 0).toString();
        if (name != counterName(name))
            ok = fold(name, rows.value(r, 1), error);
    }
    if (ok && !scope.commit()) {
        ok = false;
        error = scope.error();
    }
    if (!ok)
        m_lastError = TMiravaDB::errorText(error);
    return ok;
}

std::optional<int> SPREADID2(const QString& table, const QString& keyField) {
    DataEnvironment* dm = DataEnvironment::current();
    return dm ? Counters(dm->DB()).SPREADID2(table, keyField) : std::nullopt;
}

std::optional<int> SP_SAYAC_BUL(const QString& name) {
    DataEnvironment* dm = DataEnvironment::current();
    return dm ? Counters(dm->DB()).SP_SAYAC_BUL(name) : std::nullopt;
}

int NextCounter(const QString& name) {
    DataEnvironment* dm = DataEnvironment::current();
    return dm ? Counters(dm->DB()).NextCounter(name) : 0;
}

} // namespace mirava
