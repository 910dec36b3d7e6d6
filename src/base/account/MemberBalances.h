#pragma once

#include "account/MemberBalance.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace mirava {

class QueryResult;
class TMiravaDB;

// The balances of the member account, summed by the server from the account rows (UYEISLEM) and the
// spa's cash rows (KRUYEISLEM) whenever they are asked for; nothing is stored. Null amounts and
// flags count as 0, as the desk and the monthly runs leave them.
class MemberBalances {
public:
    // One row per member that `memberCondition` (a condition on UYEID, with its own parameters
    // `conditionParams`) selects and that has rows: UYEID, TOPLAMBORCU, EXTRABORCU, UYELIKBORCU,
    // BAKIYE, HESAPBAKIYE, SPABAKIYE and BONUS. Callers join it to lists of members; `params()`
    // gives its parameters in order.
    static QString groupedSql(const QString& memberCondition);
    static QVariantList params(const QDate& today, const QVariantList& conditionParams);

    explicit MemberBalances(TMiravaDB& db);

    // The balances of one member; all zero for a member without rows, nothing when the rows
    // cannot be read (lastError() says why).
    std::optional<MemberBalance> read(int memberId, const QDate& today);
    // The members that owe on any balance, by number.
    std::optional<QVector<MemberBalance>> debtors(const QDate& today);

    const QString& lastError() const { return m_lastError; }

private:
    std::optional<QVector<MemberBalance>> readAll(const QString& memberCondition,
                                                  const QVariantList& conditionParams, const QDate& today);
    bool run(const QString& sql, const QVariantList& params, QueryResult& rows);

    TMiravaDB& m_db;
    QString m_lastError;
};

} // namespace mirava
