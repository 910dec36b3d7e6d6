/*
 * Prints one booking slip or one day's list through ReportRunner, loading entries with
 * AgendaEntries at the rate number read from SpaSettings on each call and handing them over as
 * AgendaEntryRows.
 */
#include "spa/AgendaPrinting.h"

#include "data/QueryResult.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "foundation/RegionalFormats.h"
#include "reports/OpenQuery.h"
#include "reports/ReportRunner.h"
#include "spa/AgendaEntries.h"
#include "spa/AgendaEntryRows.h"
#include "spa/SpaSettings.h"

#include <algorithm>

namespace mirava {

void AgendaPrinting::printBooking(int entryId) {
    if (entryId <= 0)
        throw MiravaError(noEntryText());
    // Reloaded from the database rather than taken from the screen, so an entry deleted meanwhile
    // raises missingText.
    const std::optional<AgendaEntry> entry =
        AgendaEntries(m_dm.DB(), SpaSettings::read(m_dm).rateNumber()).reload(entryId);
    if (!entry)
        throw MiravaError(missingText());
    QueryResult member;
    // When the member's card cannot be opened, the method returns without printing.
    if (!OpenQuery(member, QStringLiteral("SELECT * FROM UYEKART WHERE UYEID = ?"), {entry->memberId}))
        return;
    ReportRunner runner(m_dm);
    runner.recordId = entry->id;
    runner.variables.insert(QStringLiteral("AKTIFREZID"), QString::number(entry->id));
    runner.variables.insert(QStringLiteral("AKTIFUYEID"), QString::number(entry->memberId));
    // The entry row is the first dataset and the member's card the second.
    runner.RunReport(bookingTemplate(), std::make_shared<AgendaEntryRows>(QVector<AgendaEntry>{*entry}),
                     ReportDataset::of(member));
}

void AgendaPrinting::printDay(const QDate& day, bool withoutOptional) {
    QVector<AgendaEntry> entries =
        AgendaEntries(m_dm.DB(), SpaSettings::read(m_dm).rateNumber()).load(day, day, withoutOptional);
    // Closed entries are dropped after loading, so they never reach the list.
    entries.removeIf([](const AgendaEntry& e) { return e.closed(); });
    // stable_sort keeps the load order of entries that start at the same time.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const AgendaEntry& a, const AgendaEntry& b) { return a.start < b.start; });
    ReportRunner runner(m_dm);
    runner.variables.insert(QStringLiteral("RAPORGUNU"), RegionalFormats::formatDate(day));
    runner.RunListReport(dailyTemplate(), std::make_shared<AgendaEntryRows>(std::move(entries)));
}

} // namespace mirava
