#pragma once

#include <QString>

namespace mirava {

class TMiravaDB;

// Whether a branch (SUBELER row) is referred to by records of the database. Every table with a
// SUBEID column counts, so documents and account lines of any module are covered as they arrive;
// the branch table itself, a user's default branch and the access log do not.
class BranchUsage {
public:
    explicit BranchUsage(TMiravaDB& db);

    // The first table holding a row of the branch; empty when the branch is used nowhere.
    QString usedIn(int branchId);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
