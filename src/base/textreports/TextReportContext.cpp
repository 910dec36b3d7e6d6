/*
 * Tells layouts apart by an extension found anywhere in the name, in any case: ".RPF" for records,
 * ".RPR" or ".LST" for lists or queries.
 */
#include "textreports/TextReportContext.h"

namespace mirava {

bool TextReportContext::isRecordLayout() const {
    return layoutName.toUpper().contains(QLatin1String(".RPF"));
}

bool TextReportContext::isListOrQueryLayout() const {
    const QString upper = layoutName.toUpper();
    return upper.contains(QLatin1String(".RPR")) || upper.contains(QLatin1String(".LST"));
}

} // namespace mirava
