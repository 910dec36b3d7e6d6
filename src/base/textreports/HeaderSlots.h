#pragma once

#include "textreports/TextSlot.h"

#include <QString>

namespace mirava {

class ReportDataset;
struct TextReportContext;

// Fills the slots of a line that is written once: the program's own names (user, dates, time,
// titles) and the fields of the header dataset's current record.
class HeaderSlots {
public:
    HeaderSlots(const TextReportContext& context, const ReportDataset* header);

    QString fill(const QString& line) const;

private:
    QString value(const TextSlot& slot) const;
    QString fieldValue(const TextSlot& slot) const;
    // The value of one of the program's own names; false when the name is none of them.
    bool builtIn(const QString& upperName, QString& value) const;

    const TextReportContext& m_context;
    const ReportDataset* m_header;
};

} // namespace mirava
