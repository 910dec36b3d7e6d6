/*
 * Keeps one ERISIM row per user holding the last access status, branch and time.
 */
#include "users/AccessLog.h"

#include "datamodule/TFSDM.h"

#include <QDateTime>

namespace mirava {

AccessLog::AccessLog(TFSDM& dm) : m_dm(dm) {}

void AccessLog::LogAccess(const QString& status) {
    const LoginContext& ctx = m_dm.ctx();
    if (ctx.userId == 0 || m_dm.params().ReadParam("Sistem", "Erisimleri izle", "1") != QLatin1String("1"))
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QVariant branch = ctx.branchId != 0 ? QVariant(ctx.branchId) : QVariant(QMetaType(QMetaType::Int));
    int affected = 0;
    // The row is updated first and inserted only when no row matched. When the update itself
    // fails, nothing is inserted.
    if (!m_dm.DB().run("UPDATE ERISIM SET SUBEID = ?, TARIH = ?, SAAT = ?, STATU = ? WHERE USERID = ?",
                       {branch, now.date(), now, status, ctx.userId}, nullptr, &affected))
        return;
    if (affected == 0)
        m_dm.DB().run("INSERT INTO ERISIM (USERID, SUBEID, TARIH, SAAT, STATU) VALUES (?, ?, ?, ?, ?)",
                      {ctx.userId, branch, now.date(), now, status});
}

} // namespace mirava
