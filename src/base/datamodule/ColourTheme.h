#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace mirava {

class TFSDM;

// The colour themes of the main window. A user may fix one; otherwise the theme changes with the
// day, so a desk that never chose one still sees some variety.
class ColourTheme {
public:
    // In the order of the day rule: day 1 → "Lilian" … day 4 → "Xmas2008Blue", else "Caramel".
    static const QStringList& names();
    // The theme of a date: its day of the month modulo 5.
    static QString forDate(const QDate& date);
    // `Gorunum` / user code + " Tema".
    static QString paramKey(const QString& user);
    // The theme fixed for the logged-in user, or the day's when none (or an unknown one) is fixed.
    static QString userTheme(TFSDM& dm, const QDate& today);
    static QString fixQuestion(const QString& user, const QString& theme);
    // "Sabitle": asks, and on yes stores the theme as the user's. True when stored.
    static bool fix(TFSDM& dm, const QString& theme);
};

} // namespace mirava
