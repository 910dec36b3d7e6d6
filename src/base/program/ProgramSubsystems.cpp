#include "program/ProgramSubsystems.h"

#include "account/AccountDbObjects.h"
#include "currency/CurrencyDbObjects.h"
#include "currency/CurrencyStartup.h"
#include "datamodule/SpaDbObjects.h"
#include "datamodule/StartupPreparation.h"
#include "members/ContractDbObjects.h"
#include "members/MemberContractView.h"
#include "members/MemberDbObjects.h"
#include "reports/ReportDbObjects.h"

namespace mirava {

void ProgramSubsystems::registerAll() {
    CurrencyDbObjects::registerFunctions();
    SpaDbObjects::registerSubsystem(&CurrencyDbObjects::install);
    SpaDbObjects::registerSubsystem(&MemberContractView::install);
    SpaDbObjects::registerSubsystem(&ContractDbObjects::install);
    SpaDbObjects::registerSubsystem(&MemberDbObjects::install);
    SpaDbObjects::registerSubsystem(&ReportDbObjects::install);
    SpaDbObjects::registerSubsystem(&AccountDbObjects::install);
    StartupPreparation::registerStep(&CurrencyStartup::run);
}

} // namespace mirava
