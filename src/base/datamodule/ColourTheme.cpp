/*
 * Picks the main window's colour theme. A user may have one fixed in the parameter table;
 * otherwise the name comes from the day of the month. Fixing a theme asks the user first.
 */
#include "datamodule/ColourTheme.h"

#include "datamodule/TFSDM.h"

namespace mirava {

namespace {
const QString kThemeSection = QStringLiteral("Gorunum");
} // namespace

const QStringList& ColourTheme::names() {
    static const QStringList list{QStringLiteral("Lilian"), QStringLiteral("Office2010Blue"),
                                  QStringLiteral("MoneyTwins"), QStringLiteral("Xmas2008Blue"),
                                  QStringLiteral("Caramel")};
    return list;
}

QString ColourTheme::forDate(const QDate& date) {
    // Day 7 gives 7 % 5 = 2, the second name; days 5, 10 and so on give 0, the last.
    const int rest = date.day() % 5;
    return rest == 0 ? names().last() : names().at(rest - 1);
}

QString ColourTheme::paramKey(const QString& user) {
    return user + " Tema";
}

QString ColourTheme::userTheme(TFSDM& dm, const QDate& today) {
    const QString fixed = dm.params().ReadParam(kThemeSection, paramKey(dm.ctx().User), {}).trimmed();
    // A stored name that is not in the list, or no stored name, falls back to the day's theme.
    return names().contains(fixed) ? fixed : forDate(today);
}

QString ColourTheme::fixQuestion(const QString& user, const QString& theme) {
    return user + " Kullanıcısı için " + theme + " Teması Varsayılan Olarak Belirlenecek ;Onaylayınız  ?";
}

bool ColourTheme::fix(TFSDM& dm, const QString& theme) {
    if (!dm.messages().confirm(fixQuestion(dm.ctx().User, theme)))
        return false;
    return dm.params().WriteParam(kThemeSection, paramKey(dm.ctx().User), theme);
}

} // namespace mirava
