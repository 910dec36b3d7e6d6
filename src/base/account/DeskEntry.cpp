/*
 * Carries the desk transaction entry from a fresh row to a written one. The lists and lookups all
 * read ISLEMTIP or UYEKART through names(). refusal() and signedForSaving() prepare a row, and
 * save() checks the form's save right before writing the sale row, the payment row or both inside
 * one transaction. post() saves, starts the next row and prints on request. Read and write
 * failures go through fail() and surface as MiravaError.
 */
#include "account/DeskEntry.h"

#include "account/DeskInvoice.h"
#include "account/MemberBalances.h"
#include "data/Counters.h"
#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"
#include "screens/SimpleFormRights.h"

#include <exception>

namespace mirava {

namespace {
const QString kPaymentType = QStringLiteral("TAHSILAT");
const QString kSaleType = QStringLiteral("GELIR");
const QString kDocumentCounter = QStringLiteral("UYEISLEMENO");
const QString kNotSaved = QStringLiteral("İşlem kaydedilemedi: ");

// A zero or negative id stores NULL in UYEID, so an expense entered without a member has no
// member.
QVariant memberValue(int memberId) {
    return memberId > 0 ? QVariant(memberId) : QVariant();
}
} // namespace

DeskEntry::DeskEntry(TFSDM& dm) : m_dm(dm) {}

QString DeskEntry::notPaid() {
    return QStringLiteral("YAPILMADI");
}

QString DeskEntry::expenseType() {
    return QStringLiteral("GIDER");
}

DeskEntryRow DeskEntry::newRow(const QDate& today) {
    DeskEntryRow row;
    // The slip number is drawn when the row is made, not when it is saved.
    row.documentNo = QString::number(Counters(m_dm.DB()).NextCounter(kDocumentCounter));
    row.realised = true;
    row.clerk = m_dm.ctx().User;
    row.date = today;
    row.kind = 0;
    row.payment = notPaid();
    return row;
}

// Returns the first column of each result row as text, with NULL as an empty string. A failed read
// throws.
QStringList DeskEntry::names(const QString& sql, const QVariantList& params) {
    QueryResult rows;
    QSqlError error;
    if (!m_dm.DB().run(sql, params, &rows, nullptr, &error))
        fail(QStringLiteral("İşlem bilgileri okunamadı: "), TMiravaDB::errorText(error));
    QStringList found;
    for (int r = 0; r < rows.rowCount(); ++r)
        found.append(rows.value(r, 0).isNull() ? QString() : rows.value(r, 0).toString());
    return found;
}

QStringList DeskEntry::paymentKinds() {
    // "YAPILMADI" comes first so the list offers "no payment" ahead of the payment kinds.
    return QStringList{notPaid()} +
           names(QStringLiteral("SELECT ISLEMADI FROM ISLEMTIP WHERE TIPI = ? ORDER BY ISLEMADI"),
                 {kPaymentType});
}

QStringList DeskEntry::saleTransactions() {
    return names(QStringLiteral("SELECT ISLEMADI FROM ISLEMTIP WHERE TIPI IN (?, ?) ORDER BY ISLEMADI"),
                 {kSaleType, expenseType()});
}

double DeskEntry::priceOf(const QString& transaction) {
    const QStringList prices =
        names(QStringLiteral("SELECT FIYAT FROM ISLEMTIP WHERE ISLEMADI = ?"), {transaction});
    // An unknown transaction gives 0. When several types share the name, the first row is used,
    // and text that is not a number also reads as 0.
    return prices.isEmpty() ? 0.0 : prices.first().toDouble();
}

QString DeskEntry::typeOf(const QString& transaction) {
    const QStringList types =
        names(QStringLiteral("SELECT TIPI FROM ISLEMTIP WHERE ISLEMADI = ?"), {transaction});
    // Trimmed because refusal() and signedForSaving() compare the type to "GIDER" exactly.
    return types.isEmpty() ? QString() : types.first().trimmed();
}

double DeskEntry::bonusFor(double amount) {
    return bonusFor(amount, m_dm.readParam(QStringLiteral("Bonus"), QStringLiteral("Bonus Kazanma Yuzdesi"),
                                           QStringLiteral("1")));
}

// Example: a setting of "5" on an amount of 200 gives 10. A setting that does not parse falls back
// to 1 percent, giving 2.
double DeskEntry::bonusFor(double amount, const QString& percentSetting) {
    bool isNumber = false;
    const double percent = RegionalFormats::parseNumber(percentSetting.trimmed(), &isNumber);
    return (isNumber ? percent : 1.0) * amount / 100.0;
}

std::optional<int> DeskEntry::memberBy(const QString& field, const QString& value) {
    // An empty value returns nothing without a query. When several members match, the lowest UYEID
    // is taken.
    if (value.isEmpty())
        return std::nullopt;
    const QStringList found =
        names("SELECT UYEID FROM UYEKART WHERE " + field + " = ? ORDER BY UYEID", {value});
    if (found.isEmpty())
        return std::nullopt;
    return found.first().toInt();
}

std::optional<int> DeskEntry::memberByCard(const QString& card) {
    return memberBy(QStringLiteral("KARTNO"), card);
}

std::optional<int> DeskEntry::memberByKey(const QString& key) {
    return memberBy(QStringLiteral("ANAHTARNO"), key);
}

MemberBalance DeskEntry::balanceOf(int memberId) {
    MemberBalances balances(m_dm.DB());
    // The balance is read as of the current date, not the entry's date.
    const auto balance = balances.read(memberId, QDate::currentDate());
    if (!balance)
        fail(QStringLiteral("Bakiye okunamadı: "), balances.lastError());
    return *balance;
}

QString DeskEntry::balanceText(int memberId) {
    return QStringLiteral("Bakiye Borç : ") +
           RegionalFormats::formatNumber(balanceOf(memberId).accountBalance, 2);
}

double DeskEntry::earnedBonus(int memberId) {
    return balanceOf(memberId).earnedBonus;
}

QString DeskEntry::refusal(const DeskEntryRow& row) {
    // Only a sale of type GIDER counts as an expense, and only an expense may go without a member.
    const bool expense = !row.paymentOnly && typeOf(row.transaction) == expenseType();
    if (row.memberId <= 0 && !expense)
        return QStringLiteral("Lütfen Üyeyi Seçiniz");
    // The amount is compared exactly with zero. A negative amount passes this check.
    if (row.amount == 0)
        return QStringLiteral("Lütfen Tutarı Yazınız");
    if (row.paymentOnly && row.payment == notPaid())
        return QStringLiteral("Lütfen Ödemeyi Seçiniz");
    if (!row.paymentOnly && row.transaction.isEmpty())
        return QStringLiteral("Sadece Ödeme Değilse Lütfen İşlemi Seçiniz");
    if (!row.realised && row.payment == QLatin1String("KK"))
        return QStringLiteral("KK İşlemini bu şekilde kaydedemezsiniz !");
    return {};
}

DeskEntryRow DeskEntry::signedForSaving(const DeskEntryRow& row) {
    DeskEntryRow signedRow = row;
    // Only expense rows change. Amount 150 with bonus 3 becomes -150 and -3, an amount already at
    // -150 stays -150, and a zero or negative bonus is kept as it is.
    if (row.paymentOnly || typeOf(row.transaction) != expenseType())
        return signedRow;
    if (row.amount >= 0)
        signedRow.amount = -row.amount;
    if (row.bonus > 0)
        signedRow.bonus = -row.bonus;
    return signedRow;
}

QString DeskEntry::confirmation(const QString& memberName, const DeskEntryRow& row) {
    QString text;
    if (!row.paymentOnly)
        text = memberName + " İçin " + QString::number(row.amount, 'g', 15) + " Tutarındaki " +
               row.transaction + " İşlemi Hesabına Yazılacaktır. ";
    text += '\n';
    text += row.payment != notPaid() ? "Ödeme " + row.payment + " Olarak Alınacaktır"
                                     : QStringLiteral("Ödemesi Yapılmamıştır");
    return text + "\nLütfen Onaylayınız";
}

QString DeskEntry::paymentDescription(const DeskEntryRow& row) {
    // Example: slip "12" with transaction "Masaj" gives "12 NOLU Masaj OTOMATIK ODEMESİ". A
    // payment alone leaves the name out.
    return row.documentNo + " NOLU " + (row.paymentOnly ? QString() : row.transaction) + " OTOMATIK ODEMESİ";
}

QString DeskEntry::caption() {
    return QStringLiteral("İşlem Girişi");
}

int DeskEntry::save(const DeskEntryRow& row) {
    // The dialog's save button follows the same right; a desk without it writes nothing by any way.
    SimpleFormRights rights(m_dm);
    // When rights are not checked, the save goes ahead without the right test.
    if (rights.checked() && !rights.canSave(caption()))
        throw MiravaError(QStringLiteral("Kayıt ekleme yetkiniz yok!"));
    TMiravaDB& db = m_dm.DB();
    TransactionScope scope(db);
    if (!scope.isActive())
        fail(kNotSaved, TMiravaDB::errorText(scope.error()));
    QSqlError error;
    const QVariant realised = row.realised ? 1 : 0;
    int rowId = 0;
    // The sale row gets its new UYEISLEMID back through the dialect's RETURNING clause.
    if (!row.paymentOnly) {
        QueryResult inserted;
        if (!db.run("INSERT INTO UYEISLEM (UYEID, TARIH, EVRAKNO, ACIKLAMA, ISLEM, ISLEMADI, GELIR, BONUS, "
                    "YETKILI, GERCEK, ISLEMTIPI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" +
                        db.dialect().returning(QStringLiteral("UYEISLEMID")),
                    {memberValue(row.memberId), row.date.startOfDay(), row.documentNo,
                     row.description.isEmpty() ? QVariant() : QVariant(row.description), row.transaction,
                     row.transaction, row.amount, row.bonus, row.clerk, realised, row.kind},
                    &inserted, nullptr, &error))
            fail(kNotSaved, TMiravaDB::errorText(error));
        rowId = inserted.value(0, 0).toInt();
    }
    // The payment row carries the same EVRAKNO as the sale, with GELIR 0 and the same amount in
    // TAHSILAT.
    if (row.payment != notPaid()) {
        QueryResult inserted;
        if (!db.run("INSERT INTO UYEISLEM (UYEID, TARIH, EVRAKNO, ACIKLAMA, ISLEM, GELIR, TAHSILAT, YETKILI, "
                    "GERCEK, ISLEMTIPI) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?)" +
                        db.dialect().returning(QStringLiteral("UYEISLEMID")),
                    {memberValue(row.memberId), row.date.startOfDay(), row.documentNo,
                     paymentDescription(row), row.payment, row.amount, row.clerk, realised, row.kind},
                    &inserted, nullptr, &error))
            fail(kNotSaved, TMiravaDB::errorText(error));
        // The sale's id wins. The payment's id is returned only when no sale row was written.
        if (rowId == 0)
            rowId = inserted.value(0, 0).toInt();
    }
    if (!scope.commit())
        fail(kNotSaved, TMiravaDB::errorText(scope.error()));
    return rowId;
}

DeskEntryRow DeskEntry::post(const DeskEntryRow& row, bool printInvoice, const QDate& today) {
    // save() throws before the next row is made, so a failed save draws no new slip number.
    const int written = save(row);
    DeskEntryRow next = newRow(today);
    if (printInvoice) {
        // Only std::exception is caught. The save is already committed, so a print failure is
        // shown and not rethrown.
        try {
            DeskInvoice::print(m_dm, written, row.memberId);
        } catch (const std::exception& e) {
            m_dm.messages().showError(QStringLiteral("İşlem kaydedildi, fatura yazdırılamadı: ") +
                                      QString::fromUtf8(e.what()));
        }
    }
    return next;
}

void DeskEntry::fail(const QString& what, const QString& error) const {
    throw MiravaError(what + error);
}

} // namespace mirava
