/*
 * Database-free rules for contracts: numbering, payer choice, price conversion and discount,
 * payment day, end marks, instalments and the desk's texts.
 */
#include "members/ContractRules.h"

#include "members/RunningContract.h"

namespace mirava {

QString ContractRules::contractNumber(int counter) {
    // A counter of 1 prints as "10001".
    return QString::number(counter + 10000);
}

QVariant ContractRules::payerAfterHolderChange(const QVariant& previousHolder, const QVariant& newHolder,
                                               const QVariant& payer, const QVariant& secondMember) {
    const bool payerSet = !payer.isNull() && payer.toInt() != 0;
    // A payer equal to the second member stays, even when it was also the previous holder.
    if (payerSet && !secondMember.isNull() && payer.toInt() == secondMember.toInt())
        return payer;
    // With previous holder 5, payer 5 and new holder 7, the payer is not kept and becomes 7.
    if (payerSet && (previousHolder.isNull() || payer.toInt() != previousHolder.toInt()))
        return payer;
    return newHolder;
}

double ContractRules::basePrice(double price, bool sameCurrency, double priceRate, double contractRate) {
    if (sameCurrency)
        return price;
    // A price of 100 at a rate of 30 against a contract rate of 40 gives 30 * 100 / 40 = 75. A
    // contract rate of 0 gives 0.
    return contractRate != 0.0 ? priceRate * price / contractRate : 0.0;
}

double ContractRules::discounted(double base, double discountPercent) {
    // 200 with 15 percent gives 170.
    return discountPercent != 0.0 ? base - base * discountPercent / 100.0 : base;
}

std::optional<int> ContractRules::paymentDay(const QVariant& day, const QDate& previous, const QDate& next) {
    if (!next.isValid())
        return std::nullopt;
    const int current = day.isNull() ? 0 : day.toInt();
    // Previous 10 Mar, day 10 and next 3 Apr give 3. Day 12 means it was set by hand, so nothing
    // is returned.
    if (current == 0 || (previous.isValid() && current == previous.day()))
        return next.day();
    return std::nullopt;
}

ContractRules::EndMark ContractRules::endMark(const QDateTime& end, const QDateTime& now, int days) {
    if (!end.isValid())
        return EndMark::None;
    // Still running on the day of its end: the desk admits the member until midnight.
    if (RunningContract::notEndedOn(end.date(), now.date()))
        return EndMark::Red;
    // With now 20 May and days 15, an end on 5 May or later is yellow.
    if (end.date() >= now.date().addDays(-days))
        return EndMark::Yellow;
    return EndMark::Green;
}

double ContractRules::perInstalment(double amount, int count) {
    // Also keeps a count of 0 from dividing by zero.
    return amount != 0.0 && count != 0 ? amount / count : 0.0;
}

QString ContractRules::absenceText(int days) {
    return QString::number(days) + QStringLiteral(" gün gelmeyecek");
}

QString ContractRules::frozenUntilText(const QDate& lastFrozenDay) {
    return lastFrozenDay.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" tarihine kadar donduruldu.");
}

QString ContractRules::lockedFieldText(const QString& label) {
    return QStringLiteral("İşlem görmüş sözleşmelerde ") + label + QStringLiteral(" değiştirilemez!");
}

QString ContractRules::missingRateText(const QString& currency, const QDate& date) {
    return currency + QStringLiteral(" para birimi için ") + date.toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" tarihinde geçerli kur bilgisi yok! Önce kur girişi yapınız.");
}

QString ContractRules::rateNotPositiveText() {
    return QStringLiteral("Kur sıfırdan büyük olmalıdır!");
}

} // namespace mirava
