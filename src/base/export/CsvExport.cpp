#include "export/CsvExport.h"

namespace mirava {

namespace {

void appendField(QString& line, const QString& text) {
    // A quote inside a value is doubled, or it would end the field early.
    line += '"';
    line += QString(text).replace('"', QStringLiteral("\"\""));
    line += QStringLiteral("\";");
}

} // namespace

QByteArray CsvExport::content(const ExportTable& table) {
    QString text;
    for (const ExportColumn& column : table.columns)
        appendField(text, column.field);
    text += QStringLiteral("\r\n");
    for (const QVector<QString>& row : table.texts) {
        for (const QString& cell : row)
            appendField(text, cell);
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace mirava
