/*
 * Installs the versioned database objects: three fixed columns and the core objects first, then
 * each registered subsystem installer in registration order. Registration ignores an installer
 * already present and holds a mutex.
 */
#include "datamodule/SpaDbObjects.h"

#include "data/CoreDbObjects.h"
#include "data/DbObjectInstaller.h"
#include "data/SqlDialect.h"
#include "data/TableDef.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace mirava {

namespace {
std::mutex g_lock;

std::vector<SpaDbObjects::Installer>& subsystems() {
    static std::vector<SpaDbObjects::Installer> installers;
    return installers;
}
} // namespace

void SpaDbObjects::registerSubsystem(Installer installer) {
    const std::lock_guard<std::mutex> guard(g_lock);
    std::vector<Installer>& all = subsystems();
    if (std::find(all.begin(), all.end(), installer) == all.end())
        all.push_back(installer);
}

void SpaDbObjects::install(DbObjectInstaller& installer) {
    installer.addColumnOnce("AJANDA", Memo("RESOURCESID"));
    installer.addColumnOnce("AJANDA", Guid("PAKETGRUP"));
    installer.addColumnOnce("KRHIZMET", NotNullDefault(Small("TIPI"), "0"));
    CoreDbObjects::install(installer);
    std::vector<Installer> registered;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        // Copied under the lock and run outside it, so an installer that registers another cannot
        // deadlock; a late registration waits for the next install.
        registered = subsystems();
    }
    for (Installer subsystem : registered)
        subsystem(installer);
}

} // namespace mirava
