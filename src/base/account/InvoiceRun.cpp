#include "account/InvoiceRun.h"

#include "data/Counters.h"
#include "data/TMiravaDB.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"

namespace mirava {

namespace {

const QString kFailed = QStringLiteral("Faturalar hazırlanamadı: ");

// Sums of floating amounts that should cancel leave dust below half a kuruş: no invoice for it.
constexpr double kInvoiceable = 0.005;

// Per contract and payer, in local currency (L) and in the contract's currency (F): the smaller of
// what was accrued and what was paid, less what was invoiced. A missing rate counts as 1.
const QString kInvoiceSql =
    QStringLiteral("INSERT INTO UYEISLEM (GERCEK, UYEID, TARIH, EVRAKNO, ACIKLAMA, ISLEM, GELIR, TAHSILAT, "
                   "FATURALANAN, KUR, "
                   "UYELIKID) "
                   "SELECT 1, P.UYEID, ?, CAST(P.UYEID AS VARCHAR(15)), ?, ?, 0, 0, P.F, "
                   "CASE WHEN P.F = 0 THEN P.L ELSE P.L / P.F END, P.UYELIKID FROM ("
                   "SELECT S.UYELIKID, S.UYEID, "
                   "CASE WHEN S.GL < S.TL THEN S.GL ELSE S.TL END - S.FL AS L, "
                   "CASE WHEN S.G < S.T THEN S.G ELSE S.T END - S.FF AS F FROM ("
                   "SELECT I.UYELIKID, I.UYEID, "
                   "SUM(COALESCE(I.GELIR, 0) * COALESCE(I.KUR, 1)) AS GL, SUM(COALESCE(I.TAHSILAT, 0) * "
                   "COALESCE(I.KUR, 1)) AS TL, "
                   "SUM(COALESCE(I.FATURALANAN, 0) * COALESCE(I.KUR, 1)) AS FL, "
                   "SUM(COALESCE(I.GELIR, 0)) AS G, SUM(COALESCE(I.TAHSILAT, 0)) AS T, "
                   "SUM(COALESCE(I.FATURALANAN, 0)) AS FF "
                   "FROM UYEISLEM I JOIN UYEKART U ON U.UYEID = I.UYEID "
                   "WHERE I.GERCEK = 1 AND I.TARIH < ? AND COALESCE(U.AKTIF, 'A') <> 'P' "
                   "GROUP BY I.UYELIKID, I.UYEID) S) P WHERE P.L > %1");

} // namespace

InvoiceRun::InvoiceRun(TFSDM& dm) : m_dm(dm) {}

QString InvoiceRun::proposedDescription() {
    return m_dm.readParam(QStringLiteral("Uyelik"), QStringLiteral("Fatura Aciklamasi"),
                          QStringLiteral("Aylık Üyelik Bedeli"));
}

QString InvoiceRun::question(const QDate& last) {
    return RegionalFormats::formatDate(last) +
           " Tarihi itibarıyla ödemesi yapılmış tüm tahakkuklar faturalanacaktır ; Emin misiniz ?";
}

QString InvoiceRun::noneText() {
    return QStringLiteral("Faturalanacak Kayıt Bulunamadı.");
}

QString InvoiceRun::doneText(int invoices) {
    return QString::number(invoices) + " Adet Fatura Hazırladı Faturanosunu Vererek yazdırabilirsiniz.";
}

int InvoiceRun::run(const QDate& last, const QString& description) {
    TMiravaDB& db = m_dm.DB();
    TransactionScope scope(db);
    if (!scope.isActive())
        throw MiravaError(kFailed + TMiravaDB::errorText(scope.error()));
    // Holding the run's counter row until the end makes a second desk's run wait for this one.
    Counters counters(db);
    if (!counters.SP_SAYAC_BUL(QStringLiteral("FATURA_CALISMASI")))
        throw MiravaError(kFailed + counters.lastError());
    int written = 0;
    QSqlError error;
    // Rows of the last day count whatever their time of day.
    if (!db.run(kInvoiceSql.arg(kInvoiceable),
                {last.startOfDay(), description, QStringLiteral("Fatura"), last.addDays(1).startOfDay()},
                nullptr, &written, &error))
        throw MiravaError(kFailed + TMiravaDB::errorText(error));
    if (!scope.commit())
        throw MiravaError(kFailed + TMiravaDB::errorText(scope.error()));
    return written;
}

} // namespace mirava
