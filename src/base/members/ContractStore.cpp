/*
 * Ties contract and freeze data sets to the database through TDDSet hooks. attach() and
 * attachFreezes() install lambdas that give new contracts their defaults, check locked fields and
 * rates, and recompute the dates when a freeze is written. contractChanged() sends field changes
 * on to changeType, recomputeDates, reloadPrice, changeCurrency or recomputeAmount. These read
 * type facts, freezes, prices and rates, and throw MiravaError on a failed query or refused input.
 * The remembered holder is state shared by every store and taken once by the next new contract.
 * The SQL column lists and the payment summary are built here as well.
 */
#include "members/ContractStore.h"

#include "currency/ExchangeRates.h"
#include "data/Counters.h"
#include "data/QueryResult.h"
#include "data/SqlDialect.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "data/catalogue/ContractTables.h"
#include "datamodule/ParamStore.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"
#include "users/Rights.h"

#include <QDateTime>
#include <QStringList>
#include <utility>

namespace mirava {

namespace {
// A function-local static shared by every ContractStore copy: rememberHolder() sets it and
// takeRememberedHolder() empties it.
std::optional<int>& rememberedHolder() {
    static std::optional<int> holder;
    return holder;
}

QDate contractDay(const QVariant& value) {
    // A null value gives an invalid date; otherwise only the date part is kept, and the time is
    // dropped.
    return value.isNull() ? QDate() : QueryResult::toDateTime(value).date();
}

QVariant contractDayValue(const std::optional<QDate>& day) {
    // Stored as the start of its day; a missing or invalid day is stored as null.
    return day && day->isValid() ? QVariant(day->startOfDay()) : QVariant();
}

bool sameContractDay(const QVariant& a, const QVariant& b) {
    return contractDay(a) == contractDay(b);
}

// Sets a date field only when its day changes, so a recomputation leaves an unchanged row unchanged.
void setContractDay(TDDSet& row, const QString& field, const std::optional<QDate>& day) {
    const QVariant value = contractDayValue(day);
    // Both null and an unconvertible value give an invalid day, so the null test stops a change
    // between them from being missed.
    if (!sameContractDay(row.value(field), value) || row.value(field).isNull() != value.isNull())
        row.setValue(field, value);
}

bool hasContractValue(const QVariant& value) {
    // An empty string counts as no value, like null.
    return !value.isNull() && value.toString() != QLatin1String("");
}

// The fields a contract with transactions may no longer change. requireChangeable() and the
// BeforePost check both walk this list.
const char* const kLockedFields[] = {"UTIPID", "BTARIH", "STARIH", "SOZLESMETARIHI"};

bool isLockedContractField(const QString& field) {
    for (const char* locked : kLockedFields) {
        if (field == QLatin1String(locked))
            return true;
    }
    return false;
}
} // namespace

ContractStore::ContractStore(TFSDM& dm) : m_dm(dm) {}

void ContractStore::rememberHolder(int memberId) {
    rememberedHolder() = memberId;
}

std::optional<int> ContractStore::takeRememberedHolder() {
    return std::exchange(rememberedHolder(), std::nullopt);
}

// Labels for lockedFieldText(); any other field is shown by its name.
QString ContractStore::fieldLabel(const QString& field) {
    if (field == QLatin1String("UTIPID"))
        return QStringLiteral("Üyelik Tipi");
    if (field == QLatin1String("BTARIH"))
        return QStringLiteral("Başlangıç Tarihi");
    if (field == QLatin1String("STARIH"))
        return QStringLiteral("Bitiş Tarihi");
    if (field == QLatin1String("SOZLESMETARIHI"))
        return QStringLiteral("Sözleşme Tarihi");
    return field;
}

QString ContractStore::contractColumns() {
    const auto name = [](const QString& key, const QString& alias) {
        // COALESCE keeps a missing first or last name from turning the whole name null.
        return "(SELECT COALESCE(M.ADI, '') || ' ' || COALESCE(M.SOYADI, '') FROM UYEKART M WHERE M.UYEID = "
               "KRUYEUYELIK." +
               key + ") AS " + alias;
    };
    // The columns come in the order a list shows them; the rest of the table follows as declared.
    const QStringList ordered{"UUYELIKID",
                              "SOZLESMENO",
                              "SOZLESMETARIHI",
                              name("UYEID", "UYEADI"),
                              "(SELECT T.UYELIKTIPI FROM UYELIKTIP T WHERE T.UTIPID = KRUYEUYELIK.UTIPID) AS "
                              "UYELIKTIPI",
                              "BTARIH",
                              "STARIH",
                              "FIILI_BTARIH",
                              "TUTAR",
                              "DOVIZ",
                              "TAKSIT",
                              name("DOUBLE_UYEID", "DOUBLE_ADI"),
                              name("FATURA_UYEID", "FATURA_ADI"),
                              name("REFERANS_UYEID", "REFERANS_ADI"),
                              "AKTIF"};
    QStringList columns = ordered;
    // Appends KRUYEUYELIK's other catalogue fields, so a field declared there appears without
    // editing the list.
    for (const TableDef& table : ContractTables::group().tables) {
        if (table.name != QLatin1String("KRUYEUYELIK"))
            continue;
        for (const FieldDef& field : table.fields) {
            if (!ordered.contains(field.name))
                columns.append(field.name);
        }
    }
    columns.append(
        "(SELECT I.ACIKLAMA FROM KRUYEINDIRIM I WHERE I.ID = KRUYEUYELIK.UYEINDID) AS INDIRIMNEDENI");
    return columns.join(QStringLiteral(", "));
}

QString ContractStore::freezeColumns(const SqlDialect& dialect, bool named) {
    // GELMEDIGI counts both ends, matching absenceText: BASLAMA on the 1st and BITIS on the 10th
    // give 9 + 1 = 10. `named` adds the contract's description through contractText().
    return "ID, UYELIKID, " +
           (named ? contractText("KRUYELIK_DONDURMA.UYELIKID") + " AS SOZLESME, " : QString()) +
           "BASLAMA, BITIS, CAST(" + dialect.daysBetween("BASLAMA", "BITIS") +
           " + 1 AS VARCHAR(10)) || ' gün gelmeyecek' AS GELMEDIGI, TARIH, KAYDEDEN, (SELECT U.KODU FROM " +
           dialect.quoteIdentifier("USER") + " U WHERE U.USERID = KRUYELIK_DONDURMA.KAYDEDEN) AS OLUSTURAN";
}

QString ContractStore::contractText(const QString& contractId) {
    // When the second member is missing, D.ADI is null, so the whole " (name) " part is null and
    // COALESCE turns it into ''.
    return "(SELECT 'Söz:' || COALESCE(K.SOZLESMENO, '') || ' - ' || COALESCE(T.UYELIKTIPI, '') || ' (' || "
           "COALESCE(M.ADI, '') || ' ' || COALESCE(M.SOYADI, '') || ') ' || COALESCE(' (' || D.ADI || ' ' || "
           "COALESCE(D.SOYADI, '') || ') ', '') FROM KRUYEUYELIK K LEFT JOIN UYELIKTIP T ON T.UTIPID = "
           "K.UTIPID "
           "LEFT JOIN UYEKART M ON M.UYEID = K.UYEID LEFT JOIN UYEKART D ON D.UYEID = K.DOUBLE_UYEID WHERE "
           "K.UUYELIKID = " +
           contractId + ")";
}

void ContractStore::attach(TDDSet& contracts) {
    // Each hook captures its own copy of this store, so the hooks do not depend on this object
    // staying alive.
    ContractStore store = *this;
    contracts.AfterInsert = [store](TDDSet& row) mutable { store.applyNewContractDefaults(row); };
    contracts.AfterEdit = [store](TDDSet& row) mutable { store.recomputeDates(row); };
    contracts.OnValidate = [store](TDDSet& row, const QString& field, const QVariant& value) mutable {
        // A currency without a positive rate on the contract date makes contractRate() throw, so
        // the value fails validation.
        if (field == QLatin1String("DOVIZ") && hasContractValue(value))
            store.contractRate(contractDay(row.value("SOZLESMETARIHI")), value.toString());
        // A non-numeric value converts to 0 and is refused as well.
        if (field == QLatin1String("KUR") && !(value.toDouble() > 0.0))
            throw MiravaError(ContractRules::rateNotPositiveText());
        // Every field passes through here; fields outside kLockedFields return at once.
        store.requireChangeable(row, field, value);
    };
    contracts.OnChange = [store](TDDSet& row, const QString& field, const QVariant& previous) mutable {
        store.contractChanged(row, field, previous);
    };
    contracts.BeforePost = [store](TDDSet& row) mutable {
        // Another desk may have posted the first transaction since this contract was put into edit.
        for (const char* field : kLockedFields)
            store.requireChangeable(row, QString::fromLatin1(field), row.value(field));
        // The date may have moved before the currency's first rate since the currency was chosen.
        const QString currency = row.value("DOVIZ").toString();
        // The rate is checked again only on insert or when the currency or date changed, not on
        // every post.
        if (!currency.isEmpty() && (row.state() == TDDSet::State::Insert || row.fieldChanged("DOVIZ") ||
                                    row.fieldChanged("SOZLESMETARIHI")))
            store.contractRate(contractDay(row.value("SOZLESMETARIHI")), currency);
    };
    contracts.BeforeDelete = [store](TDDSet& row) mutable { store.requireDeletable(row); };
}

void ContractStore::attachFreezes(TDDSet& freezes, TDDSet* contracts) {
    ContractStore store = *this;
    // Without a contract set there is nothing to check; otherwise a contract with no known type,
    // or a daily one, refuses the freeze.
    freezes.BeforeInsert = [store, contracts](TDDSet&) mutable {
        if (contracts)
            store.requireFreezable(*contracts);
    };
    freezes.AfterInsert = [store, contracts](TDDSet& row) mutable {
        if (contracts)
            row.setValue("UYELIKID", contracts->value("UUYELIKID"));
        // A user id of 0 is stored as null.
        row.setValue("KAYDEDEN",
                     store.m_dm.ctx().userId != 0 ? QVariant(store.m_dm.ctx().userId) : QVariant());
        row.setValue("TARIH", QDateTime::currentDateTime());
    };
    freezes.OnValidate = [](TDDSet& row, const QString& field, const QVariant& value) {
        const bool start = field == QLatin1String("BASLAMA");
        if (!start && field != QLatin1String("BITIS"))
            return;
        // The value under validation is not in the row yet, so one end comes from `value` and the
        // other from the row. Equal dates are refused too.
        const QDate first = start ? contractDay(value) : contractDay(row.value("BASLAMA"));
        const QDate last = start ? contractDay(row.value("BITIS")) : contractDay(value);
        if (first.isValid() && last.isValid() && last <= first)
            throw MiravaError(QStringLiteral("Bitiş tarihi başlangıç tarihinden sonra olmalıdır!"));
    };
    freezes.OnChange = [store](TDDSet& row, const QString& field, const QVariant&) mutable {
        store.freezeDatesFollow(row, field, row.value(field));
    };
    // The contract's actual end depends on every stored freeze, so it is recomputed after both a
    // post and a delete.
    freezes.AfterPost = [store, contracts](TDDSet&) mutable { store.afterFreezeWritten(contracts); };
    freezes.AfterDelete = [store, contracts](TDDSet&) mutable { store.afterFreezeWritten(contracts); };
}

void ContractStore::freezeDatesFollow(TDDSet& freezes, const QString& field, const QVariant&) {
    if ((field != QLatin1String("BASLAMA") && field != QLatin1String("BITIS")) ||
        !freezes.hasField("GELMEDIGI"))
        return;
    const QDate first = contractDay(freezes.value("BASLAMA"));
    const QDate last = contractDay(freezes.value("BITIS"));
    freezes.setValue("GELMEDIGI",
                     first.isValid() && last.isValid()
                         ? QVariant(ContractRules::absenceText(ContractPeriod::freezeDays(first, last)))
                         : QVariant());
}

void ContractStore::afterFreezeWritten(TDDSet* contracts) {
    if (!contracts || !contracts->isOpen() || contracts->isEmpty())
        return;
    // A browsed contract is written at once: its dates are facts of the freezes just saved.
    const bool browsing = contracts->state() == TDDSet::State::Browse;
    // recomputeDates() reads the freezes from the database, so it must run after the freeze is
    // written.
    recomputeDates(*contracts);
    // Only a row that was browsing and that the recomputation put into edit is posted here. A row
    // the user was already editing is left for their own post.
    if (browsing && contracts->state() != TDDSet::State::Browse && !contracts->post())
        throw MiravaError(contracts->lastError());
}

void ContractStore::applyNewContractDefaults(TDDSet& contracts) {
    // No number means the insert fails with the counter's error before any default is set.
    const std::optional<int> number = Counters(m_dm.DB()).SP_SAYAC_BUL(QStringLiteral("KRUYEUYELIK_SOZNO"));
    if (!number)
        throw MiravaError(Counters(m_dm.DB()).lastError());
    contracts.setValue("SOZLESMETARIHI", QDate::currentDate().startOfDay());
    contracts.setValue("SOZLESMENO", ContractRules::contractNumber(*number));
    contracts.setValue("KUR", 1.0);
    contracts.setValue("TAKSIT", 1);
    contracts.setValue("AKTIF", 1);
    contracts.setValue("IND", 0.0);
    // Taking the holder empties it, so only the next new contract receives it.
    if (const std::optional<int> holder = takeRememberedHolder())
        contracts.setValue("UYEID", *holder);
}

void ContractStore::contractChanged(TDDSet& contracts, const QString& field, const QVariant& previous) {
    if (field == QLatin1String("UYEID")) {
        // `previous` is the old UYEID, which is the holder the payer is compared with.
        const QVariant payer = ContractRules::payerAfterHolderChange(previous, contracts.value("UYEID"),
                                                                     contracts.value("FATURA_UYEID"),
                                                                     contracts.value("DOUBLE_UYEID"));
        // FATURA_UYEID is written only when the result differs from it.
        if (payer != contracts.value("FATURA_UYEID"))
            contracts.setValue("FATURA_UYEID", payer);
    } else if (field == QLatin1String("UTIPID")) {
        changeType(contracts);
    } else if (field == QLatin1String("BTARIH")) {
        recomputeDates(contracts);
    } else if (field == QLatin1String("SOZLESMETARIHI")) {
        // The payment day follows the contract date unless it was set by hand. The price is then
        // reloaded, because which price is valid depends on the contract date.
        if (const std::optional<int> day = ContractRules::paymentDay(
                contracts.value("ODEME_GUNU"), contractDay(previous), contractDay(contracts.value(field))))
            contracts.setValue("ODEME_GUNU", *day);
        reloadPrice(contracts);
    } else if (field == QLatin1String("DOVIZ")) {
        changeCurrency(contracts);
    } else if (field == QLatin1String("IND")) {
        recomputeAmount(contracts);
    } else if (field == QLatin1String("UYEINDID")) {
        QueryResult rows;
        if (!contracts.value(field).isNull() &&
            m_dm.DB().run("SELECT INDORAN FROM KRUYEINDIRIM WHERE ID = ?", {contracts.value(field)}, &rows) &&
            !rows.isEmpty())
            contracts.setValue("IND", rows.value(0, 0).toDouble());
    } else if (field == QLatin1String("UYETAKSITID")) {
        QueryResult rows;
        // An instalment count below 1 is ignored, and TAKSIT keeps its value.
        if (!contracts.value(field).isNull() &&
            m_dm.DB().run("SELECT TAKSITSAYI FROM UYETAKSIT WHERE TAKSITID = ?", {contracts.value(field)},
                          &rows) &&
            !rows.isEmpty() && rows.value(0, 0).toInt() >= 1)
            contracts.setValue("TAKSIT", rows.value(0, 0).toInt());
    }
}

std::optional<ContractStore::TypeFacts> ContractStore::typeFacts(const QVariant& typeId) {
    if (typeId.isNull())
        return std::nullopt;
    QueryResult rows;
    if (!m_dm.DB().run("SELECT SURESI, SURETURU, GIRISSAYISI FROM UYELIKTIP WHERE UTIPID = ?",
                       {typeId.toInt()}, &rows))
        throw MiravaError(m_dm.DB().lastError());
    // A type id with no row is treated like no type.
    if (rows.isEmpty())
        return std::nullopt;
    // GIRISSAYISI stays a QVariant, so a null entry limit survives.
    return TypeFacts{rows.value(0, 0).toInt(), rows.value(0, 1).toInt(), rows.value(0, 2)};
}

void ContractStore::changeType(TDDSet& contracts) {
    if (const std::optional<TypeFacts> type = typeFacts(contracts.value("UTIPID")))
        contracts.setValue("GIRISSAYISI", type->entries);
    // The dates come first: the price's currency may be refused for want of a rate.
    recomputeDates(contracts);
    reloadPrice(contracts);
}

QVector<ContractPeriod::Freeze> ContractStore::freezesOf(const QVariant& contractId) {
    QVector<ContractPeriod::Freeze> freezes;
    if (contractId.isNull())
        return freezes;
    QueryResult rows;
    if (!m_dm.DB().run("SELECT BASLAMA, BITIS FROM KRUYELIK_DONDURMA WHERE UYELIKID = ? ORDER BY BASLAMA",
                       {contractId.toInt()}, &rows))
        throw MiravaError(m_dm.DB().lastError());
    for (int r = 0; r < rows.rowCount(); ++r)
        freezes.append({contractDay(rows.value(r, 0)), contractDay(rows.value(r, 1))});
    return freezes;
}

void ContractStore::recomputeDates(TDDSet& contracts) {
    if (!contracts.isOpen() || contracts.isEmpty())
        return;
    const std::optional<TypeFacts> type = typeFacts(contracts.value("UTIPID"));
    const QDate start = contractDay(contracts.value("BTARIH"));
    if (!type || !start.isValid()) {
        setContractDay(contracts, "STARIH", std::nullopt);
        setContractDay(contracts, "FIILI_BTARIH", std::nullopt);
        return;
    }
    // A contract with transactions keeps its planned end; its frozen days still move the actual end.
    const bool locked =
        contracts.state() != TDDSet::State::Insert && transactionCount(contracts.value("UUYELIKID")) > 0;
    // Locked with STARIH set: the stored planned end is used. Locked with STARIH null: the end is
    // computed for FIILI_BTARIH but not written to STARIH.
    const std::optional<QDate> planned = locked && !contracts.value("STARIH").isNull()
                                             ? std::optional<QDate>(contractDay(contracts.value("STARIH")))
                                             : ContractPeriod::plannedEnd(start, type->duration, type->unit);
    if (!locked)
        setContractDay(contracts, "STARIH", planned);
    // Freezes are read from the database, so a freeze still being edited counts only once
    // afterFreezeWritten() has run.
    const int frozen = ContractPeriod::frozenDays(freezesOf(contracts.value("UUYELIKID")));
    // For a daily unit, actualEnd() ignores the frozen days and returns the planned end.
    setContractDay(contracts, "FIILI_BTARIH",
                   planned ? std::optional<QDate>(ContractPeriod::actualEnd(*planned, type->unit, frozen))
                           : std::nullopt);
}

std::optional<ContractStore::Price> ContractStore::validPrice(const QVariant& typeId,
                                                              const QDate& contractDate) {
    if (typeId.isNull() || !contractDate.isValid())
        return std::nullopt;
    QueryResult rows;
    const SqlDialect& d = m_dm.DB().dialect();
    // dateOnly makes the time parts of the price range irrelevant. When several ranges cover the
    // date, the earliest start wins, then the lowest FIYATID.
    if (!m_dm.DB().run("SELECT TUTAR, DOVIZ FROM KRUTIP_FIYAT WHERE UTIPID = ? AND " +
                           d.dateLiteral(contractDate) + " BETWEEN " + d.dateOnly("BASLAMA_TARIHI") +
                           " AND " + d.dateOnly("BITIS_TARIHI") + " ORDER BY BASLAMA_TARIHI, FIYATID",
                       {typeId.toInt()}, &rows))
        throw MiravaError(m_dm.DB().lastError());
    if (rows.isEmpty())
        return std::nullopt;
    return Price{rows.value(0, 0).toDouble(), rows.value(0, 1).toString()};
}

void ContractStore::reloadPrice(TDDSet& contracts) {
    const std::optional<Price> price =
        validPrice(contracts.value("UTIPID"), contractDay(contracts.value("SOZLESMETARIHI")));
    if (!price)
        return;
    // An empty DOVIZ takes the price's currency, and the amount is not computed here in that case;
    // otherwise the amount is recomputed.
    if (contracts.value("DOVIZ").toString().isEmpty() && !price->currency.isEmpty())
        contracts.setValue("DOVIZ", price->currency);
    else
        recomputeAmount(contracts);
}

std::optional<double> ContractStore::rate(const QDate& date, const QString& currency) {
    ExchangeRates rates(m_dm);
    return rates.FNGET_KUR(date, currency, ExchangeRates::rateNumber(rates.priceRateKind()));
}

void ContractStore::changeCurrency(TDDSet& contracts) {
    const QString currency = contracts.value("DOVIZ").toString();
    if (currency.isEmpty())
        return;
    // KUR is set first because recomputeAmount() divides by it.
    contracts.setValue("KUR", contractRate(contractDay(contracts.value("SOZLESMETARIHI")), currency));
    recomputeAmount(contracts);
}

double ContractStore::contractRate(const QDate& date, const QString& currency) {
    if (!date.isValid())
        throw MiravaError(QStringLiteral("Lütfen daha önce sözleşme tarihini girin."));
    const std::optional<double> found = rate(date, currency);
    // A rate of 0 is no rate: it would make the contract worth nothing in the local currency.
    if (!found || *found <= 0.0)
        throw MiravaError(ContractRules::missingRateText(currency, date));
    return *found;
}

void ContractStore::recomputeAmount(TDDSet& contracts) {
    const QDate date = contractDay(contracts.value("SOZLESMETARIHI"));
    const std::optional<Price> price = validPrice(contracts.value("UTIPID"), date);
    if (!price)
        return;
    const QString currency = contracts.value("DOVIZ").toString();
    const bool same = currency == price->currency;
    // Same currency keeps the price as it is. A price currency with no rate gives 0, and so an
    // amount of 0. For example, 100 at a price-currency rate of 30 with KUR 32.5 gives about
    // 92.31.
    const double base =
        ContractRules::basePrice(price->amount, same, same ? 1.0 : rate(date, price->currency).value_or(0.0),
                                 contracts.value("KUR").toDouble());
    // The discount applies to the converted amount: 92.31 with 10 percent gives about 83.08.
    contracts.setValue("TUTAR", ContractRules::discounted(base, contracts.value("IND").toDouble()));
}

int ContractStore::transactionCount(const QVariant& contractId) {
    if (contractId.isNull())
        return 0;
    QueryResult rows;
    if (!m_dm.DB().run("SELECT COUNT(*) FROM UYEISLEM WHERE UYELIKID = ?", {contractId.toInt()}, &rows))
        throw MiravaError(m_dm.DB().lastError());
    // COUNT(*) always yields one row, so reading row 0 is sound even when there are no
    // transactions.
    return rows.value(0, 0).toInt();
}

ContractStore::PaymentSummary ContractStore::summary(const QVariant& contractId, double amount, double rate) {
    PaymentSummary s;
    if (!contractId.isNull()) {
        QueryResult rows;
        // The sums take only rows with GERCEK non-zero, while the count takes every row of the
        // contract.
        if (!m_dm.DB().run("SELECT SUM(CASE WHEN GERCEK <> 0 THEN TAHSILAT ELSE 0 END), "
                           "SUM(CASE WHEN GERCEK <> 0 THEN FATURALANAN ELSE 0 END), COUNT(*) FROM UYEISLEM "
                           "WHERE UYELIKID = ?",
                           {contractId.toInt()}, &rows))
            throw MiravaError(m_dm.DB().lastError());
        s.collected = rows.value(0, 0).toDouble();
        s.invoiced = rows.value(0, 1).toDouble();
        s.rows = rows.value(0, 2).toInt();
    }
    // A rated value is non-zero only when both the value and the rate are positive.
    const auto rated = [rate](double value) { return value > 0 && rate > 0 ? value * rate : 0.0; };
    s.collectedRated = rated(s.collected);
    s.invoicedRated = rated(s.invoiced);
    // With amount 1000, collected 400 and rate 30: remaining is 600 and remainingRated is 30000 -
    // 12000 = 18000.
    s.remaining = amount - s.collected;
    s.remainingRated = rate * amount - s.collectedRated;
    return s;
}

void ContractStore::requireChangeable(const TDDSet& contracts, const QString& field, const QVariant& value) {
    // Only locked fields of a row in edit are checked; an inserted row may set them freely.
    if (!isLockedContractField(field) || contracts.state() != TDDSet::State::Edit)
        return;
    const QVariant before = contracts.oldValue(field);
    // UTIPID is compared as an int and dates by their day, so a change of time alone is no change.
    const bool same = field == QLatin1String("UTIPID")
                          ? before.isNull() == value.isNull() && before.toInt() == value.toInt()
                          : sameContractDay(before, value) && before.isNull() == value.isNull();
    // Transactions are counted only when the value really differs.
    if (!same && transactionCount(contracts.value("UUYELIKID")) > 0)
        throw MiravaError(ContractRules::lockedFieldText(fieldLabel(field)));
}

void ContractStore::requireDeletable(const TDDSet& contracts) {
    // A contract dated today can be deleted by any user; an older one needs the right checked
    // below for the user's group.
    if (contractDay(contracts.value("SOZLESMETARIHI")) == QDate::currentDate())
        return;
    if (!Rights(m_dm).HasRight(m_dm.ctx().UserG, QString::fromLatin1(kOldContractDeleteRights), QChar('4')))
        throw MiravaError(QStringLiteral("Gecmis Tarihli Uyelik Silme Yetkiniz Yok!"));
}

void ContractStore::requireFreezable(const TDDSet& contracts) {
    // A closed or empty contract set counts as having no type.
    const QVariant typeId =
        contracts.isOpen() && !contracts.isEmpty() ? contracts.value("UTIPID") : QVariant();
    const std::optional<TypeFacts> type = typeFacts(typeId);
    if (!type)
        throw MiravaError(QStringLiteral("Lütfen daha önce üyelik tipini belirleyiniz."));
    if (type->unit == ContractPeriod::kDaily)
        throw MiravaError(QStringLiteral("Günlük üyeliklerde dondurma işlemi yapamazsınız."));
}

QString ContractStore::typeDescription(const QVariant& typeId, const QDate& contractDate) {
    if (typeId.isNull())
        return {};
    QueryResult rows;
    if (!m_dm.DB().run("SELECT SURESI, SURETURU, GIRISSAYISI, " +
                           m_dm.DB().dialect().quoteIdentifier("DOUBLE") + " FROM UYELIKTIP WHERE UTIPID = ?",
                       {typeId.toInt()}, &rows))
        throw MiravaError(m_dm.DB().lastError());
    if (rows.isEmpty())
        return {};
    // SURESI 12 with the monthly unit gives "12 Ay"; any unit but daily prints "Ay".
    QStringList parts{QString::number(rows.value(0, 0).toInt()) +
                      (rows.value(0, 1).toInt() == ContractPeriod::kDaily ? " Gün" : " Ay")};
    // The entry limit is shown only when one is set.
    if (!rows.value(0, 2).isNull())
        parts.append("Giriş Sınırı: " + QString::number(rows.value(0, 2).toInt()));
    if (const std::optional<Price> price = validPrice(typeId, contractDate))
        parts.append("Fiyat: " + RegionalFormats::formatValue(price->amount) + " " + price->currency);
    if (rows.value(0, 3).toInt() != 0)
        parts.append(QStringLiteral("Duble"));
    return parts.join(QStringLiteral(", "));
}

int ContractStore::warningDays() {
    // The parameter defaults to "15". Its text is trimmed, and text that is not a number gives 0.
    return m_dm.params().ReadParam("SPA", "Bitiş Tarihine \"X\" Gün Kala Renklendir", "15").trimmed().toInt();
}

} // namespace mirava
