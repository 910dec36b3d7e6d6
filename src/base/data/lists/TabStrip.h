#pragma once

#include "data/SqlDialect.h"

#include <QString>
#include <QStringList>

namespace mirava {

// The tab strip above a list: one tab per value of the screen's tab column, and the condition the
// chosen tab puts on the list.
class TabStrip {
public:
    static const QString kAllCaption; // "&0 HEPSI"

    // The captions, "&0 HEPSI" first: one "&n value" per row of the screen's tab query when it
    // returned rows, else the lines of its fixed tab list; empty when the screen has neither.
    static QStringList captions(const QStringList& tabSqlFirstColumn, const QString& tabsText);
    // The condition of a chosen tab; empty for the "all" tab. A caption carries its value after the
    // tab number and may add a description after ": "; a value marked with "::" is written as it
    // stands (a number or an expression).
    static QString condition(const QString& caption, const QString& tabColumn, const SqlDialect& dialect);
};

} // namespace mirava
