#include "program/ProgramSubsystems.h"

#include "datamodule/SpaDbObjects.h"
#include "members/MemberContractView.h"
#include "members/MemberDbObjects.h"

namespace mirava {

void ProgramSubsystems::registerAll() {
    SpaDbObjects::registerSubsystem(&MemberContractView::install);
    SpaDbObjects::registerSubsystem(&MemberDbObjects::install);
}

} // namespace mirava
