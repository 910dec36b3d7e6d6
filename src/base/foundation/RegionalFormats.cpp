/*
 * Fixes number and date handling to Turkish forms through one shared QLocale and formats or parses
 * values with it. The currency text lives in a function-local static that is set and read through
 * the class.
 */
#include "foundation/RegionalFormats.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace mirava {

namespace {
// Returns a function-local static, so the text exists before first use and is shared by every
// caller.
QString& currency() {
    static QString text;
    return text;
}
} // namespace

const QLocale& RegionalFormats::locale() {
    // Built once, on the first call, by the lambda.
    static const QLocale turkish = [] {
        QLocale l(QLocale::Turkish, QLocale::Turkey);
        // The default options keep group separators, so 1234.5 formats as "1.234,50".
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    return turkish;
}

void RegionalFormats::apply() {
    QLocale::setDefault(locale());
}

QString RegionalFormats::currencyString() {
    return currency();
}

void RegionalFormats::setCurrencyString(const QString& text) {
    currency() = text;
}

QString RegionalFormats::formatDate(const QDate& date) {
    // The fixed "dd.MM.yyyy" pattern has no month names, so it needs no locale.
    return date.toString(shortDateFormat());
}

QString RegionalFormats::formatLongDate(const QDate& date) {
    return locale().toString(date, longDateFormat());
}

QString RegionalFormats::formatNumber(double value, int decimals) {
    return locale().toString(value, 'f', decimals);
}

QString RegionalFormats::formatValue(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A time of exactly midnight is taken to mean a date only; 5 March 2024 at 14:30 shows as
        // "05.03.2024 14:30".
        return dt.time() == QTime(0, 0) ? formatDate(dt.date())
                                        : formatDate(dt.date()) + " " + dt.toString("HH:mm");
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(value.toDouble(), 2);
    case QMetaType::QByteArray:
        // Binary data, such as images, shows as nothing.
        return {};
    default:
        return value.toString();
    }
}

double RegionalFormats::parseNumber(const QString& text, bool* ok) {
    QString t = text.trimmed();
    if (t.contains(decimalSeparator())) {
        t.remove(thousandsSeparator());
        t.replace(decimalSeparator(), '.');
    } else if (t.count('.') > 1) {
        t.remove('.');
    }
    return t.toDouble(ok);
}

// Any substring match counts, against English or native names and in capitals or mixed case, of
// either the language or the territory.
bool IsTurkishLocale(const QLocale& locale) {
    static const QStringList marks{"TURKISH", "TURKEY", "TÜRKİYE", "TÜRKÇE",
                                   "Turkish", "Turkey", "Türkiye", "Türkçe"};
    const QStringList names{QLocale::languageToString(locale.language()), locale.nativeLanguageName(),
                            QLocale::territoryToString(locale.territory()), locale.nativeTerritoryName()};
    for (const QString& name : names) {
        for (const QString& mark : marks) {
            if (name.contains(mark))
                return true;
        }
    }
    return false;
}

} // namespace mirava
