/*
 * Decides for simple dialogs whether rights are checked, from a working parameter and the login,
 * and whether the user group may save, from the EKLE column of USERD.
 */
#include "screens/SimpleFormRights.h"

#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"

namespace mirava {

SimpleFormRights::SimpleFormRights(TFSDM& dm) : m_dm(dm) {}

bool SimpleFormRights::checked() {
    return !m_dm.ctx().User.isEmpty() &&
           m_dm.params().ReadParam("Sipmle Formlar", "Yetkilendirme", "0") == QLatin1String("1");
}

bool SimpleFormRights::canSave(const QString& caption) {
    // Codes and captions are compared without regard to case, as the screen rights are.
    QueryResult rows;
    QSqlError error;
    if (!m_dm.DB().run(QStringLiteral("SELECT EKLE FROM USERD WHERE UPPER(KODU) = UPPER(?) AND UPPER(FORM) = "
                                      "UPPER(?) ORDER BY USERDID"),
                       {m_dm.ctx().UserG, caption}, &rows, nullptr, &error)) {
        m_dm.ReportError(TranslateText(QStringLiteral("Query Calismadi")) + " : " +
                         TMiravaDB::errorText(error));
        return false;
    }
    // With no USERD row for this group and caption, the login's authority level alone decides.
    if (rows.isEmpty())
        return m_dm.ctx().authorityLevel > 0;
    // Among several rows, ORDER BY makes the one with the lowest USERDID decide.
    return rows.value(0, 0).toInt() != 0;
}

} // namespace mirava
