#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// Looks a text up in the language dictionary; until a dictionary is loaded every text is its own
// translation, and a blank answer always falls back to the text itself.
QString TranslateText(const QString& text, int kind = 0);

} // namespace mirava

namespace mirava {

// Translates the format first, then fills in %1, %2, … so the translator sees one stable sentence.
QString TranslateFormat(const QString& format, const QStringList& arguments);

} // namespace mirava
