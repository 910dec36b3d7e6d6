/*
 * Reads one filter-row cell into a FilterItem. parse peels an optional leading operator, turns a
 * bare "=" or "<>" into a blank test, and splits "low..high" into a BETWEEN pair. typedValue
 * converts each value by column kind, and a value that fails gives no item. stepDate and dateText
 * move a date cell by whole days in the regional short format.
 */
#include "data/lists/FilterRowText.h"

#include "foundation/RegionalFormats.h"

#include <QDate>
#include <QTime>

namespace mirava {

namespace {
// Two-character operators come before their one-character prefixes, so ">=5" reads as ">=" with 5,
// not ">" with "=5".
const char* const kOperators[] = {"<>", ">=", "<=", "=", ">", "<"};

std::optional<QVariant> typedValue(ColumnKind kind, const QString& raw, const QString& displayFormat) {
    const QString text = raw.trimmed();
    switch (kind) {
    case ColumnKind::DateTime: {
        // A clock-formatted date-time column is filtered by "H:mm" alone; the time is put on a
        // fixed day so it still travels as a date-time.
        if (FilterItem::isClockFormat(displayFormat)) {
            const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
            return time.isValid() ? std::optional<QVariant>(QDateTime(QDate(1899, 12, 30), time))
                                  : std::nullopt;
        }
        for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}) {
            const QDate date = QDate::fromString(text, QString::fromLatin1(format));
            if (date.isValid())
                return QVariant(date.year() < 1950 ? date.addYears(100) : date);
        }
        return std::nullopt;
    }
    case ColumnKind::Integer:
    case ColumnKind::SmallInt:
    case ColumnKind::AutoIncrement:
    case ColumnKind::Float:
    case ColumnKind::Bcd: {
        bool ok = false;
        const double number = RegionalFormats::parseNumber(text, &ok);
        if (!ok)
            return std::nullopt;
        if (kind == ColumnKind::Float || kind == ColumnKind::Bcd)
            return QVariant(number);
        // Whole-number kinds keep only the integer part of the parsed number.
        return QVariant(qlonglong(number));
    }
    case ColumnKind::Boolean: {
        const QString word = text.toUpper();
        // Words are compared after toUpper, so "evet" matches too; both capital-I spellings of
        // "hayır" are listed.
        if (word == "1" || word == "E" || word == "EVET" || word == "TRUE" || word == "YES")
            return QVariant(true);
        if (word == "0" || word == "H" || word == "HAYIR" || word == "HAYİR" || word == "FALSE" ||
            word == "NO")
            return QVariant(false);
        return std::nullopt;
    }
    default:
        return QVariant(raw);
    }
}
} // namespace

std::optional<FilterItem> FilterRowText::parse(const QString& column, ColumnKind kind, const QString& rawText,
                                               const QString& displayFormat) {
    const QString text = rawText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    FilterItem item;
    item.column = column;
    item.kind = kind;
    item.displayFormat = displayFormat;
    item.op = QStringLiteral("=");
    QString rest = text;
    for (const char* op : kOperators) {
        if (text.startsWith(QLatin1String(op))) {
            item.op = QString::fromLatin1(op);
            rest = text.mid(item.op.size());
            break;
        }
    }
    // "=" alone asks for an empty cell and "<>" alone for a filled one; any other operator with no
    // value gives no condition.
    if (rest.trimmed().isEmpty()) {
        if (item.op != QLatin1String("=") && item.op != QLatin1String("<>"))
            return std::nullopt;
        item.blank = true;
        return item;
    }
    const bool rangeable =
        kind != ColumnKind::Text && kind != ColumnKind::Memo && kind != ColumnKind::Boolean;
    const int dots = rest.indexOf(QLatin1String(".."));
    // A range needs ".." after at least one character and no operator but "="; "1..9" gives
    // BETWEEN with 1 and 9, and both ends must convert.
    if (rangeable && dots > 0 && item.op == QLatin1String("=")) {
        const auto low = typedValue(kind, rest.left(dots), displayFormat);
        const auto high = typedValue(kind, rest.mid(dots + 2), displayFormat);
        if (!low || !high)
            return std::nullopt;
        item.op = QStringLiteral("BETWEEN");
        item.values = {*low, *high};
        return item;
    }
    const auto value = typedValue(
        kind, kind == ColumnKind::Text || kind == ColumnKind::Memo ? rest : rest.trimmed(), displayFormat);
    if (!value)
        return std::nullopt;
    item.values = {*value};
    return item;
}

QString FilterRowText::dateText(const QDate& date) {
    return RegionalFormats::formatDate(date);
}

QString FilterRowText::stepDate(const QString& text, int days, const QDate& today) {
    // An empty or unreadable cell starts from today, so stepping 1 from an empty cell writes
    // tomorrow.
    const QDate current = QDate::fromString(text.trimmed(), RegionalFormats::shortDateFormat());
    return dateText((current.isValid() ? current : today).addDays(days));
}

} // namespace mirava
