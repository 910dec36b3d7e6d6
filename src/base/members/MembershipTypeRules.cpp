/*
 * Sets up the membership type and price datasets and the checks they run. bindTypes hides the
 * reserved spa type through the filter and makes editing, posting or deleting it throw. bindPrices
 * makes prices a detail of the types by UTIPID and checks every post with checkPrice. The current
 * and old UTIPID are both tested, which catches a row moved onto or off the spa type. Refusals
 * reach the user as MiravaError carrying the texts defined here.
 */
#include "members/MembershipTypeRules.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "foundation/MiravaError.h"
#include "screens/StdFormRules.h"

#include <QDateTime>

namespace mirava {

// These integers are what SURETURU stores; a new type starts with Months.
QVector<QPair<QString, int>> MembershipTypeRules::durationUnits() {
    return {{QStringLiteral("Ay"), Months}, {QStringLiteral("Gün"), Days}};
}

QVector<QPair<QString, QString>> MembershipTypeRules::priceColumns() {
    return {{QStringLiteral("BASLAMA_TARIHI"), QStringLiteral("Başlangıç")},
            {QStringLiteral("BITIS_TARIHI"), QStringLiteral("Bitiş")},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutar")},
            {QStringLiteral("DOVIZ"), QStringLiteral("Döviz")}};
}

// The captions keyed by field serve both the required-column message and the invalid-date text.
QHash<QString, QString> MembershipTypeRules::priceLabels() {
    QHash<QString, QString> labels;
    for (const auto& [field, caption] : priceColumns())
        labels.insert(field, caption);
    return labels;
}

QString MembershipTypeRules::spaTypeRefusal() {
    return QStringLiteral("\"SPA\" üyelik tipi spa müşterilerine ayrılmıştır; değiştirilemez ve silinemez!");
}

QString MembershipTypeRules::noTypeRefusal() {
    return QStringLiteral("Fiyat bir üyelik tipine bağlı olmalıdır; lütfen önce üyelik tipini kaydedin.");
}

QString MembershipTypeRules::reversedIntervalMessage() {
    return QStringLiteral("Fiyatın bitiş tarihi başlangıç tarihinden önce olamaz!");
}

bool MembershipTypeRules::isSpaType(const QVariant& id) {
    // Comparing trimmed text lets an integer id and a padded string both match; a null id never
    // counts.
    return !id.isNull() && id.toString().trimmed() == QString::number(kSpaType);
}

void MembershipTypeRules::bindTypes(TDDSet& types) {
    types.eTableName = QStringLiteral("UYELIKTIP");
    // Only ids above kSpaType are listed, so the spa type is not shown, though the refusals still
    // guard it.
    types.eFilter = QStringLiteral("UTIPID > ") + QString::number(kSpaType);
    types.OnNewRecord = [](TDDSet& type) { type.setValue("SURETURU", int(Months)); };
    const auto refuseSpaType = [](TDDSet& type) { requireOrdinaryType(type); };
    types.BeforeEdit = refuseSpaType;
    types.BeforePost = refuseSpaType;
    types.BeforeDelete = refuseSpaType;
}

void MembershipTypeRules::bindPrices(TDDSet& prices, TDDSet& types) {
    prices.eTableName = QStringLiteral("KRUTIP_FIYAT");
    prices.eMasterDetayFilter = QStringLiteral("UTIPID=UTIPID");
    prices.setMasterDataSet(&types);
    prices.BeforePost = [](TDDSet& price) { checkPrice(price); };
    // Edits and deletes are checked here; posts go through checkPrice, which makes the same test
    // among others.
    const auto refuseSpaPrice = [](TDDSet& price) {
        if (isSpaType(price.value("UTIPID")) || isSpaType(price.oldValue("UTIPID")))
            throw MiravaError(spaTypeRefusal());
    };
    prices.BeforeEdit = refuseSpaPrice;
    prices.BeforeDelete = refuseSpaPrice;
}

void MembershipTypeRules::requireOrdinaryType(const TDDSet& types) {
    // With no current row there is nothing to refuse.
    if (types.isEmpty())
        return;
    if (isSpaType(types.value("UTIPID")) || isSpaType(types.oldValue("UTIPID")))
        throw MiravaError(spaTypeRefusal());
}

void MembershipTypeRules::checkPrice(const TDDSet& prices) {
    // The checks run in order: a missing type, the spa type, the required columns, valid dates,
    // then the order of the two dates.
    const QVariant type = prices.value("UTIPID");
    if (type.isNull())
        throw MiravaError(noTypeRefusal());
    if (isSpaType(type) || isSpaType(prices.oldValue("UTIPID")))
        throw MiravaError(spaTypeRefusal());
    const QHash<QString, QString> labels = priceLabels();
    const QString missing = StdFormRules::requiredColumnMessage(prices, requiredPriceColumns(), labels);
    if (!missing.isEmpty())
        throw MiravaError(missing);
    const QDateTime start = QueryResult::toDateTime(prices.value("BASLAMA_TARIHI"));
    const QDateTime end = QueryResult::toDateTime(prices.value("BITIS_TARIHI"));
    // Each end is tested on its own so the message names it, e.g. "Bitiş geçerli bir tarih
    // değil!".
    for (const auto& [field, date] : {std::pair{QStringLiteral("BASLAMA_TARIHI"), start},
                                      std::pair{QStringLiteral("BITIS_TARIHI"), end}}) {
        if (!date.isValid())
            throw MiravaError(QStringLiteral("%1 geçerli bir tarih değil!").arg(labels.value(field)));
    }
    // Both ends count: a price of one day starts and ends on it. An end before the start would
    // make a price that no contract date ever selects.
    if (end.date() < start.date())
        throw MiravaError(reversedIntervalMessage());
}

} // namespace mirava
