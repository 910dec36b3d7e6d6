#pragma once

#include <QString>
#include <QVariant>

namespace mirava {

// A dataset value as a text layout sees it: a number it may scale, format and total, or text.
struct TextFieldValue {
    enum Kind { Text, Integer, Float };
    Kind kind = Text;
    double number = 0.0;
    QString text;

    bool isNumber() const { return kind != Text; }

    // Fields named with "SAAT" or "TIME" are shown as "HH:mm"; dates as the program writes them,
    // whether they come as date values or as the embedded database's stored text.
    static TextFieldValue of(const QVariant& value, const QString& fieldName);
    static TextFieldValue ofNumber(double number);
    // A date or date-time value, or a date as the embedded database stores it as text.
    static bool isDate(const QVariant& value);
    // With thousands separators and exactly `decimals` decimals; a value that rounds to zero never
    // shows a minus sign.
    static QString formatNumber(double number, int decimals);
};

} // namespace mirava
