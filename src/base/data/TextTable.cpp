/*
 * Turns rows into aligned plain text. fromResult() converts each QueryResult cell to text, and
 * render() measures the widest cell of each column over the header and the rows. It then writes
 * the header, a rule of dashes and one line per row, with two spaces between columns. The header
 * fixes the column count.
 */
#include "data/TextTable.h"

#include "data/QueryResult.h"

#include <QDateTime>

namespace mirava {

namespace {
QString cellText(const QVariant& value) {
    // NULL is spelled out so it differs from an empty text, and a byte array shows only its size,
    // e.g. "<12 bytes>".
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    // One row per line: a line break inside a value would break the alignment.
    return value.toString().replace('\n', ' ').replace('\r', ' ');
}
} // namespace

TextTable::TextTable(const QStringList& header) : m_header(header) {}

TextTable TextTable::fromResult(const QueryResult& rows) {
    TextTable table(rows.fieldNames());
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells.append(cellText(rows.value(r, c)));
        table.addRow(cells);
    }
    return table;
}

void TextTable::addRow(const QStringList& cells) {
    m_rows.append(cells);
}

QString TextTable::render() const {
    QVector<int> widths(m_header.size());
    auto measure = [&widths](const QStringList& cells) {
        // Cells beyond the header's columns are not measured, and line() never prints them.
        for (int c = 0; c < widths.size() && c < cells.size(); ++c)
            widths[c] = std::max(widths[c], int(cells[c].size()));
    };
    measure(m_header);
    for (const QStringList& row : m_rows)
        measure(row);
    auto line = [&widths](const QStringList& cells) {
        QStringList padded;
        for (int c = 0; c < widths.size(); ++c)
            padded.append(c + 1 == widths.size() ? cells.value(c) : cells.value(c).leftJustified(widths[c]));
        return padded.join(QStringLiteral("  ")) + '\n';
    };
    QStringList rules;
    for (int w : widths)
        rules.append(QString(w, '-'));
    QString out = line(m_header) + rules.join(QStringLiteral("  ")) + '\n';
    for (const QStringList& row : m_rows)
        out += line(row);
    return out;
}

} // namespace mirava
