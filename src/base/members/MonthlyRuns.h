#pragma once

#include "members/ContractPeriod.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

namespace mirava {

class QueryResult;
class TFSDM;
class TMiravaDB;
class TransactionScope;

// What a monthly run did to the member accounts.
struct MonthlyRunResult {
    int created = 0;
    int updated = 0;
    int deleted = 0;
    // Rows of the month realised, before the run or while it ran, which a run never changes.
    int kept = 0;
};

// The month-end runs over the contracts: the payment schedule rows ("Ödeme Kayıtlarını Oluştur") and
// the daily-usage accruals ("Tahakkukları Oluştur"). Each run is one transaction: a contract whose
// currency has no rate at the month's end stops it, and nothing of it stays. A month may be run
// again: rows not yet realised are rewritten, realised rows stay as they are, also when a desk
// realises one while the run is under way. Runs of two desks wait for each other, and the accrual
// run and a desk saving a freeze wait for each other on the contract's row. The contracts, their
// payments and freezes are read in a few set-based queries and the rows are written through
// prepared statements.
class MonthlyRuns {
public:
    explicit MonthlyRuns(TFSDM& dm);

    // Throw MiravaError with the user's text; nothing is written then.
    MonthlyRunResult payments(int year, int month);
    MonthlyRunResult accruals(int year, int month);

    static QString paymentsDoneText(int year, int month);
    static QString accrualsDoneText(int year, int month);

private:
    struct Period {
        QDate first;
        QDate last;
        int days = 0;
    };
    static Period period(int year, int month);
    // The run's transaction has begun, and the month-end runs of other desks wait until it ends.
    void begin(const TransactionScope& scope);
    // The month-end rate (kind 3) of each currency, or the refusal for the first without one.
    QHash<QString, double> monthEndRates(const QStringList& currencies, const QDate& day);
    // Every contract's key, planned and actual end, locked until the run ends, and the freezes by contract.
    QHash<int, QVector<ContractPeriod::Freeze>> lockContractsAndReadFreezes(QueryResult& contracts);
    void recomputeActualEnds(const QueryResult& contracts,
                             const QHash<int, QVector<ContractPeriod::Freeze>>& freezesOf);
    [[noreturn]] void fail(const QString& what, const QString& error) const;

    TFSDM& m_dm;
    TMiravaDB& m_db;
};

} // namespace mirava
