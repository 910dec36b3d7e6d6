/*
 * Hands the data module everything this program adds to it: the currency and spa resource
 * functions, one install function per subsystem for SpaDbObjects, and the currency step of the
 * startup preparation.
 */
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
#include "spa/AgendaDbObjects.h"
#include "spa/SpaResourceObjects.h"

namespace mirava {

void ProgramSubsystems::registerAll() {
    CurrencyDbObjects::registerFunctions();
    SpaResourceObjects::registerFunctions();
    // Each subsystem is registered by its static install function, which takes a DbObjectInstaller
    // (ReportDbObjects::install creates its view through one); the calls below set the order in
    // which they are registered.
    SpaDbObjects::registerSubsystem(&CurrencyDbObjects::install);
    SpaDbObjects::registerSubsystem(&MemberContractView::install);
    SpaDbObjects::registerSubsystem(&ContractDbObjects::install);
    SpaDbObjects::registerSubsystem(&MemberDbObjects::install);
    SpaDbObjects::registerSubsystem(&ReportDbObjects::install);
    SpaDbObjects::registerSubsystem(&AccountDbObjects::install);
    SpaDbObjects::registerSubsystem(&SpaResourceObjects::install);
    SpaDbObjects::registerSubsystem(&AgendaDbObjects::install);
    StartupPreparation::registerStep(&CurrencyStartup::run);
}

} // namespace mirava
