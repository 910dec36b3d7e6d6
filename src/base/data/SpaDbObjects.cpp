/*
 * Adds three columns once, two to AJANDA and one to KRHIZMET. It then lets CoreDbObjects and
 * MemberContractView install their objects through the same installer.
 */
#include "data/SpaDbObjects.h"

#include "data/CoreDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "members/MemberContractView.h"

namespace mirava {

void SpaDbObjects::install(DbObjectInstaller& installer) {
    installer.addColumnOnce("AJANDA", "RESOURCESID", ColumnKind::Memo);
    installer.addColumnOnce("AJANDA", "PAKETGRUP", ColumnKind::Guid);
    installer.addColumnOnce("KRHIZMET", "TIPI", ColumnKind::SmallInt);
    CoreDbObjects::install(installer);
    MemberContractView::install(installer);
}

} // namespace mirava
