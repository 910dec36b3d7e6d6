#include "textreports/TextFieldValue.h"

#include "data/QueryResult.h"
#include "foundation/FormatFloat.h"
#include "foundation/RegionalFormats.h"

#include <QRegularExpression>

namespace mirava {

namespace {

bool IsTimeField(const QString& name) {
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"));
}

bool IsStoredDate(const QVariant& value) {
    static const QRegularExpression stored(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
    return value.typeId() == QMetaType::QString && stored.match(value.toString()).hasMatch();
}

bool IsDateValue(const QVariant& value) {
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime ||
           IsStoredDate(value);
}

} // namespace

TextFieldValue TextFieldValue::ofNumber(double number) {
    TextFieldValue v;
    v.kind = Float;
    v.number = number;
    v.text = formatNumber(number, 2);
    return v;
}

QString TextFieldValue::formatNumber(double number, int decimals) {
    QString pattern = QStringLiteral("#,##0");
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'0');
    return FormatFloat(pattern, number);
}

TextFieldValue TextFieldValue::of(const QVariant& value, const QString& fieldName) {
    TextFieldValue v;
    if (value.isNull())
        return v;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        v.kind = Float;
        v.number = value.toDouble();
        v.text = value.toString();
        return v;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        v.kind = Integer;
        v.number = value.toDouble();
        v.text = value.toString();
        return v;
    default:
        break;
    }
    if (IsTimeField(fieldName) && IsDateValue(value)) {
        v.text = QueryResult::toDateTime(value).toString(QStringLiteral("HH:mm"));
    } else if (IsDateValue(value)) {
        v.text = RegionalFormats::formatValue(QueryResult::toDateTime(value));
    } else {
        v.text = value.toString();
    }
    return v;
}

} // namespace mirava
