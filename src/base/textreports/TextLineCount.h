#pragma once

#include <QString>

namespace mirava {

// How long a text report is, as the text screen tells it: its lines and about how many raw printer
// pages they fill (two lines of every page go to the repeated column titles).
class TextLineCount {
public:
    static QString message(int lineCount, int rawLinesPerPage);
};

} // namespace mirava
