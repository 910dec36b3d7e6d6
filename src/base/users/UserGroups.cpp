/*
 * Keeps the rights rows (USERD) of user groups, the USER rows with YGRUBU = 1. addAllModules reads
 * the screen captions from the module file, learns which forms the group already has, and inserts
 * a screen row and a menu row for each missing caption in one transaction. copyFromOtherGroup asks
 * for a source group and copies the rows the target lacks with a single INSERT ... SELECT. Both
 * end by clearing the rights cache so the new rows count on the next rights check.
 */
#include "users/UserGroups.h"

#include "data/TDDSet.h"
#include "data/TransactionScope.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "users/ModuleCaptions.h"
#include "users/MustRun.h"
#include "users/Rights.h"
#include "users/RightsRow.h"
#include "users/UserAccounts.h"

namespace mirava {

namespace {
const QString kGroupMenuSuffix = QStringLiteral(" Menu");

// Forms are compared ignoring case, matching the UPPER comparisons the SQL here uses for rights
// rows.
bool lacks(const QStringList& forms, const QString& form) {
    return !forms.contains(form, Qt::CaseInsensitive);
}
} // namespace

UserGroups::UserGroups(TFSDM& dm) : m_dm(dm) {}

QString UserGroups::condition() {
    return QStringLiteral("YGRUBU = 1");
}

void UserGroups::initNew(TDDSet& groups) {
    groups.setValue("YGRUBU", 1);
    groups.setValue("YETKISI", 1);
}

void UserGroups::insertRights(const QString& code, const QString& form, const QVector<int>& flags) {
    // Parameters go as code, form, then each flag in the order of RightsRow::flagColumns(), which
    // also names the columns below.
    QVariantList values{code, form};
    for (int flag : flags)
        values.append(flag);
    mustRun(m_dm.DB(),
            "INSERT INTO USERD (KODU, FORM, " + RightsRow::flagColumns().join(", ") +
                ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
}

int UserGroups::addAllModules(const QString& groupCode, int level) {
    const auto captions = ModuleCaptions::read(m_dm.folder());
    if (!captions)
        throw MiravaError(QStringLiteral("Modül Tanımlama Dosyası Users.Cfg Bulunamıyor, Çalışma "
                                         "Parametrelerinden Form Adı Kaydet Modunu Aktif hale getiriniz."));
    QueryResult rows;
    mustRun(m_dm.DB(), "SELECT FORM FROM USERD WHERE UPPER(KODU) = UPPER(?)", {groupCode}, &rows);
    QStringList forms;
    for (int r = 0; r < rows.rowCount(); ++r)
        forms.append(rows.value(r, 0).toString());

    // With the setting off a new screen comes closed: the group's rights are then granted by hand.
    const bool byLevel = m_dm.params().ReadParam("Yetkilendirme", "Hakların Sil haric hepsi TRUE gelsin",
                                                 "1") == QLatin1String("1");
    // Example: level 2 with the setting on gives {1,1,0,0,1,1,1,1,1}, the first four rights
    // opening up to the level and the last five always granted; with the setting off all nine are
    // 0.
    const QVector<int> screen = byLevel
                                    ? QVector<int>{level > 0, level > 1, level > 2, level > 3, 1, 1, 1, 1, 1}
                                    : QVector<int>(9, 0);
    // Menu rows get every right whatever the setting.
    const QVector<int> menu(9, 1);
    TransactionScope scope(m_dm.DB());
    if (!scope.isActive())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    int added = 0;
    for (const QString& caption : *captions) {
        for (const auto& [form, flags] : {std::pair{caption, screen}, {caption + kGroupMenuSuffix, menu}}) {
            if (!lacks(forms, form))
                continue;
            insertRights(groupCode, form, flags);
            // Recording the new form means a caption listed twice in the file gets its rows only
            // once.
            forms.append(form);
            ++added;
        }
    }
    if (!scope.commit())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    Rights(m_dm).ClearRightsCache();
    return added;
}

bool UserGroups::copyFromOtherGroup(const QString& targetCode) {
    QString typed;
    if (!m_dm.messages().promptText(QStringLiteral("Başka Grubun Detaylarını Al"),
                                    QStringLiteral("Kopyalanacak Grup Kodu"), false, typed) ||
        typed.trimmed().isEmpty())
        return false;
    const QString source = UserAccounts(m_dm).groupCode(typed);
    // groupCode turns the typed text into the stored code; an empty result means no such group.
    if (source.isEmpty())
        throw MiravaError(typed.trimmed() + " Kodlu Grup Sistemde Kayıtlı değil!");
    if (!m_dm.messages().confirm(source + " Kodlu Grubun Detayları Alınacak?"))
        return false;
    // Screens the group already has keep their own row: a second row would never be read.
    const QString flags = RightsRow::flagColumns().join(", ");
    // Source rows are matched by exact code, the stored one; the target's existing forms by code
    // and form ignoring case. The target code is cast so the parameter has a type in the select
    // list.
    mustRun(m_dm.DB(),
            "INSERT INTO USERD (KODU, FORM, " + flags + ") SELECT CAST(? AS VARCHAR(15)), S.FORM, " + "S." +
                RightsRow::flagColumns().join(", S.") +
                " FROM USERD S WHERE S.KODU = ? AND NOT EXISTS (SELECT 1 FROM USERD T "
                "WHERE UPPER(T.KODU) = UPPER(?) AND UPPER(T.FORM) = UPPER(S.FORM))",
            {targetCode, source, targetCode});
    Rights(m_dm).ClearRightsCache();
    m_dm.messages().showMsg(source + " Kodlu Grubun Detayları Kopyalandı!");
    // True once confirmed, even when the source had no row the target lacked.
    return true;
}

} // namespace mirava
