/*
 * Builds default text report layouts for a screen. The record layout has one "field : [field]"
 * line per field. The list layout has a heading, column titles, rules and a band line. Layout
 * files are named from the screen name's first eight characters, and each writer returns without
 * writing when its file is already there.
 */
#include "textreports/DefaultTextLayouts.h"

#include "foundation/IMessageService.h"
#include "textreports/LayoutFileText.h"

#include <QDir>
#include <QFile>

namespace mirava {

namespace {

constexpr int kHeadingWidth = 105;
constexpr int kTitleSlotWidth = 85; // columns 2 to 86
constexpr int kMinimumDateWidth = 10;

// The left part is padded or cut so the right part always ends at column 105: a right part of 18
// characters leaves 87 for the left.
QString HeadingLine(const QString& left, const QString& right) {
    return left.leftJustified(kHeadingWidth - int(right.size()), u' ', true) + right;
}

// "[" plus the name is padded to 84 characters, then "]" follows, after one leading space: 86
// characters in all.
QString TitleSlot(const QString& name) {
    return u' ' + (u'[' + name).leftJustified(kTitleSlotWidth - 1, u' ') + u']';
}

bool IsDateColumn(const QString& field) {
    const QString upper = field.toUpper();
    return upper == QStringLiteral("TARİH") || upper == QLatin1String("TARIH");
}

} // namespace

QString DefaultTextLayouts::fileName(const QString& screenName, const QString& extension) {
    // For example, "MUSTERILISTE" with ".Lst" gives "MUSTERIL.Lst".
    return screenName.left(8) + extension;
}

QStringList DefaultTextLayouts::recordLayout(const QStringList& fields) {
    QStringList lines;
    for (const QString& field : fields)
        lines.append(field + QStringLiteral("       :        [") + field + u']');
    return lines;
}

QStringList DefaultTextLayouts::listLayout(const QString& title, const QList<ListLayoutColumn>& columns,
                                           const QStringList& listFields, bool turkish) {
    // The list starts with a blank line, then three heading lines, the title, a blank line, and
    // finally the titles, rules and band line.
    QStringList lines{QString()};
    if (turkish) {
        lines << HeadingLine(QStringLiteral(" Mirava Bilisim"), QStringLiteral("Tarih : [BUGUN   ]"))
              << HeadingLine(TitleSlot(QStringLiteral("UNVAN1")), QStringLiteral("Saat  : [>BUSAAT ]"))
              << HeadingLine(TitleSlot(QStringLiteral("UNVAN2")), QStringLiteral("Yetki.: [PYETKILI]"));
    } else {
        lines << HeadingLine(QStringLiteral(" Mirava"), QStringLiteral("Date  : [BUGUN   ]"))
              << HeadingLine(TitleSlot(QStringLiteral("UNVAN1")), QStringLiteral("Time  : [>BUSAAT ]"))
              << HeadingLine(TitleSlot(QStringLiteral("UNVAN2")), QStringLiteral("User  : [PYETKILI]"));
    }
    lines << u' ' + title << QString();
    QString titles;
    QString rules;
    QString slots;
    for (const ListLayoutColumn& column : columns) {
        // Columns keep their given order; any not in listFields, matched ignoring case, are left
        // out.
        if (!listFields.contains(column.field, Qt::CaseInsensitive))
            continue;
        // For example, a numeric "TUTAR" at 40 pixels gives 40/8 = 5, but ">TUTAR" with its
        // brackets needs 8, so the width is 8. Date columns are then widened to at least 10.
        const QString name = (column.numeric ? QStringLiteral(">") : QString()) + column.field;
        // The marker counts too, so the slot never reaches past its title and rule.
        int width = qMax(column.pixelWidth / 8, int(name.size()) + 2);
        if (IsDateColumn(column.field))
            width = qMax(width, kMinimumDateWidth);
        titles += u' ' + column.title.leftJustified(width, u' ', true);
        rules += u' ' + QString(width, u'-');
        slots += u' ' + (u'[' + name.leftJustified(width - 2, u' ') + u']');
    }
    // Dropping the first space lets "{" take its place, so the band's slots line up with the
    // titles and rules above.
    lines << titles << rules << u'{' + slots.mid(1) + u'}';
    return lines;
}

bool WriteDefaultRecordLayout(const QStringList& fields, const QString& screenName,
                              const QString& layoutFolder, IMessageService& messages) {
    const QString path =
        QDir(layoutFolder).filePath(DefaultTextLayouts::fileName(screenName, QStringLiteral(".Rpf")));
    // An existing record layout is kept as it is and counts as success.
    if (QFile::exists(path))
        return true;
    QString error;
    if (QDir().mkpath(layoutFolder) &&
        LayoutFileText::write(path, DefaultTextLayouts::recordLayout(fields), &error))
        return true;
    // When the folder cannot be made there is no error text, so the path is shown instead.
    messages.showError(error.isEmpty() ? path : error);
    return false;
}

bool RaporOlustur(const QString& screenName, const QString& title, const QList<ListLayoutColumn>& columns,
                  const QStringList& listFields, bool turkish, const QString& layoutFolder) {
    const QString path =
        QDir(layoutFolder).filePath(DefaultTextLayouts::fileName(screenName, QStringLiteral(".Lst")));
    QFile existing(path);
    // The list layout counts as present only when it opens for reading. A failure to write it
    // returns false without showing a message.
    if (existing.open(QIODevice::ReadOnly))
        return true;
    QString error;
    return QDir().mkpath(layoutFolder) &&
           LayoutFileText::write(path, DefaultTextLayouts::listLayout(title, columns, listFields, turkish),
                                 &error);
}

} // namespace mirava
