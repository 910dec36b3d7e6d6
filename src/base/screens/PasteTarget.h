#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace mirava {

class TDDSet;

// Where pasted spreadsheet lines go: a screen's dataset, the names its columns carry on the screen
// and the screen's own add and save steps, so the screen's rules apply to every pasted line.
struct PasteTarget {
    TDDSet* dataset = nullptr;
    QHash<QString, QString> labels;   // field (upper case) → display label of its editor
    QHash<QString, QString> captions; // field (upper case) → grid column caption
    QStringList visibleFields;        // the grid's visible columns from left to right
    std::function<bool()> add;
    std::function<bool()> save; // shows its own failure
    std::function<void()> cancel;
};

} // namespace mirava
