#include "export/TextExport.h"

#include "data/TextTable.h"

namespace mirava {

QByteArray TextExport::content(const ExportTable& table, const QString& title) {
    QStringList captions;
    for (const ExportColumn& column : table.columns)
        captions.append(column.caption);
    TextTable text(captions);
    for (const QVector<QString>& row : table.texts) {
        QStringList cells;
        // One record per line: a line break inside a value would break the columns.
        for (const QString& cell : row)
            cells.append(QString(cell)
                             .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                             .replace('\n', ' ')
                             .replace('\r', ' '));
        text.addRow(cells);
    }
    return (title + "\n\n" + text.render()).toUtf8();
}

} // namespace mirava
