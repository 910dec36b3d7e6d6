#pragma once

#include <QString>

namespace mirava {

// The name of an export's sheet and file, made from a title: the characters spreadsheets refuse in
// sheet names (and that would make a path of a file name) are dropped and the rest is cut to 30;
// nothing left gives "Liste".
class SheetName {
public:
    static QString fromTitle(const QString& title);
};

} // namespace mirava
