/*
 * Serves the user definition screens: a condition and a column list that keep a USER list to
 * non-group rows without the password column, the values a new user starts with, and two writes
 * that go through other classes. Setting a password hands the dataset's USERID to UserAccounts.
 * Deleting removes the user's USERD rights rows and the user row in one transaction, then clears
 * the rights cache so later rights checks see the change.
 */
#include "users/UserDefinitions.h"

#include "data/TDDSet.h"
#include "data/TransactionScope.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "users/MustRun.h"
#include "users/Rights.h"
#include "users/UserAccounts.h"

#include <algorithm>

namespace mirava {

UserDefinitions::UserDefinitions(TFSDM& dm) : m_dm(dm) {}

QString UserDefinitions::condition() {
    // A null YGRUBU counts as a user too, so rows never given the flag still list here.
    return QStringLiteral("(YGRUBU IS NULL OR YGRUBU = 0)");
}

QString UserDefinitions::listedColumns() {
    const auto& tables = TFDMSTDTABLO::tables();
    const auto user = std::find_if(tables.begin(), tables.end(),
                                   [](const TableDef& t) { return t.name == QLatin1String("USER"); });
    QStringList columns;
    for (const FieldDef& field : user->fields) {
        if (field.name != QLatin1String("SIFRESI"))
            columns.append(field.name);
    }
    return columns.join(", ");
}

void UserDefinitions::initNew(TDDSet& users) {
    // YGRUBU 0 keeps the new row inside condition(); a 1 would put it among the rows
    // UserGroups::condition() selects.
    users.setValue("YGRUBU", 0);
    users.setValue("YETKISI", 7);
    users.setValue("COKLUCALISMA", 1);
}

bool UserDefinitions::setPassword(TDDSet& users, const QString& password) {
    return UserAccounts(m_dm).setPassword(users.value("USERID").toInt(), password);
}

bool UserDefinitions::removeWithRights(TDDSet& users) {
    // A closed or empty dataset has no current user, so the method returns false without asking.
    if (!users.isOpen() || users.isEmpty())
        return false;
    // The rights rows go only with a user that may be deleted.
    users.requirePermitted(TDDSet::ukDelete);
    if (!m_dm.messages().confirm(
            QStringLiteral("Kullanıcı Yetkileriyle Birlikte Silinecektir; Emin misiniz ?"))) {
        m_dm.messages().showMsg(QStringLiteral("İşlem iptal Edildi"));
        return false;
    }
    TransactionScope scope(m_dm.DB());
    if (!scope.isActive())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    // Rights rows are matched by code ignoring case, so rows stored in another case go too; they
    // are removed before the user row, inside the same scope.
    mustRun(m_dm.DB(), QStringLiteral("DELETE FROM USERD WHERE UPPER(KODU) = UPPER(?)"),
            {users.value("KODU")});
    if (!users.deleteRecord())
        throw MiravaError(users.lastError());
    if (!scope.commit())
        throw MiravaError(TMiravaDB::errorText(scope.error()));
    Rights(m_dm).ClearRightsCache();
    return true;
}

} // namespace mirava
