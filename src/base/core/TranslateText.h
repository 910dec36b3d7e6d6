#pragma once

#include <QString>

namespace mirava {

// Looks a text up in the language dictionary; until a dictionary is loaded every text is its own
// translation, and a blank answer always falls back to the text itself.
QString TranslateText(const QString& text, int kind = 0);

} // namespace mirava
