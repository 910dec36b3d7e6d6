#pragma once

#include "reports/ReportObject.h"

#include <QVariant>

namespace mirava {

// Turns an expression's value into the text a report shows, by the object's display format and the
// program's Turkish regional forms.
class ReportValueFormat {
public:
    static QString format(const QVariant& value, const ReportFormat& format);
};

} // namespace mirava
