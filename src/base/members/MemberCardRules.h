#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mirava {

// The member card's rules that need no database: card numbers, age, the card-level amounts.
class MemberCardRules {
public:
    // A card reader on a Turkish keyboard types "ş" before the number and ":" after it, so a new
    // card starts as its member number framed that way and a card encoded with it works at once.
    static QString newCardNumber(int memberId);
    // The number stored for a card left without one.
    static QString cardNumberOnSave(const QString& cardNumber, int memberId);
    // Whole years from the birth date to today.
    static int age(const QDate& birthDate, const QDate& today);
    // "Üyenin Yaşını Giriniz": 1 January of the year the member was born in; a non-numeric answer
    // counts as 0.
    static QDate birthDateForAge(const QString& answer, const QDate& today);
    // NETTUTAR and TAKSITTUTAR of the card: the price less the discount, and its instalment.
    static double netAmount(double price, double discountPercent);
    static double instalmentAmount(double net, int instalments);
    // "EMail" to the selected members: the question, and the address handed to the mail program.
    static QString emailQuestion(int selected);
    static QString mailtoAddress(const QStringList& emails);
    // The main member of a dependant card is "ADI SOYADI".
    static QString fullName(const QVariant& firstName, const QVariant& surname);
};

} // namespace mirava
