/*
 * Calculations behind the member card that work from their arguments alone, with no database or
 * settings.
 */
#include "members/MemberCardRules.h"

#include <algorithm>

namespace mirava {

QString MemberCardRules::newCardNumber(int memberId) {
    return QStringLiteral("ş%1:").arg(memberId);
}

QString MemberCardRules::cardNumberOnSave(const QString& cardNumber, int memberId) {
    // Member 42 without a number gets "100042". Widening to qint64 keeps the sum from overflowing
    // int.
    return cardNumber.isEmpty() ? QString::number(qint64(memberId) + 100000) : cardNumber;
}

int MemberCardRules::age(const QDate& birthDate, const QDate& today) {
    if (!birthDate.isValid() || !today.isValid())
        return 0;
    // Whole calendar years: counting years of 365.25 days would make a member a year younger on the
    // birthday itself whenever two leap days fell in between.
    const int years = today.year() - birthDate.year();
    // Born 15 June 1990, on 14 June 2024: 34 years less one, so 33.
    const bool before = today.month() < birthDate.month() ||
                        (today.month() == birthDate.month() && today.day() < birthDate.day());
    // The floor of 0 covers a birth date later than today.
    return std::max(0, before ? years - 1 : years);
}

QDate MemberCardRules::birthDateForAge(const QString& answer, const QDate& today) {
    bool numeric = false;
    const int years = answer.trimmed().toInt(&numeric);
    // An answer of "35" in 2024 gives 1 January 1989. A non-numeric answer gives 1 January of
    // today's year.
    return QDate(today.year() - (numeric ? years : 0), 1, 1);
}

double MemberCardRules::netAmount(double price, double discountPercent) {
    // A price of 1000 with 15 percent off gives 850.
    return (100.0 - discountPercent) * price / 100.0;
}

double MemberCardRules::instalmentAmount(double net, int instalments) {
    // Zero instalments give 0 instead of dividing by zero; 850 over 4 gives 212.5.
    return instalments == 0 ? 0.0 : net / instalments;
}

QString MemberCardRules::emailQuestion(int selected) {
    return QString::number(selected) + " Adet Seçili Kayıda EMail Atılacaktır. Emin misiniz ? ";
}

QString MemberCardRules::mailtoAddress(const QStringList& emails) {
    QStringList filled;
    for (const QString& email : emails) {
        if (!email.trimmed().isEmpty())
            filled.append(email.trimmed());
    }
    // Blank addresses are dropped, so an all-blank list gives just "mailto:".
    return "mailto:" + filled.join(';');
}

QString MemberCardRules::fullName(const QVariant& firstName, const QVariant& surname) {
    return firstName.toString() + ' ' + surname.toString();
}

} // namespace mirava
