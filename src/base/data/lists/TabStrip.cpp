/*
 * Builds the tab captions above a list and turns a chosen caption back into an equality condition
 * on the tab column. The value is quoted, written as it stands, or read as a date.
 */
#include "data/lists/TabStrip.h"

#include "foundation/SqlQuote.h"

#include <QDate>

namespace mirava {

const QString TabStrip::kAllCaption = QStringLiteral("&0 HEPSI");

QStringList TabStrip::captions(const QStringList& tabSqlFirstColumn, const QString& tabsText) {
    QStringList tabs;
    // Query rows are numbered from 1 in their order; fixed-list lines are only trimmed, and blank
    // ones are dropped.
    if (!tabSqlFirstColumn.isEmpty()) {
        for (qsizetype i = 0; i < tabSqlFirstColumn.size(); ++i)
            tabs.append("&" + QString::number(i + 1) + " " + tabSqlFirstColumn.at(i));
    } else {
        for (const QString& line : tabsText.split('\n')) {
            const QString caption = line.trimmed();
            if (!caption.isEmpty())
                tabs.append(caption);
        }
    }
    if (!tabs.isEmpty())
        tabs.prepend(kAllCaption);
    return tabs;
}

QString TabStrip::condition(const QString& caption, const QString& tabColumn, const SqlDialect& dialect) {
    const bool unquoted = caption.contains(QLatin1String("::"));
    // The value starts after the first space; a caption with no space is taken whole.
    QString value = caption.mid(caption.indexOf(' ') + 1);
    // ":: " is cut first, because cutting at ": " alone would leave "5:" from "&1 5:: five"; "&2
    // ANKARA: center" keeps "ANKARA".
    for (const QLatin1String description : {QLatin1String(":: "), QLatin1String(": ")}) {
        const qsizetype at = value.indexOf(description);
        if (at >= 0)
            value.truncate(at);
    }
    const QString upper = value.toUpper();
    if (upper.startsWith(QLatin1String("HEPS")) || upper.startsWith(QLatin1String("ALL")))
        return {};
    const QString column = dialect.quoteIdentifier(tabColumn);
    // Only a date column gets its value parsed, so a date tab's text must be dd.MM.yyyy.
    if (tabColumn.compare(QLatin1String("TARIH"), Qt::CaseInsensitive) == 0) {
        const QDate date = QDate::fromString(value.trimmed(), QStringLiteral("dd.MM.yyyy"));
        // A tab whose text is no date cannot narrow the list.
        return date.isValid() ? column + "=" + dialect.dateLiteral(date) : QString();
    }
    // The tab list is part of the screen's definition, kept by whoever designs the screens.
    if (unquoted)
        return column + "=" + value;
    return column + "=" + SqlQuote(value);
}

} // namespace mirava
