#pragma once

#include <QString>

namespace mirava {

class TDDSet;
class TFSDM;

// The user groups (USER rows with YGRUBU set) and the rights rows kept under their codes: a new
// group, the rights of every recorded screen at once, and the rights of another group.
class UserGroups {
public:
    explicit UserGroups(TFSDM& dm);

    // The condition that keeps a USER list to the groups.
    static QString condition();
    static void initNew(TDDSet& groups);

    // For every caption of "Users.Cfg" the group lacks, a rights row by the group's level (or, when
    // rights are not to come granted, none but the menu's) and a " Menu" row with every right.
    // Returns the number of rows added; refuses with the user's message when the file is missing.
    int addAllModules(const QString& groupCode, int level);
    // Asks for another group's code and copies its rows the target lacks. True when rows were copied.
    bool copyFromOtherGroup(const QString& targetCode);

private:
    void insertRights(const QString& code, const QString& form, const QVector<int>& flags);

    TFSDM& m_dm;
};

} // namespace mirava
