/*
 * Builds the HTML page as one string: the escaped title, header cells from the captions, then one
 * row per table row of shown texts.
 */
#include "export/HtmlExport.h"

namespace mirava {

namespace {

// Int, LongLong and Double columns get the td.n style, which right-aligns them.
bool isNumber(const ExportColumn& column) {
    return column.type == QMetaType::Double || column.type == QMetaType::LongLong ||
           column.type == QMetaType::Int;
}

} // namespace

QByteArray HtmlExport::content(const ExportTable& table, const QString& title) {
    const QString heading = title.toHtmlEscaped();
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\n"
                       "table { border-collapse: collapse; font-family: sans-serif; font-size: 10pt; }\n"
                       "th, td { border: 1px solid #999; padding: 2px 6px; }\n"
                       "th { background: #e8e8e8; }\n"
                       "td.n { text-align: right; }\n"
                       "</style>\n</head>\n<body>\n<h1>%1</h1>\n<table>\n<thead>\n<tr>")
            .arg(heading);
    for (const ExportColumn& column : table.columns)
        html += "<th>" + column.caption.toHtmlEscaped() + "</th>";
    html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (int r = 0; r < table.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < table.columnCount(); ++c) {
            html += QStringLiteral("<td");
            if (isNumber(table.columns[c]))
                html += QStringLiteral(" class=\"n\"");
            // value() gives an empty optional for a missing row or column, so a table without
            // backgrounds paints nothing.
            if (const auto colour = table.backgrounds.value(r).value(c))
                html += QStringLiteral(" style=\"background: #%1\"").arg(*colour, 6, 16, QChar('0'));
            // A text row shorter than the columns shows empty cells for the rest.
            html += '>' + table.texts[r].value(c).toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace mirava
