#pragma once

#include <QSqlError>
#include <QString>

namespace mirava {

class TMiravaDB;

// One unit of work on a connection: begun here, committed by the caller, undone on every other way
// out (an early return, an exception). Without an open transaction the scope begins and owns one;
// inside another it sets a savepoint, so it can undo only its own work and never ends the outer
// transaction, which alone decides what is committed.
class TransactionScope {
public:
    explicit TransactionScope(TMiravaDB& db);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Whether the work can go on: the transaction or the savepoint was begun and is not ended yet.
    bool isActive() const { return m_active; }
    bool ownsTransaction() const { return m_owner; }

    // Keeps the scope's work: the owner commits, a nested scope hands its work to the outer
    // transaction. False when that failed; the scope's work is then undone.
    bool commit();
    // Undoes the scope's work now; an outer transaction's own work stays.
    void rollback();
    // The database's report of a failed begin or commit.
    const QSqlError& error() const { return m_error; }

private:
    TMiravaDB& m_db;
    QString m_savepoint;
    QSqlError m_error;
    bool m_owner = false;
    bool m_active = false;
};

} // namespace mirava
