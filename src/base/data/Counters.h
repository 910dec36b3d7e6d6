#pragma once

#include <QSqlError>
#include <QString>
#include <functional>

namespace mirava {

class TMiravaDB;

// Hands out numbers from SAYACLAR: one row per integer-keyed table and per named counter, holding the
// next number to give. Drawing is one atomic step on the database, so workstations drawing at the
// same moment never get the same number.
class Counters {
public:
    explicit Counters(TMiravaDB& db);

    // The next key of a table. A table without a counter row continues after its largest key.
    int SPREADID2(const QString& table, const QString& keyField);
    // A named counter (a slip, agenda or card number); a counter drawn for the first time gives 1.
    int SP_SAYAC_BUL(const QString& name);
    // As SP_SAYAC_BUL, but a slip must still get a number when the counter cannot be read: the day
    // number of today, after the error has been raised.
    int NextCounter(const QString& name);

    // Raises a table's counter above its largest key, after keys were written without it.
    bool repairCounter(const QString& table, const QString& keyField);
    // Forgets a table's counter; the next key continues after the table's largest key again.
    void reseed(const QString& table);

private:
    // The first number of a counter that has no value yet.
    using Seed = std::function<bool(int& first, QSqlError& error)>;

    bool draw(const QString& name, const Seed& seed, int& number, QSqlError& error);
    bool take(const QString& name, const Seed& seed, int& number, QSqlError& error);
    bool largestKey(const QString& table, const QString& keyField, int& largest, QSqlError& error);
    // Database errors of the numbering routines are reported and give 0, a number never handed out.
    int reported(bool ok, int number, const QSqlError& error);

    TMiravaDB& m_db;
};

// The routines screens call by name; they draw on the current data module's main connection and
// give 0 while none exists.
int SPREADID2(const QString& table, const QString& keyField);
int SP_SAYAC_BUL(const QString& name);
int NextCounter(const QString& name);

} // namespace mirava
