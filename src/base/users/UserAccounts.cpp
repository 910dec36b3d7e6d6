/*
 * Reads and writes rows of the USER table through the data module's connection, keeping user rows
 * apart from group rows by YGRUBU. User lookups require YGRUBU to be NULL or 0, while group
 * lookups require 1. Every row read is turned into a UserAccount by accountOf. checkPassword
 * verifies a PasswordHash hash, or accepts a matching plain text and rewrites it through
 * setPassword. setPassword stores either a hash with SIFRESIFRELI 1 or NULL with 0. ensureTable
 * and seedFirstUsers prepare the table, and addUser checks the code, its uniqueness and the group
 * before inserting.
 */
#include "users/UserAccounts.h"

#include "data/SchemaRepair.h"
#include "data/catalogue/TFDMSTDTABLO.h"
#include "datamodule/TFSDM.h"
#include "foundation/PasswordHash.h"

namespace mirava {

namespace {
// Group rows have YGRUBU 1, so this condition keeps groups out of user lookups and lists.
const QString kNotGroup = QStringLiteral("(YGRUBU IS NULL OR YGRUBU = 0)");
const QString kColumns = QStringLiteral(
    "USERID, KODU, ADI, GOREVI, GRUBU, DIL, SKODU, MASRAFMERKEZLERI, SIFRESI, SIFRESIFRELI, YETKISI, SUBEID");
// Limits used by addUser: a longer code is refused, while a longer name is cut to 30 characters.
constexpr int kCodeWidth = 15;
constexpr int kUserNameWidth = 30;

// Expects a result that selected kColumns; a NULL SIFRESIFRELI, YETKISI or SUBEID reads as 0.
UserAccount accountOf(const QueryResult& rows, int r) {
    UserAccount a;
    a.id = rows.value(r, "USERID").toInt();
    a.code = rows.value(r, "KODU").toString();
    a.name = rows.value(r, "ADI").toString();
    a.title = rows.value(r, "GOREVI").toString();
    a.group = rows.value(r, "GRUBU").toString();
    a.language = rows.value(r, "DIL").toString();
    a.branchCodes = rows.value(r, "SKODU").toString();
    a.costCentres = rows.value(r, "MASRAFMERKEZLERI").toString();
    a.storedPassword = rows.value(r, "SIFRESI").toString();
    a.passwordHashed = rows.value(r, "SIFRESIFRELI").toInt() != 0;
    a.level = rows.value(r, "YETKISI").toInt();
    a.branchId = rows.value(r, "SUBEID").toInt();
    return a;
}
} // namespace

UserAccounts::UserAccounts(TFSDM& dm) : m_dm(dm) {}

QString UserAccounts::table() const {
    return m_dm.DB().dialect().quoteIdentifier(QStringLiteral("USER"));
}

bool UserAccounts::ensureTable() {
    const auto& tables = TFDMSTDTABLO::tables();
    const auto def = std::find_if(tables.begin(), tables.end(),
                                  [](const TableDef& t) { return t.name == QLatin1String("USER"); });
    // Columns are added and widened only when createTableIfMissing returns true; any error left in
    // lastError is reported as a schema error and returns false.
    SchemaRepair repair(m_dm.DB());
    if (repair.createTableIfMissing(*def)) {
        repair.addMissingColumns(def->name, def->fields);
        repair.widenColumns(def->name, def->fields);
    }
    if (!repair.lastError().isEmpty()) {
        m_dm.ReportSchemaError(repair.lastError());
        return false;
    }
    // Rows with a NULL COKLUCALISMA get 1, and the result of this update is the method's result.
    return m_dm.DB().run("UPDATE " + table() + " SET COKLUCALISMA = 1 WHERE COKLUCALISMA IS NULL");
}

bool UserAccounts::seedFirstUsers(bool turkish) {
    QueryResult rows;
    // Seeding happens only when the table has no row at all, groups included; a failed query or
    // any existing row returns false without writing.
    if (!m_dm.DB().run("SELECT 1 FROM " + table() + m_dm.DB().dialect().limitClause(1), {}, &rows) ||
        !rows.isEmpty())
        return false;
    // The group goes in first because the supervisor's GRUBU names it; if the group insert fails,
    // the supervisor is not inserted.
    const bool groupAdded = m_dm.DB().run(
        "INSERT INTO " + table() +
        " (KODU, ADI, YETKISI, YGRUBU, COKLUCALISMA, ONBURO, STOK, SANTRAL, POS, MUHASEBE, PERSONEL, "
        "RAPORLAR, SATINALMA) VALUES ('GENEL', 'GENEL', 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)");
    // SIFRESI is not given and SIFRESIFRELI is 0; DIL becomes "TR" or "EN" according to `turkish`.
    return groupAdded &&
           m_dm.DB().run("INSERT INTO " + table() +
                             " (KODU, ADI, DIL, GRUBU, YETKISI, YGRUBU, COKLUCALISMA, SIFRESIFRELI) "
                             "VALUES ('S', 'Supervisor', ?, 'GENEL', 7, 0, 1, 0)",
                         {turkish ? QStringLiteral("TR") : QStringLiteral("EN")});
}

std::optional<UserAccount> UserAccounts::findUser(const QString& code) {
    QueryResult rows;
    // The code is trimmed and compared without regard to case; when several user rows match, the
    // lowest USERID wins, and a failed query reads as no user.
    if (!m_dm.DB().run("SELECT " + kColumns + " FROM " + table() + " WHERE UPPER(KODU) = UPPER(?) AND " +
                           kNotGroup + " ORDER BY USERID",
                       {code.trimmed()}, &rows) ||
        rows.isEmpty())
        return std::nullopt;
    return accountOf(rows, 0);
}

QString UserAccounts::groupCode(const QString& code) {
    QueryResult rows;
    // Returns KODU as stored, so a typed "genel" becomes "GENEL" when that is the group's stored
    // spelling.
    if (!m_dm.DB().run("SELECT KODU FROM " + table() + " WHERE UPPER(KODU) = UPPER(?) AND YGRUBU = 1",
                       {code.trimmed()}, &rows) ||
        rows.isEmpty())
        return {};
    return rows.value(0, 0).toString();
}

bool UserAccounts::codeExists(const QString& code) {
    QueryResult rows;
    // Users and groups are checked alike, so a new user cannot take a group's code.
    return m_dm.DB().run("SELECT 1 FROM " + table() + " WHERE UPPER(KODU) = UPPER(?)", {code.trimmed()},
                         &rows) &&
           !rows.isEmpty();
}

QVector<UserAccount> UserAccounts::users() {
    QVector<UserAccount> list;
    QueryResult rows;
    // A failed query returns an empty list, the same result as a table without users.
    if (!m_dm.DB().run("SELECT " + kColumns + " FROM " + table() + " WHERE " + kNotGroup + " ORDER BY KODU",
                       {}, &rows))
        return list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list.append(accountOf(rows, r));
    return list;
}

bool UserAccounts::checkPassword(const UserAccount& account, const QString& typed) {
    // For example, a stored hash is verified against the typed text, while a plain stored "abc"
    // with the flag clear accepts "abc" and replaces it with its hash.
    if (PasswordHash::isHash(account.storedPassword))
        return PasswordHash::verify(account.storedPassword, typed);
    // A value flagged as hashed that is not one of our hashes cannot be verified: it never matches.
    if (account.passwordHashed || account.storedPassword != typed)
        return false;
    // An empty match stores nothing, so an account without a password stays without one; a failed
    // re-store does not undo the successful check.
    if (!typed.isEmpty())
        setPassword(account.id, typed);
    return true;
}

bool UserAccounts::setPassword(int userId, const QString& password) {
    // No password stays empty: the login then asks for a new one, which is what an empty one means.
    const QString stored = password.isEmpty() ? QString() : PasswordHash::hash(password);
    // An empty hash for a non-empty password means hashing failed, and refusing here keeps the
    // password from turning empty.
    if (!password.isEmpty() && stored.isEmpty())
        return false;
    // Exactly one row must change, so an unknown userId returns false.
    int affected = 0;
    return m_dm.DB().run("UPDATE " + table() + " SET SIFRESI = ?, SIFRESIFRELI = ? WHERE USERID = ?",
                         {stored.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(stored),
                          stored.isEmpty() ? 0 : 1, userId},
                         nullptr, &affected) &&
           affected == 1;
}

bool UserAccounts::addUser(const QString& code, const QString& name, const QString& group, QString* error) {
    const QString trimmed = code.trimmed();
    // Each refusal puts its message in `error` when one is given and returns false.
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (trimmed.isEmpty())
        return fail(QStringLiteral("Kullanıcı Kodunu Giriniz"));
    // The limit applies after trimming, so a 16-character code is refused.
    if (trimmed.size() > kCodeWidth)
        return fail(QStringLiteral("Kullanıcı kodu en çok %1 karakter olabilir.").arg(kCodeWidth));
    if (codeExists(trimmed))
        return fail(trimmed + QStringLiteral(" Kodlu Kullanıcı veya Grup Sistemde Kayıtlı!"));
    // The new row's GRUBU records the group's stored spelling.
    const QString groupKey = groupCode(group);
    if (groupKey.isEmpty())
        return fail(group + QStringLiteral(" Kodlu Grup Sistemde Kayıtlı değil!"));
    QSqlError failure;
    // New users get level 7, no password and SIFRESIFRELI 0; a failed insert returns the
    // database's own message.
    if (!m_dm.DB().run("INSERT INTO " + table() +
                           " (KODU, ADI, GRUBU, YETKISI, YGRUBU, COKLUCALISMA, SIFRESIFRELI) "
                           "VALUES (?, ?, ?, 7, 0, 1, 0)",
                       {trimmed, name.trimmed().left(kUserNameWidth), groupKey}, nullptr, nullptr, &failure))
        return fail(TMiravaDB::errorText(failure));
    return true;
}

} // namespace mirava
