/*
 * Builds tab-separated clipboard text from an export table: a line of column captions, then one
 * line per row. Every cell passes through cell(), and every line ends with CR LF, the last
 * included.
 */
#include "screens/ClipboardText.h"

#include <QStringList>

namespace mirava {

namespace {
QString cell(const QString& text) {
    // A leading quote forces quoting too, so `"x` becomes `"""x"`. A quote inside the text, as in
    // a"b, is left as it is.
    if (!text.contains('\t') && !text.contains('\n') && !text.contains('\r') && !text.startsWith('"'))
        return text;
    QString quoted = text;
    quoted.replace('"', QLatin1String("\"\""));
    return '"' + quoted + '"';
}

QString line(const QStringList& cells) {
    QStringList out;
    for (const QString& text : cells)
        out.append(cell(text));
    return out.join('\t');
}
} // namespace

QString ClipboardText::fromTable(const ExportTable& table) {
    QStringList captions;
    for (const ExportColumn& column : table.columns)
        captions.append(column.caption);
    QStringList lines{line(captions)};
    for (const QVector<QString>& row : table.texts)
        lines.append(line(QStringList(row.cbegin(), row.cend())));
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

} // namespace mirava
