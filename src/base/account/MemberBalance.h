#pragma once

namespace mirava {

// Every balance of one member, in the amounts of the rows (no conversion); a debt is positive.
struct MemberBalance {
    int memberId = 0;
    // Planned instalments due up to today and not yet paid (BORC, TOPLAMBORCU).
    double dueInstalments = 0;
    // Sales of extra transactions less their payments (EK_BORC, EXTRABORCU).
    double extraBalance = 0;
    // Every unpaid instalment of the member's contracts, due or not (UYELIKBORCU).
    double membershipDebt = 0;
    // Charges less payments over the whole account ("Bakiye Borç").
    double accountBalance = 0;
    // Charges less collections at the spa's cash desk.
    double spaBalance = 0;
    // Bonus earned by desk sales.
    double earnedBonus = 0;

    // What the desk shows as the member's balance (BAKIYE).
    double total() const { return dueInstalments + extraBalance; }
};

} // namespace mirava
