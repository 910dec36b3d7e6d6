#pragma once

#include <QString>

namespace mirava {

class TDDSet;
class TFSDM;

// The user rows of USER (groups excluded) as the user definition screens keep them.
class UserDefinitions {
public:
    explicit UserDefinitions(TFSDM& dm);

    // The condition that keeps a USER list to the users.
    static QString condition();
    // Every declared column but the password: its stored hash is never read into a screen.
    static QString listedColumns();
    static void initNew(TDDSet& users);

    // Stores a new password of the dataset's current user as a hash.
    bool setPassword(TDDSet& users, const QString& password);
    // Asks, then deletes the current user with its rights rows in one transaction; "İşlem iptal Edildi"
    // when the user declines. True when the user was deleted.
    bool removeWithRights(TDDSet& users);

private:
    TFSDM& m_dm;
};

} // namespace mirava
