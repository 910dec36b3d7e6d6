/*
 * Turns a value into report text according to the format kind. General chooses by the value's
 * type. Number and the date kinds convert the value first and fall back to its plain text when
 * conversion fails. Text always uses plain text. A null or invalid value gives empty text whatever
 * the kind.
 */
#include "reports/ReportValueFormat.h"

#include "data/QueryResult.h"
#include "foundation/FormatFloat.h"
#include "foundation/RegionalFormats.h"

#include <cmath>

namespace mirava {

namespace {

// SQLite hands dates over as "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" text.
bool looksLikeStoredDate(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    // Only the shape is checked: length, dashes at positions 4 and 7, and digits at 0 and 9. Month
    // and day ranges are left to the conversion.
    return (text.size() == 10 || text.size() == 19) && text[4] == '-' && text[7] == '-' &&
           text[0].isDigit() && text[9].isDigit();
}

QDateTime dateTimeOf(const QVariant& value) {
    return QueryResult::toDateTime(value);
}

QString general(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Script results are always doubles: whole numbers stay whole, as counts should.
        const double number = value.toDouble();
        // 3.0 prints as "3", while 3.5 goes to formatNumber with two decimals. The 1e15 limit
        // keeps the qint64 cast exact and in range.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return RegionalFormats::formatNumber(number, 2);
    }
    case QMetaType::Bool:
        // Fixed words, whatever the regional settings.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        if (looksLikeStoredDate(value))
            return RegionalFormats::formatValue(dateTimeOf(value));
        return RegionalFormats::formatValue(value);
    }
}

} // namespace

QString ReportValueFormat::format(const QVariant& value, const ReportFormat& format) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (format.kind) {
    case ReportFormat::Kind::General:
        return general(value);
    case ReportFormat::Kind::Number: {
        bool ok = false;
        const double number =
            value.typeId() == QMetaType::QString ? value.toString().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            return value.toString();
        // "#,##0.00" is used when the object gives no pattern.
        return FormatFloat(format.pattern.isEmpty() ? QStringLiteral("#,##0.00") : format.pattern, number);
    }
    case ReportFormat::Kind::Date:
    case ReportFormat::Kind::DateTime:
    case ReportFormat::Kind::Time: {
        const QDateTime moment = dateTimeOf(value);
        if (!moment.isValid())
            return value.toString();
        QString pattern = format.pattern;
        if (pattern.isEmpty()) {
            // With no pattern, Date uses the regional short date, Time uses "HH:mm", and DateTime
            // joins the two with a space.
            pattern = format.kind == ReportFormat::Kind::Date ? RegionalFormats::shortDateFormat()
                      : format.kind == ReportFormat::Kind::Time
                          ? QStringLiteral("HH:mm")
                          : RegionalFormats::shortDateFormat() + " HH:mm";
        }
        return RegionalFormats::locale().toString(moment, pattern);
    }
    case ReportFormat::Kind::Text:
        return value.toString();
    }
    // Reached only when the kind holds a value outside the listed enumerators.
    return value.toString();
}

} // namespace mirava
