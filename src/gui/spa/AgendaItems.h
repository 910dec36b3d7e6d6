#pragma once

#include "spa/AgendaEntry.h"
#include "spa/AgendaResource.h"
#include "spa/planner/PlannerItem.h"

#include <QVector>

namespace mirava {

// The agenda's entries as the planner draws them. The order in which members were first drawn is
// kept while the screen is open, so a member keeps his colour across reloads.
class AgendaItems {
public:
    void setEntries(const QVector<AgendaEntry>& entries);
    // One entry read again; removed when it left the planner.
    void replace(int id, const AgendaEntry* entry);
    QVector<PlannerItem> items(AgendaResource::Kind kind);
    const QVector<AgendaEntry>& entries() const { return m_entries; }
    const AgendaEntry* entry(int id) const;

    static PlannerItem item(const AgendaEntry& entry, AgendaResource::Kind kind, QColor memberColour);

private:
    QVector<AgendaEntry> m_entries;
    QVector<int> m_memberOrder;
};

} // namespace mirava
