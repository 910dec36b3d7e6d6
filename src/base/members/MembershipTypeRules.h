#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

namespace mirava {

class TDDSet;

// The membership types and their dated prices as the type screens keep them: what a new type starts
// with, what a price row must hold before it is written, and the reserved type 0 ("SPA", the type of
// spa customers) that no list bound here shows and no dataset bound here changes or deletes.
class MembershipTypeRules {
public:
    static constexpr int kSpaType = 0;
    // SURETURU: a type's duration counts days or (calendar) months.
    enum DurationUnit { Days = 1, Months = 30 };

    // The units as the card offers them: "Ay" 30, "Gün" 1.
    static QVector<QPair<QString, int>> durationUnits();
    // The price columns the card's lines show, with their captions, in their order.
    static QVector<QPair<QString, QString>> priceColumns();
    // A price row is not written without these, in the form of the screens' required lists.
    static QString requiredPriceColumns() { return QStringLiteral("BASLAMA_TARIHI,BITIS_TARIHI,DOVIZ,"); }

    // Binds a dataset to UYELIKTIP: the types other than the reserved one, a new type in months, and
    // the refusal of every change or delete of the reserved type.
    static void bindTypes(TDDSet& types);
    // Binds a dataset to KRUTIP_FIYAT as the price list of the current row of `types`: a price row is
    // written with that type's number and only when it passes `checkPrice`.
    static void bindPrices(TDDSet& prices, TDDSet& types);

    // Throws the refusal when the current row is (or was) the reserved type.
    static void requireOrdinaryType(const TDDSet& types);
    // Throws the first fault of the current price row: no type or the reserved one, a required column
    // left empty, a date that is no date, or an end before the start.
    static void checkPrice(const TDDSet& prices);

    static QString spaTypeRefusal();
    static QString noTypeRefusal();
    static QString reversedIntervalMessage();

private:
    static bool isSpaType(const QVariant& id);
    static QHash<QString, QString> priceLabels();
};

} // namespace mirava
