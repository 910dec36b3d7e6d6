/*
 * Shapes a query report's statement on its way to the database, working on text alone. refusal
 * finds forbidden tables by substrings of the upper-cased text. withoutOrder and orderedBy swap
 * the final ORDER BY. groupedBy moves the '^' group mark in the layout without changing slot
 * widths. prepared fills in the condition and working date and adjusts quotes. readsRows tells
 * queries apart from statements that change data.
 */
#include "textreports/QueryStatement.h"

#include "textreports/BandExpansion.h"
#include "textreports/LayoutStatement.h"
#include "textreports/TextSlot.h"

namespace mirava {

QString QueryStatement::refusal(const QString& statement,
                                const std::function<bool(const QString&)>& hasRight) {
    const QString upper = statement.toUpper();
    // Names are matched as substrings, so any name containing USER or CONFIG is refused as well.
    if (upper.contains(QLatin1String("USER")) || upper.contains(QLatin1String("CONFIG")))
        return QStringLiteral("Bu tablolarla rapor alinamaz");
    if ((upper.contains(QLatin1String("FOLYO")) || upper.contains(QLatin1String("DEPISL"))) &&
        !hasRight(QStringLiteral("Folyo Islem Listesi")))
        return QStringLiteral("Folyo Islem Listesini Görme Yetkiniz Yok");
    if (upper.contains(QLatin1String("GYR")) && !hasRight(QStringLiteral("Gunluk Yonetim Raporu")))
        return QStringLiteral("Gunluk Yonetim Raporunu Görme Yetkiniz Yok");
    return {};
}

QString QueryStatement::withoutOrder(const QString& statement) {
    QString text = statement;
    const qsizetype at = text.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive);
    // The last ORDER BY is cut only when no ')' follows it, so one that ends a subquery stays.
    if (at >= 0 && !text.mid(at).contains(u')'))
        text.truncate(at);
    return text.trimmed();
}

QString QueryStatement::orderedBy(const QString& statement, const QString& order) {
    if (order.trimmed().isEmpty())
        return statement;
    return withoutOrder(statement) + QStringLiteral(" ORDER BY ") + order;
}

QStringList QueryStatement::groupedBy(const QStringList& layout, const QString& field) {
    if (field.trimmed().isEmpty())
        return layout;
    QStringList lines = layout;
    for (QString& line : lines) {
        if (!BandExpansion::isBandLine(line))
            continue;
        // A mark given up leaves a blank at the slot's end, so the slot keeps its width.
        for (qsizetype at = line.indexOf(QLatin1String("[^")); at >= 0;
             at = line.indexOf(QLatin1String("[^"))) {
            // Example: "[^KOD]" loses its caret and gains a blank before ']', giving "[KOD ]" of
            // the same width.
            line.remove(at + 1, 1);
            line.insert(line.indexOf(u']', at), u' ');
        }
        for (const TextSlot& slot : TextSlot::scan(line, true)) {
            if (slot.name.compare(field.trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            // The mark takes a blank of the slot, so its width and the columns after it stay.
            QString inner = line.mid(slot.start + 1, slot.width - 2);
            // Taking the last blank, or the last character if there is none, makes room for the
            // caret. "[KOD  ]" becomes "[^KOD ]".
            const qsizetype blank = inner.lastIndexOf(u' ');
            if (blank >= 0)
                inner.remove(blank, 1);
            else
                inner.chop(1);
            line.replace(slot.start + 1, slot.width - 2, u'^' + inner);
            // Only the first matching slot of each line gets the mark.
            break;
        }
    }
    return lines;
}

QString QueryStatement::prepared(const QString& statement, const QString& condition,
                                 const QString& workingDate) {
    QString text = LayoutStatement::withCondition(statement, condition);
    // The working date is filled in after the condition is inserted, so a BUGUN left in a date
    // value is also replaced.
    text = LayoutStatement::withWorkingDate(text, workingDate);
    text.replace(u'"', u'\'');
    text.replace(QLatin1String("*'"), QLatin1String("%'"));
    return text;
}

bool QueryStatement::readsRows(const QString& statement) {
    const QString upper = statement.toUpper();
    const qsizetype select = upper.indexOf(QLatin1String("SELECT"));
    const qsizetype transform = upper.indexOf(QLatin1String("TRANSFORM"));
    // SELECT may start within the first 4 characters and TRANSFORM within the first 9, which
    // allows leading blanks or a parenthesis.
    return (select >= 0 && select < 4) || (transform >= 0 && transform < 9);
}

} // namespace mirava
