/*
 * Maps each band kind to the name it has in template files and back, through one table that holds
 * a name for each of the eleven kinds.
 */
#include "reports/ReportBand.h"

#include <array>
#include <utility>

namespace mirava {

namespace {

constexpr std::array<std::pair<ReportBand::Kind, const char*>, 11> kKindNames{{
    {ReportBand::Kind::ReportTitle, "ReportTitle"},
    {ReportBand::Kind::PageHeader, "PageHeader"},
    {ReportBand::Kind::ColumnHeader, "ColumnHeader"},
    {ReportBand::Kind::MasterData, "MasterData"},
    {ReportBand::Kind::DetailData, "DetailData"},
    {ReportBand::Kind::GroupHeader, "GroupHeader"},
    {ReportBand::Kind::GroupFooter, "GroupFooter"},
    {ReportBand::Kind::ColumnFooter, "ColumnFooter"},
    {ReportBand::Kind::PageFooter, "PageFooter"},
    {ReportBand::Kind::ReportSummary, "ReportSummary"},
    {ReportBand::Kind::Child, "Child"},
}};

} // namespace

// Empty for a kind missing from the table; ReportDesignEdit builds new band names from this, as in
// "MasterData1".
QString bandKindName(ReportBand::Kind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind)
            return QString::fromLatin1(name);
    return {};
}

// Case-insensitive, so "masterdata" reads as MasterData; *kind is written only on a match and
// keeps its value when false is returned.
bool bandKindFromName(const QString& name, ReportBand::Kind* kind) {
    for (const auto& [k, text] : kKindNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            *kind = k;
            return true;
        }
    }
    return false;
}

} // namespace mirava
