#pragma once

#include <QString>

namespace mirava {

// What a screen opened to choose a row hands back: how it ended and, when a row was chosen, its key.
struct SelectResult {
    static constexpr int kSelected = 99;

    int code = 0;
    QString key;

    bool chosen() const { return code == kSelected; }
};

} // namespace mirava
