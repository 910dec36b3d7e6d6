#pragma once

#include "reports/ReportObject.h"

#include <QFont>
#include <QHash>

namespace mirava {

// Measures texts the way the painter will draw them, on a fixed fine-grained reference device, so
// a band's height does not depend on the screen the report happens to be prepared on.
class ReportTextMeasure {
public:
    static QFont fontOf(const ReportFont& font);
    static int flagsOf(const ReportObject& object);
    // The height in millimetres the object needs to show all of the text in its width.
    double height(const ReportObject& object, const QString& text);

private:
    QHash<const ReportObject*, QFont> m_fonts;
};

} // namespace mirava
