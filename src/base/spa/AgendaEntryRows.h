#pragma once

#include "reports/ReportDataset.h"
#include "spa/AgendaEntry.h"

#include <QVector>

namespace mirava {

// Agenda entries as a report reads them: one row per entry with the names, the state's name and the
// amounts, under the column names of the agenda where it has them (ADSOYAD2 is the telephone).
class AgendaEntryRows : public ReportDataset {
public:
    explicit AgendaEntryRows(QVector<AgendaEntry> entries) : m_entries(std::move(entries)) {}

    QStringList fieldNames() const override;
    int rowCount() const override { return int(m_entries.size()); }
    QVariant value(int row, int column) const override;

private:
    QVector<AgendaEntry> m_entries;
};

} // namespace mirava
