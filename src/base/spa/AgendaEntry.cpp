/*
 * Finds an entry's staff columns from RESOURCESID, else from text built from its two staff ids.
 */
#include "spa/AgendaEntry.h"

#include "spa/ResourcesId.h"

namespace mirava {

QVector<int> AgendaEntry::staffColumns() const {
    const QVector<int> listed = ResourcesId::staff(resourcesId);
    return listed.isEmpty() ? ResourcesId::staff(ResourcesId::text(staffId, secondStaffId)) : listed;
}

} // namespace mirava
