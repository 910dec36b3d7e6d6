/*
 * Holds the rules of the invoice tracking grid. Each tab maps to an ISLEM kind, which gives both
 * the tab's filter and the kind of a new row. attach() installs handlers on the row set: they
 * block inserts on "Hepsi", fill defaults, stamp the payment date when a row is realised, and
 * before posting demand a contract and currency and set UYEID to the contract's payer. Realised
 * rows cannot be deleted. realise() marks a selection realised in batches inside one transaction.
 */
#include "account/InvoiceTracking.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/ContractStore.h"

namespace mirava {

namespace {

// Bound values are limited per statement on both engines; a long selection is realised in parts of
// the one transaction.
constexpr int kIdsPerStatement = 500;

// Null and 0 both count as not realised.
bool isRealised(const QVariant& flag) {
    return !flag.isNull() && flag.toInt() != 0;
}

} // namespace

InvoiceTracking::InvoiceTracking(TFSDM& dm) : m_dm(dm) {}

QString InvoiceTracking::tabCaption(Tab tab) {
    switch (tab) {
    case Tab::All:
        return QStringLiteral("Hepsi");
    case Tab::Accrual:
        return QStringLiteral("Tahakkuk");
    case Tab::Invoice:
        return QStringLiteral("Fatura");
    case Tab::Payment:
        return QStringLiteral("Ödeme");
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

// The accrual tab stores "Gelir", not its caption "Tahakkuk". Invoice and payment rows store their
// caption.
QString InvoiceTracking::newRowKind(Tab tab) {
    switch (tab) {
    case Tab::All:
        return {};
    case Tab::Accrual:
        return QStringLiteral("Gelir");
    case Tab::Invoice:
    case Tab::Payment:
        return tabCaption(tab);
    }
    return {};
}

QString InvoiceTracking::tabCondition(Tab tab) {
    const QString kind = newRowKind(tab);
    // "Hepsi" gives an empty condition, meaning no filter. Accrual gives ISLEM = 'Gelir'.
    return kind.isEmpty() ? QString() : "ISLEM = '" + kind + "'";
}

// Invalid input returns `last` unchanged. A period that crosses a month ends on the last day of
// `first`'s month: starting on the 10th of a 30-day month with `last` in the next month gives the
// 30th.
QDate InvoiceTracking::periodLast(const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid())
        return last;
    if (first.year() == last.year() && first.month() == last.month())
        return last;
    return QDate(first.year(), first.month(), first.daysInMonth());
}

QString InvoiceTracking::contractChoiceSql() {
    // The payer is FATURA_UYEID when set, else the contract's own member. The newest contract is
    // listed first.
    return "SELECT COALESCE(C.FATURA_UYEID, C.UYEID) AS UYEID, C.UUYELIKID, " +
           ContractStore::contractText(QStringLiteral("C.UUYELIKID")) +
           " AS SOZLESME FROM KRUYEUYELIK C ORDER BY C.UUYELIKID DESC";
}

int InvoiceTracking::payerOf(int contractId) {
    QueryResult rows;
    QSqlError error;
    if (!m_dm.DB().run(
            QStringLiteral("SELECT COALESCE(FATURA_UYEID, UYEID) FROM KRUYEUYELIK WHERE UUYELIKID = ?"),
            {contractId}, &rows, nullptr, &error))
        throw MiravaError(QStringLiteral("Sözleşme okunamadı: ") + TMiravaDB::errorText(error));
    // A contract that does not exist throws rather than yielding a payer of 0.
    if (rows.rowCount() == 0)
        throw MiravaError(QStringLiteral("Sözleşme bulunamadı."));
    return rows.value(0, 0).toInt();
}

void InvoiceTracking::attach(TDDSet& rows, std::function<Tab()> currentTab, std::function<QDate()> today) {
    // currentTab is called when the event fires, so the check follows the tab shown at that
    // moment.
    rows.BeforeInsert = [currentTab](TDDSet&) {
        if (currentTab() == Tab::All)
            throw MiravaError(QStringLiteral("\"Hepsi\" sayfasında kayıt eklenemez."));
    };
    rows.OnNewRecord = [currentTab, today](TDDSet& row) {
        row.setValue(QStringLiteral("ISLEM"), newRowKind(currentTab()));
        // New rows start unrealised and dated today at midnight.
        row.setValue(QStringLiteral("GERCEK"), 0);
        row.setValue(QStringLiteral("TARIH"), today().startOfDay());
    };
    // Only a change to a non-zero GERCEK with no payment date yet fills the date. An existing date
    // is kept.
    rows.OnChange = [today](TDDSet& row, const QString& field, const QVariant&) {
        if (field == QLatin1String("GERCEK") && isRealised(row.value(field)) &&
            row.value(QStringLiteral("TAHSILAT_TARIHI")).isNull())
            row.setValue(QStringLiteral("TAHSILAT_TARIHI"), today().startOfDay());
    };
    // The handler captures this, so this object must outlive the row set's handlers.
    rows.BeforePost = [this](TDDSet& row) {
        if (row.value(QStringLiteral("UYELIKID")).isNull())
            throw MiravaError(QStringLiteral("Lütfen sözleşmeyi seçiniz."));
        if (row.value(QStringLiteral("DOVIZ")).toString().trimmed().isEmpty())
            throw MiravaError(QStringLiteral("Lütfen döviz cinsini seçiniz."));
        // UYEID is always overwritten from the contract, replacing any value typed in.
        row.setValue(QStringLiteral("UYEID"), payerOf(row.value(QStringLiteral("UYELIKID")).toInt()));
        // An unrealised row loses its payment date, so only realised rows keep one.
        if (!isRealised(row.value(QStringLiteral("GERCEK"))))
            row.setValue(QStringLiteral("TAHSILAT_TARIHI"), QVariant());
    };
    rows.BeforeDelete = [](TDDSet& row) {
        if (isRealised(row.value(QStringLiteral("GERCEK"))))
            throw MiravaError(QStringLiteral("Gerçekleşmiş işlemleri silemezsiniz!"));
    };
}

QString InvoiceTracking::realiseQuestion() {
    return QStringLiteral("Seçilmiş kayıtlar gerçekleşti olarak işsaretlenecektir  Emin misiniz ?");
}

QString InvoiceTracking::nothingRealisedText() {
    return QStringLiteral("Kayıt Bulunamadı.");
}

QString InvoiceTracking::realisedText(int count) {
    return QString::number(count) + " Adet İşlem Gerçekleştiye Alındı";
}

// Example: 1200 ids run as 500, 500 and 200 in three statements. Rows already realised are skipped
// by the WHERE clause, so the count covers newly realised rows only. An empty list runs no
// statement and returns 0.
int InvoiceTracking::realise(const QList<int>& ids, const QDate& today) {
    const QString failed = QStringLiteral("İşlemler gerçekleştirilemedi: ");
    TMiravaDB& db = m_dm.DB();
    TransactionScope scope(db);
    if (!scope.isActive())
        throw MiravaError(failed + TMiravaDB::errorText(scope.error()));
    int realised = 0;
    for (int from = 0; from < ids.size(); from += kIdsPerStatement) {
        const QList<int> part = ids.mid(from, kIdsPerStatement);
        // The date comes first in params to match the first placeholder, ahead of the ids.
        QVariantList params{today.startOfDay()};
        QStringList marks;
        for (const int id : part) {
            params.append(id);
            marks.append(QStringLiteral("?"));
        }
        int affected = 0;
        QSqlError error;
        if (!db.run("UPDATE UYEISLEM SET TAHSILAT_TARIHI = ?, GERCEK = 1 WHERE COALESCE(GERCEK, 0) = 0 AND "
                    "UYEISLEMID IN (" +
                        marks.join(',') + ")",
                    params, nullptr, &affected, &error))
            throw MiravaError(failed + TMiravaDB::errorText(error));
        realised += affected;
    }
    if (!scope.commit())
        throw MiravaError(failed + TMiravaDB::errorText(scope.error()));
    return realised;
}

} // namespace mirava
