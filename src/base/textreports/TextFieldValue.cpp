#include "textreports/TextFieldValue.h"

#include "data/QueryResult.h"
#include "foundation/FormatFloat.h"
#include "foundation/RegionalFormats.h"

#include <QRegularExpression>

#include <cmath>

namespace mirava {

namespace {

bool IsTimeField(const QString& name) {
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"));
}

bool IsStoredDate(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString();
    // Most texts are names: the pattern is only tried on what begins like a date.
    if (text.size() < 10 || text.at(4) != u'-' || text.at(7) != u'-' || !text.at(0).isDigit())
        return false;
    static const QRegularExpression stored(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
    return stored.match(text).hasMatch();
}

// The day and time of a date value. A date stored as text is read straight from its digits: a
// local date-time would look the time zone up for every value of a long list.
void DayAndTime(const QVariant& value, QDate& day, QTime& time) {
    if (value.typeId() == QMetaType::QString) {
        // "yyyy-MM-dd", optionally followed by " HH:mm", ":ss" and fractions, as IsStoredDate found it.
        const QString text = value.toString();
        const auto number = [&text](int at) { return QStringView(text).mid(at, 2).toInt(); };
        day = QDate(QStringView(text).left(4).toInt(), number(5), number(8));
        time = text.size() >= 16 ? QTime(number(11), number(14), text.size() >= 19 ? number(17) : 0)
                                 : QTime(0, 0);
        if (day.isValid() && time.isValid())
            return;
    }
    const QDateTime moment = QueryResult::toDateTime(value);
    day = moment.date();
    time = moment.time();
}

// "#,##0" and "#,##0.00" of a whole number, written directly: reports are mostly counts, keys and
// round amounts, and the general pattern costs a parse and a decimal expansion for each of them.
bool FormatWhole(double number, int decimals, QString& text) {
    constexpr double kExact = 1e15;
    if (!(std::fabs(number) < kExact) || number != std::floor(number))
        return false;
    const qint64 whole = qint64(number);
    const QString digits = QString::number(whole < 0 ? -whole : whole);
    text.reserve(int(digits.size()) + int(digits.size()) / 3 + decimals + 2);
    if (whole < 0)
        text += u'-';
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += RegionalFormats::thousandsSeparator();
        text += digits.at(i);
    }
    if (decimals > 0)
        text += RegionalFormats::decimalSeparator() + QString(decimals, u'0');
    return true;
}

} // namespace

bool TextFieldValue::isDate(const QVariant& value) {
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime ||
           IsStoredDate(value);
}

TextFieldValue TextFieldValue::ofNumber(double number) {
    TextFieldValue v;
    v.kind = Float;
    v.number = number;
    v.text = formatNumber(number, 2);
    return v;
}

QString TextFieldValue::formatNumber(double number, int decimals) {
    QString whole;
    if (FormatWhole(number, decimals, whole))
        return whole;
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
    if (!TextFieldValue::isDate(value)) {
        v.text = value.toString();
        return v;
    }
    QDate day;
    QTime time;
    DayAndTime(value, day, time);
    if (IsTimeField(fieldName))
        v.text = time.toString(QStringLiteral("HH:mm"));
    else if (time == QTime(0, 0))
        v.text = RegionalFormats::formatDate(day);
    else
        v.text = RegionalFormats::formatDate(day) + u' ' + time.toString(QStringLiteral("HH:mm"));
    return v;
}

} // namespace mirava
