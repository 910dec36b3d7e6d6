/*
 * Lists the captions rights can be given on, and fills in missing USERD rows for a caption.
 * addMissing refuses when no user or group codes exist, asks for confirmation, and then inserts
 * rows with every flag column set to 1. It clears the rights cache afterwards, so the new rows
 * take effect.
 */
#include "users/CaptionRights.h"

#include "datamodule/TFSDM.h"
#include "foundation/SqlQuote.h"
#include "users/ModuleCaptions.h"
#include "users/MustRun.h"
#include "users/Rights.h"
#include "users/RightsRow.h"
#include "users/UserAccounts.h"

namespace mirava {

namespace {
const QString kCaptionMenuSuffix = QStringLiteral(" Menu");
const QString kUsers = QStringLiteral("(U.YGRUBU IS NULL OR U.YGRUBU = 0)");
const QString kGroups = QStringLiteral("U.YGRUBU = 1");
} // namespace

CaptionRights::CaptionRights(TFSDM& dm) : m_dm(dm) {}

QStringList CaptionRights::knownCaptions() {
    // Recorded captions come first. Captions from USERD rows follow with their " Menu" suffix
    // removed, so a caption and its menu entry appear once; a name differing only in case is not
    // added again.
    QStringList captions = ModuleCaptions::read(m_dm.folder()).value_or(QStringList());
    QueryResult rows;
    mustRun(m_dm.DB(), QStringLiteral("SELECT DISTINCT FORM FROM USERD WHERE FORM IS NOT NULL ORDER BY FORM"),
            {}, &rows);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString form = rows.value(r, 0).toString();
        if (form.endsWith(kCaptionMenuSuffix, Qt::CaseInsensitive))
            form.chop(kCaptionMenuSuffix.size());
        if (!captions.contains(form, Qt::CaseInsensitive))
            captions.append(form);
    }
    return captions;
}

QString CaptionRights::condition(const QString& caption) {
    // Rights for a caption may be stored either under its own name or under its menu entry's name,
    // so both are matched.
    return "(FORM = " + SqlQuote(caption) + " OR FORM = " + SqlQuote(caption + kCaptionMenuSuffix) + ")";
}

int CaptionRights::addMissing(const QString& caption, Codes codes) {
    const QString user = UserAccounts(m_dm).table();
    const QString which = codes == Codes::Users ? kUsers : kGroups;
    QueryResult rows;
    // When no codes of the requested kind exist, nothing is inserted and 0 is returned after a
    // warning.
    mustRun(m_dm.DB(), "SELECT COUNT(*) FROM " + user + " U WHERE " + which, {}, &rows);
    if (rows.value(0, 0).toInt() == 0) {
        m_dm.messages().showWarning(QStringLiteral("Önce Grup ve Kullanıcıları Ekleyiniz..."));
        return 0;
    }
    if (!m_dm.messages().confirm(
            codes == Codes::Users
                ? QStringLiteral("Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?")
                : QStringLiteral("Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?")))
        return 0;
    QString ones;
    // There is one ", 1" for each flag column, matching the column list of the insert.
    for (int i = 0; i < RightsRow::flagColumns().size(); ++i)
        ones += QStringLiteral(", 1");
    int added = 0;
    // The bound caption is cast so that the select list has a typed column. Codes that already
    // have a row for the caption are skipped, compared case-insensitively on both code and form,
    // so running this twice adds nothing the second time.
    mustRun(m_dm.DB(),
            "INSERT INTO USERD (USERID, KODU, FORM, " + RightsRow::flagColumns().join(", ") +
                ") SELECT U.USERID, U.KODU, CAST(? AS VARCHAR(100))" + ones + " FROM " + user + " U WHERE " +
                which +
                " AND U.KODU IS NOT NULL AND NOT EXISTS (SELECT 1 FROM USERD D WHERE UPPER(D.KODU) = "
                "UPPER(U.KODU) AND UPPER(D.FORM) = UPPER(?))",
            {caption, caption}, nullptr, &added);
    Rights(m_dm).ClearRightsCache();
    return added;
}

} // namespace mirava
