#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mirava {

// A column of the banded report built from a text layout: one slot of a band line.
struct LayoutReportColumn {
    QString caption;
    QString field; // the slot's name; "." and a number names a field by its position
    int width = 0; // characters
    bool rightAligned = false;
    int decimals = -1; // the display format's decimals; -1: the column has no display format
    bool totalled = false;
    bool groupField = false;
    bool lineNumber = false;

    bool hasDecimals() const { return decimals > 0; }
    bool operator==(const LayoutReportColumn&) const = default;
};

// What the banded report takes from a text layout: its title and the columns of its band lines.
class LayoutReportColumns {
public:
    // The last line before any statement that is no band line and reads like a list or report
    // title, trimmed; empty when there is none.
    static QString title(const QStringList& layout);
    // The slots of every band line before any statement, at most 51, captioned from the line two
    // above their band line.
    static QList<LayoutReportColumn> columns(const QStringList& layout);
};

} // namespace mirava
