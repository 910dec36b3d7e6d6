#pragma once

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace mirava {

class TMiravaDB;

// Hands out numbers from SAYACLAR: one row per integer-keyed table and per named counter, holding the
// next number to give. Drawing is one atomic step on the database, so workstations drawing at the
// same moment never get the same number. Names compare without regard to case: "uyekart" and
// "UYEKART" are one counter, kept under the upper-case name.
class Counters {
public:
    explicit Counters(TMiravaDB& db);

    // The next key of a table. A table without a counter row continues after its largest key.
    // Nothing after a database error, which has been reported: no record may take a made-up key.
    std::optional<int> SPREADID2(const QString& table, const QString& keyField);
    // A named counter (a slip, agenda or card number); a counter drawn for the first time gives 1.
    std::optional<int> SP_SAYAC_BUL(const QString& name);
    // As SP_SAYAC_BUL, but a slip must still get a number when the counter cannot be read: the day
    // number of today, after the error has been raised.
    int NextCounter(const QString& name);

    // Raises a table's counter to its largest key + 1 when it is below that, and never lowers it: a
    // key another workstation has drawn but not yet written is never handed out again. One
    // statement. `raisedTo` receives the new value when the counter changed.
    bool raiseAboveKeys(const QString& table, const QString& keyField,
                        std::optional<int>* raisedTo = nullptr);
    // As raiseAboveKeys, telling the outcome on the status line, after keys were written without it.
    bool repairCounter(const QString& table, const QString& keyField);
    // Folds counter rows whose names differ only in case (written before names were folded) into the
    // upper-case row, keeping the highest value, so no number either of them gave is given again.
    // False (see lastError) when they could not be merged; nothing is changed then.
    bool mergeCaseVariants();

    // The form a counter name is stored and looked up in.
    static QString counterName(const QString& name);
    // The database's message for the last failure.
    const QString& lastError() const { return m_lastError; }

private:
    // The first number of a counter that has no value yet.
    using Seed = std::function<bool(int& first, QSqlError& error)>;

    bool draw(const QString& name, const Seed& seed, int& number, QSqlError& error);
    bool take(const QString& name, const Seed& seed, int& number, QSqlError& error);
    bool largestKey(const QString& table, const QString& keyField, int& largest, QSqlError& error);
    bool fold(const QString& name, const QVariant& value, QSqlError& error);
    // Database errors of the numbering routines are reported and give no number.
    std::optional<int> reported(bool ok, int number, const QSqlError& error);

    TMiravaDB& m_db;
    QString m_lastError;
};

// The routines screens call by name; they draw on the current data module's main connection and
// give no number while none exists.
std::optional<int> SPREADID2(const QString& table, const QString& keyField);
std::optional<int> SP_SAYAC_BUL(const QString& name);
int NextCounter(const QString& name);

} // namespace mirava
