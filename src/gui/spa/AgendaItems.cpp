/*
 * Keeps the agenda's entries in one vector and turns each into a planner item for the chosen
 * resource kind, with a member colour taken from the position of the entry's member in
 * m_memberOrder.
 */
#include "spa/AgendaItems.h"

#include "spa/EntryLook.h"
#include "spa/planner/PlannerPainter.h"

namespace mirava {

void AgendaItems::setEntries(const QVector<AgendaEntry>& entries) {
    m_entries = entries;
}

// Overwrites the first entry with this id, or removes it when entry is null; an unknown id is
// appended when entry is given and ignored otherwise.
void AgendaItems::replace(int id, const AgendaEntry* entry) {
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id != id)
            continue;
        if (entry)
            m_entries[i] = *entry;
        else
            m_entries.removeAt(i);
        return;
    }
    if (entry)
        m_entries.append(*entry);
}

// The pointer points into m_entries and is only good until setEntries or replace changes the
// vector.
const AgendaEntry* AgendaItems::entry(int id) const {
    for (const AgendaEntry& entry : m_entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

QVector<PlannerItem> AgendaItems::items(AgendaResource::Kind kind) {
    QVector<PlannerItem> items;
    items.reserve(m_entries.size());
    for (const AgendaEntry& entry : std::as_const(m_entries)) {
        QColor member;
        // Closed entries and entries without a member (id 0) get an invalid colour, which also
        // leaves their badge empty.
        if (!entry.closed() && entry.memberId != 0)
            member = PlannerPainter::fromBgr(
                EntryLook::memberColor(EntryLook::memberPosition(m_memberOrder, entry.memberId)));
        items.append(item(entry, kind, member));
    }
    return items;
}

PlannerItem AgendaItems::item(const AgendaEntry& entry, AgendaResource::Kind kind, QColor memberColour) {
    PlannerItem item;
    item.id = entry.id;
    switch (kind) {
    case AgendaResource::Staff:
        item.resources = entry.staffColumns();
        break;
    case AgendaResource::Room:
        item.resources = {entry.roomId};
        break;
    case AgendaResource::Equipment:
        item.resources = {entry.equipmentId};
        break;
    }
    item.start = entry.start;
    item.finish = entry.finish;
    item.colour = PlannerPainter::fromBgr(EntryLook::color(entry));
    item.closed = entry.closed();
    item.text = EntryLook::entryText(entry);
    item.caption = entry.caption;
    item.billed = entry.billed;
    item.vip = entry.vip;
    item.memberColour = memberColour;
    if (memberColour.isValid())
        item.badge = QString::number(entry.processCount);
    return item;
}

} // namespace mirava
