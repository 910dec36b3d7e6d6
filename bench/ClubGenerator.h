#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace mirava {
class TFSDM;
}

namespace mirava::bench {

// Fills a database the catalogue has been applied to with a club of a chosen size, on either
// engine, so the data layer is measured on tables shaped and sized like a real club's.
//
// The club is reproducible: every table draws from its own generator seeded with the club seed and
// the table's step, so a table added later does not change the rows of the tables before it.
//
// To add a table (contracts of the members, visits on those contracts, …): add its step to Step,
// write a generateXxx(members) that draws from stepGenerator(Step::Xxx) and writes its rows with
// insertRows(), repairing the table's counter when it has one, and call it from generate() after
// the tables it refers to. A step links its rows to earlier ones by their keys, which are 1..n
// (UYEID 1..members), so it needs to read nothing back.
class ClubGenerator {
public:
    static constexpr quint32 kDefaultSeed = 20240501;
    static constexpr int kMembersPerContract = 5;

    // `today` anchors every date (birth dates, registrations), so the club's ages stay realistic.
    explicit ClubGenerator(TFSDM& dm, quint32 seed = kDefaultSeed, const QDate& today = QDate::currentDate());

    // Writes `members` members (UYEID 1..members), their photos, their visits, the membership types
    // with their entry windows, the contracts of every fifth member with their freezes, paid
    // instalments, this month's visits and spa account rows into empty tables.
    // False with error() set when a statement fails; the batches committed before it stay.
    bool generate(int members);
    // A spa beside the club: `staff` therapists, `rooms` rooms, `equipment` pieces of equipment, the
    // services with their links, some closures, and `bookings` agenda rows of members 1..members
    // spread over the year before and the year after today. Not part of generate(): only the spa's
    // benchmarks need it.
    bool generateSpa(int members, int staff, int rooms, int equipment, int bookings);
    const QString& error() const { return m_error; }

private:
    enum class Step : quint32 {
        Members = 1,
        Photos = 2,
        Visits = 3,
        Contracts = 4,
        Freezes = 5,
        Payments = 6,
        ContractVisits = 7,
        SpaAccount = 8,
        Spa = 9
    };
    // Appends the values of one row, in the order of the columns given to insertRows().
    using RowFiller = std::function<void(int row, QVariantList& values)>;

    QRandomGenerator stepGenerator(Step step) const;
    bool generateMembers(int members);
    // Most members have the photo the desk took of them: a JPEG of a few kilobytes.
    bool generatePhotos(int members);
    // Each member's visits over the last two years, none to sixteen, each one row of kind "GIRIS"
    // with its entry and exit time.
    bool generateVisits(int members);
    // A year's contract for every fifth member, started within the last eleven months, in TL, paid
    // in one, six or twelve instalments on the day it was signed.
    bool generateContracts(int members);
    // Some contracts were frozen once for one to four weeks.
    bool generateFreezes(int contracts);
    // Every instalment that fell due before this month was paid at the desk.
    bool generatePayments();
    // The membership types, one with a monthly quota, and the entry windows of the morning type.
    bool generateTypes();
    // This month's visits of each contract's holder on the contract, as the entry desk records them.
    bool generateContractVisits(int contracts);
    // Every tenth member had spa treatments charged to the account and mostly paid: a few rows each,
    // debits and credits, so the spa balance is summed over a table as large as a busy spa's.
    bool generateSpaAccount(int members);
    QDate contractStart(int contract) const;
    // Multi-row INSERTs with bound parameters, prepared once, one transaction per batch; rows are
    // numbered from 0.
    bool insertRows(const QString& table, const QStringList& columns, int rows, const RowFiller& fill);
    bool fail(const QString& table, const QString& text);

    TFSDM& m_dm;
    quint32 m_seed;
    QDate m_today;
    QString m_error;
};

} // namespace mirava::bench
