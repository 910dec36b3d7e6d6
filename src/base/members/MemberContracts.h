#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace mirava {

class TMiravaDB;

// The contracts a member card shows: those in which the member is the holder or the second member.
class MemberContracts {
public:
    struct Contract {
        int id = 0;
        QString number;
        QString type;
        QDate start;
        QDate end; // the actual end, else the planned end
        QString member;
        QString second;
        QString payer;
        QString referrer;
        QString discount;
        // "dd.mm.yyyy tarihine kadar donduruldu." while today lies inside a freeze of the contract.
        QString frozen;
    };

    explicit MemberContracts(TMiravaDB& db);

    // The member's active contracts (AKTIF = 1): those without an end first, then running ones, then
    // those that ended, each group by start.
    QVector<Contract> active(int memberId, const QDate& today);
    // The condition of every contract of the member, for the contract history.
    static QString ofMember(int memberId);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
