/*
 * Copies rows of DOVIZISL from one day to another. The user is asked first through the data
 * module's message service, and each copy is one INSERT ... SELECT. Each source day is read as the
 * half-open window [day, day+1).
 */
#include "currency/RateCopy.h"

#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/IMessageService.h"
#include "foundation/MiravaError.h"

namespace mirava {

namespace {
QString copyDayText(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

RateCopy::RateCopy(TFSDM& dm) : m_dm(dm) {}

bool RateCopy::toToday(const QDate& day, const QDate& today) {
    // This check comes before the question, so copying the working date onto itself never reaches
    // the user.
    if (day == m_dm.ctx().workingDate)
        throw MiravaError(TranslateText(QStringLiteral("Kurları almak istediğiniz güne gidiniz!")));
    if (!m_dm.messages().confirm(copyDayText(day) +
                                 QStringLiteral(" Tarihli Kurları Bugüne Kopyalamak İstiyor musunuz ?")))
        return false;
    // The rows of `today` are not checked, so the copied rows are added beside any already there
    // and get higher IDs. The MB columns are not copied.
    return m_dm.sql().ExecSQL(
        "INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4) SELECT ?, KODU, KUR1, "
        "KUR2, KUR3, KUR4 FROM DOVIZISL WHERE TARIH >= ? AND TARIH < ? ORDER BY ID",
        {today, day, day.addDays(1)});
}

bool RateCopy::toNextDay(const QDate& day) {
    const QDate next = day.addDays(1);
    if (!m_dm.messages().confirm(TranslateText(QStringLiteral("Kurlar Kopyalanacak. ")) + copyDayText(day) +
                                 " >> " + copyDayText(next) + " " +
                                 TranslateText(QStringLiteral("Emin misiniz?"))))
        return false;
    // Parameters in order: `next` as the new TARIH, [day, next) as the source, and [next, next+1)
    // for NOT EXISTS. A currency that already has a row on the next day is therefore left
    // untouched.
    return m_dm.sql().ExecSQL(
        "INSERT INTO DOVIZISL (TARIH, KODU, KUR1, KUR2, KUR3, KUR4, MBDOVSATIS, MBEFALIS, MBEFSATIS) "
        "SELECT ?, A.KODU, A.KUR1, A.KUR2, A.KUR3, A.KUR4, A.MBDOVSATIS, A.MBEFALIS, A.MBEFSATIS FROM "
        "DOVIZISL A "
        "WHERE A.TARIH >= ? AND A.TARIH < ? AND NOT EXISTS (SELECT 1 FROM DOVIZISL B WHERE B.KODU = A.KODU "
        "AND "
        "B.TARIH >= ? AND B.TARIH < ?) ORDER BY A.ID",
        {next, day, next, next, next.addDays(1)});
}

} // namespace mirava
