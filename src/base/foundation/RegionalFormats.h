#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>

namespace mirava {

// The program shows and reads numbers and dates the Turkish way on every machine, whatever the
// workstation's own locale says: screens, reports and SQL text rely on these fixed forms.
class RegionalFormats {
public:
    static constexpr QChar decimalSeparator() { return QChar(','); }
    static constexpr QChar thousandsSeparator() { return QChar('.'); }
    static constexpr QChar dateSeparator() { return QChar('.'); }
    static QString shortDateFormat() { return QStringLiteral("dd.MM.yyyy"); }
    static QString longDateFormat() { return QStringLiteral("dd MMMM yyyy"); }
    static QString gridCurrencyFormat() { return QStringLiteral("#,##0.00 ;-#,##0.00 "); }

    // Makes the Turkish forms the default of every Qt locale-aware widget in this process.
    static void apply();

    static const QLocale& locale();
    static QString currencyString();
    static void setCurrencyString(const QString& text);

    static QString formatDate(const QDate& date);
    static QString formatLongDate(const QDate& date);
    static QString formatNumber(double value, int decimals);
    // A value as lists show it: "dd.MM.yyyy" dates (with "HH:mm" when the time is set), decimals as
    // "1.234,50", nothing for a null or binary data, anything else as its text.
    static QString formatValue(const QVariant& value);
    // Accepts "1.234,5" as well as "1234.5"; false in `ok` when the text is not a number.
    static double parseNumber(const QString& text, bool* ok = nullptr);
};

// True when the workstation's language or country is Turkish; selects the Turkish or English
// texts of the login screen and the first user's language.
bool IsTurkishLocale(const QLocale& locale = QLocale::system());

} // namespace mirava
