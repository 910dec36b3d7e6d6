/*
 * Builds the XML document laid out in the header with QXmlStreamWriter. A columns block is written
 * first from table.columns, then one row element per entry of table.values. typeName labels each
 * column from its declared type, while machineText renders each value from its own variant type.
 */
#include "export/XmlExport.h"

#include <QDateTime>
#include <QXmlStreamWriter>

namespace mirava {

namespace {

QString typeName(const ExportColumn& column) {
    switch (column.type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QStringLiteral("integer");
    case QMetaType::Double:
        // Only Double is split into amount or number by the money flag; Float, UInt and other
        // types fall to "text".
        return column.money ? QStringLiteral("amount") : QStringLiteral("number");
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    default:
        return QStringLiteral("text");
    }
}

QString machineText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Seconds precision with no time zone or milliseconds, e.g. "2024-01-01T12:00:00".
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits with a "." decimal point, e.g. 1234.5 gives "1234.5" and 0.1
        // gives "0.1", hiding binary rounding noise.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

} // namespace

QByteArray XmlExport::content(const ExportTable& table, const QString& title) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("list"));
    xml.writeAttribute(QStringLiteral("title"), title);
    xml.writeStartElement(QStringLiteral("columns"));
    for (const ExportColumn& column : table.columns) {
        xml.writeEmptyElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("field"), column.field);
        xml.writeAttribute(QStringLiteral("caption"), column.caption);
        xml.writeAttribute(QStringLiteral("type"), typeName(column));
    }
    xml.writeEndElement();
    for (const QVector<QVariant>& row : table.values) {
        xml.writeStartElement(QStringLiteral("row"));
        // Values past the column count are dropped, and a short row simply ends early.
        for (int c = 0; c < table.columnCount() && c < row.size(); ++c) {
            if (row[c].isNull())
                continue;
            xml.writeStartElement(QStringLiteral("field"));
            xml.writeAttribute(QStringLiteral("name"), table.columns[c].field);
            xml.writeCharacters(machineText(row[c]));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

} // namespace mirava
