#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Grup Tanımları": the user groups with their authority level and, as record lines, the rights rows
// kept under the group's code.
class TFUserGrup : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUserGrup(TFSDM& dm);

    TDDSet& rights() { return *m_rights; }

    // The card's commands.
    void addAllModules();
    void setSelectedRights(bool granted);
    void copyFromOtherGroup();

private:
    // The group must be stored before rows can be kept under its code.
    bool groupStored();

    TDDSet* m_rights;
};

} // namespace mirava
