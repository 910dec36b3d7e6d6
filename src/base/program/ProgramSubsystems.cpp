#include "program/ProgramSubsystems.h"

#include "datamodule/SpaDbObjects.h"
#include "members/MemberContractView.h"

namespace mirava {

void ProgramSubsystems::registerAll() {
    SpaDbObjects::registerSubsystem(&MemberContractView::install);
}

} // namespace mirava
