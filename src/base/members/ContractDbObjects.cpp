#include "members/ContractDbObjects.h"

#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"
#include "members/RunningContract.h"

#include <functional>

namespace mirava {

namespace {

const QString kFreezeTrigger = QStringLiteral("KRUYELIK_DONDURMA_TR_KRUYELIK_DONDURMA_INS_UPD");

// The running contracts per person: the holder's row and, for a double membership, the second
// member's.
QString runningContractsBody(const SqlDialect& d) {
    const QString end = RunningContract::actualEnd(QStringLiteral("K"));
    const QString running =
        " FROM KRUYEUYELIK K LEFT JOIN UYELIKTIP T ON T.UTIPID = K.UTIPID WHERE K.AKTIF = 1 AND " +
        RunningContract::runsOn(d, QStringLiteral("K"), d.today());
    return "SELECT K.UTIPID, K.UYEID, T.UYELIKTIPI, K.BTARIH AS BASLAMA, " + end + " AS BITIS" + running +
           " UNION ALL SELECT K.UTIPID, K.DOUBLE_UYEID, T.UYELIKTIPI, K.BTARIH, " + end + running +
           " AND K.DOUBLE_UYEID IS NOT NULL AND K.DOUBLE_UYEID <> 0 ORDER BY 4";
}

// Another freeze of the contract that the row (`row`: NEW) overlaps, as the rule has always put it.
QString overlapCondition(const QString& row, const QString& otherId) {
    return "EXISTS (SELECT 1 FROM KRUYELIK_DONDURMA D WHERE D.UYELIKID = " + row + ".UYELIKID AND " +
           otherId + " AND ((D.BASLAMA <= " + row + ".BASLAMA AND D.BITIS >= " + row + ".BASLAMA) OR (" +
           row + ".BASLAMA <= D.BASLAMA AND " + row + ".BITIS >= D.BITIS) OR (" + row +
           ".BASLAMA <= D.BASLAMA AND " + row + ".BITIS >= D.BASLAMA AND " + row + ".BITIS <= D.BITIS)))";
}

// The contract has an accrual in the month of the row's start or end; `month` turns a date into its month.
QString accruedCondition(const QString& row, const std::function<QString(const QString&)>& month) {
    return "EXISTS (SELECT 1 FROM UYEISLEM I WHERE I.UYELIKID = " + row +
           ".UYELIKID AND UPPER(I.ISLEM) = 'GELIR' "
           "AND (" +
           month("I.TARIH") + " = " + month(row + ".BASLAMA") + " OR " + month("I.TARIH") + " = " +
           month(row + ".BITIS") + "))";
}

QStringList pgFreezeGuard() {
    const auto month = [](const QString& date) { return "DATE_TRUNC('month', " + date + ")"; };
    return {"CREATE OR REPLACE FUNCTION FN_KRUYELIK_DONDURMA_INS_UPD() RETURNS trigger AS $$ BEGIN "
            // Freezes of one contract are written one desk at a time, so two desks cannot both pass
            // the overlap test with freezes that overlap each other; the accrual run locks the same
            // rows, in the same key order, before it reads the freezes, so a freeze either is in its
            // reading or finds its accrual. A freeze moved to another contract locks both.
            "PERFORM 1 FROM KRUYEUYELIK WHERE UUYELIKID IN (CASE WHEN TG_OP <> 'DELETE' THEN NEW.UYELIKID "
            "END, CASE WHEN TG_OP <> 'INSERT' THEN OLD.UYELIKID END) ORDER BY UUYELIKID FOR UPDATE; "
            "IF TG_OP <> 'DELETE' THEN "
            "IF " +
                overlapCondition("NEW", "D.ID <> NEW.ID") + " THEN RAISE EXCEPTION '" +
                ContractDbObjects::kOverlapText +
                "'; END IF; END IF; "
                "IF (TG_OP <> 'DELETE' AND " +
                accruedCondition("NEW", month) + ") OR (TG_OP <> 'INSERT' AND " +
                accruedCondition("OLD", month) + ") THEN RAISE EXCEPTION '" +
                ContractDbObjects::kAccruedText +
                "'; END IF; "
                "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$ LANGUAGE plpgsql",
            "CREATE TRIGGER " + kFreezeTrigger +
                " BEFORE INSERT OR UPDATE OR DELETE ON KRUYELIK_DONDURMA FOR EACH ROW EXECUTE FUNCTION "
                "FN_KRUYELIK_DONDURMA_INS_UPD()"};
}

QStringList sqliteFreezeGuard() {
    const auto month = [](const QString& date) { return "strftime('%Y-%m', " + date + ")"; };
    const QString overlap = "SELECT RAISE(ABORT, '" + QString::fromUtf8(ContractDbObjects::kOverlapText) +
                            "') WHERE " + overlapCondition("NEW", "D.ID IS NOT NEW.ID") + "; ";
    const auto accrued = [&month](const QString& row) {
        return "SELECT RAISE(ABORT, '" + QString::fromUtf8(ContractDbObjects::kAccruedText) + "') WHERE " +
               accruedCondition(row, month) + "; ";
    };
    return {"CREATE TRIGGER " + kFreezeTrigger + "_EKLE BEFORE INSERT ON KRUYELIK_DONDURMA BEGIN " + overlap +
                accrued("NEW") + "END",
            "CREATE TRIGGER " + kFreezeTrigger + "_DEGIS BEFORE UPDATE ON KRUYELIK_DONDURMA BEGIN " +
                overlap + accrued("NEW") + accrued("OLD") + "END",
            "CREATE TRIGGER " + kFreezeTrigger + "_SIL BEFORE DELETE ON KRUYELIK_DONDURMA BEGIN " +
                accrued("OLD") + "END"};
}

} // namespace

void ContractDbObjects::install(DbObjectInstaller& installer) {
    installer.createView("2", "VW_AKTIFUYELIK", runningContractsBody(installer.dialect()));
    installer.createTrigger("3", kFreezeTrigger, "KRUYELIK_DONDURMA", pgFreezeGuard(), sqliteFreezeGuard());
}

} // namespace mirava
