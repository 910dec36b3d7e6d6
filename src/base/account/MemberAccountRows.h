#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace mirava {

class TDDSet;
class TFSDM;

// The account rows of one member as the member card's "Hesap" page keeps them: payments,
// invoices and desk rows (accruals stay on the invoice screen), each row's effect on the balance,
// and the fixed-rate rule ("S.Kur") that takes the rate of the member's currency on the row's day.
class MemberAccountRows {
public:
    explicit MemberAccountRows(TFSDM& dm);

    // The condition of the page's rows for a member.
    static QString memberCondition(int memberId);
    // The page's columns: the row and ETKI, what it does to the member's balance (a realised payment
    // lowers it, a planned one raises it).
    static QString columns();
    static QString missingRateText();

    // The newest rate (kind 3, 1 when empty) of the currency on or before the day; 1 when none.
    double fixedRate(const QString& currency, const QDate& day);

    // Binds the fixed-rate rule; `memberCurrency` gives the currency of the card's member.
    void attach(TDDSet& rows, std::function<QString()> memberCurrency);

private:
    TFSDM& m_dm;
};

} // namespace mirava
