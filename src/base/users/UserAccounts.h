#pragma once

#include <QString>
#include <QVector>
#include <optional>

namespace mirava {

class TFSDM;

// One row of USER as the login and the account rules read it.
struct UserAccount {
    int id = 0;
    QString code;
    QString name;
    QString title;
    QString group;
    QString language;
    QString branchCodes;
    QString costCentres;
    QString storedPassword;
    bool passwordHashed = false;
    int level = 0;
    int branchId = 0;
};

// The user accounts of USER (rows that are not groups): creating them, their passwords and the first
// accounts of an empty table. Passwords are kept only as argon2id hashes; a password stored in plain
// text by an older installation is accepted once and replaced by its hash.
class UserAccounts {
public:
    explicit UserAccounts(TFSDM& dm);

    // Brings USER up to its declaration (missing columns added, narrow ones widened) and gives the
    // rows without a multiple-login flag the default of one.
    bool ensureTable();
    // On an empty table creates the group "GENEL" and its supervisor "S" (without a password) and
    // returns true; `turkish` chooses the supervisor's language.
    bool seedFirstUsers(bool turkish);

    // The user (never a group) of this code; codes compare without regard to case.
    std::optional<UserAccount> findUser(const QString& code);
    // The stored code of the group written as `code`; empty when there is no such group.
    QString groupCode(const QString& code);
    bool codeExists(const QString& code);
    QVector<UserAccount> users();

    // True when `typed` is the account's password; a plain stored password that matches is re-stored
    // hashed. An account without a password accepts only the empty text.
    bool checkPassword(const UserAccount& account, const QString& typed);
    bool setPassword(int userId, const QString& password);
    // A new user of an existing group with the full authority level; `error` receives the reason.
    bool addUser(const QString& code, const QString& name, const QString& group, QString* error);

    // The USER table's name as the engine needs it written.
    QString table() const;

private:
    TFSDM& m_dm;
};

} // namespace mirava
