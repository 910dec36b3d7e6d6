#pragma once

#include "account/DeskEntryRow.h"
#include "account/MemberBalance.h"

#include <QStringList>
#include <optional>

namespace mirava {

class TFSDM;

// The rules of the desk transaction entry ("İşlem Girişi"): what the lists offer, the checks before
// a save and their order, the expense sign, the confirmation text, and the save itself, which
// writes the sale and the payment taken for it in one transaction: both rows or neither.
class DeskEntry {
public:
    explicit DeskEntry(TFSDM& dm);

    static QString notPaid();     // "YAPILMADI": no payment taken
    static QString expenseType(); // "GIDER"
    static QString caption();     // the dialog's, under which its save right is kept

    // A fresh row: the next slip number, realised, today, the clerk, extra.
    DeskEntryRow newRow(const QDate& today);
    // "YAPILMADI" and every payment kind.
    QStringList paymentKinds();
    // The sale and expense types by name.
    QStringList saleTransactions();
    double priceOf(const QString& transaction);
    QString typeOf(const QString& transaction);

    // The bonus a sale of `amount` earns at the bonus percentage setting (1 when it is no number).
    double bonusFor(double amount);
    static double bonusFor(double amount, const QString& percentSetting);

    std::optional<int> memberByCard(const QString& card);
    std::optional<int> memberByKey(const QString& key);
    // "Bakiye Borç : " and the member's account balance, from the member's balances.
    QString balanceText(int memberId);
    double earnedBonus(int memberId);

    // The first check the row fails, as its message; empty when it may be saved.
    QString refusal(const DeskEntryRow& row);
    // The row as it is written: an expense is stored negative, and so is its bonus, which it takes
    // back rather than earns.
    DeskEntryRow signedForSaving(const DeskEntryRow& row);
    static QString confirmation(const QString& memberName, const DeskEntryRow& row);
    // The payment row's description.
    static QString paymentDescription(const DeskEntryRow& row);

    // Writes a row that passed the checks and was signed, in one transaction; the id of the sale's
    // row, or of the payment's when only paying. Throws MiravaError with the database's reason; nothing is
    // written then.
    int save(const DeskEntryRow& row);
    // Saves the row and, when `printInvoice`, prints its invoice; the fresh row the desk goes on with
    // (dated `today`). Once the save is committed the desk goes on whether the invoice printed or
    // not, since the entry left standing would be written again; a failed print is told to the user
    // as such. A failed save throws as save() does and leaves the entry to be corrected.
    DeskEntryRow post(const DeskEntryRow& row, bool printInvoice, const QDate& today);

private:
    QStringList names(const QString& sql, const QVariantList& params);
    std::optional<int> memberBy(const QString& field, const QString& value);
    MemberBalance balanceOf(int memberId);
    [[noreturn]] void fail(const QString& what, const QString& error) const;

    TFSDM& m_dm;
};

} // namespace mirava
