/*
 * Reads an .xlsx workbook for tests: the whole file is unpacked in memory through its ZIP central
 * directory, the workbook's relationships name the sheet files, then shared strings and cell
 * styles are read, and the first sheet's cells, column widths, merged ranges and last row are
 * kept. readWorkbook must run before a sheet is chosen and readSharedStrings before readSheet,
 * because cells of type "s" get their shared text while the sheet is read. A file that cannot be
 * opened or unpacked stops the reading with a message in m_error; a missing sheet or broken sheet
 * XML also leaves one there. Accessors look cells up by reference such as "B3".
 */
#include "support/XlsxReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zlib.h>

namespace mirava::test {

namespace {

// Little-endian value of `bytes` bytes at `at`, built from the highest byte down: bytes 0x50 0x4B
// read with bytes = 2 give 0x4B50.
quint32 le(const QByteArray& data, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(data.at(at + i));
    return v;
}

bool inflateRaw(const QByteArray& in, qsizetype size, QByteArray& out) {
    out.resize(size);
    z_stream z{};
    // A negative window size makes zlib expect raw deflate data without a zlib header, as ZIP
    // entries store it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // One call with all input and the whole output buffer; success needs the stream's end and
    // exactly `size` bytes out, so a wrong declared size fails.
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return result == Z_STREAM_END && z.total_out == uLong(size);
}

// Every <t> text inside the current element (a shared or inline string, rich runs joined).
QString collectText(QXmlStreamReader& xml) {
    // The element's own name marks where to stop, so nested elements with other names are read
    // through; rPh elements are skipped so their text is not added, and runs "ab" and "c" give
    // "abc".
    const QString end = xml.name().toString();
    QString text;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == end)
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh"))
            xml.skipCurrentElement();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
    }
    return text;
}

// Formats for a few built-in ids; any other id gives "builtin <id>", for example "builtin 10".
QString builtinFormat(int id) {
    switch (id) {
    case 0:
        return QStringLiteral("General");
    case 1:
        return QStringLiteral("0");
    case 2:
        return QStringLiteral("0.00");
    case 3:
        return QStringLiteral("#,##0");
    case 4:
        return QStringLiteral("#,##0.00");
    case 14:
        return QStringLiteral("mm-dd-yy");
    case 22:
        return QStringLiteral("m/d/yy h:mm");
    case 49:
        return QStringLiteral("@");
    default:
        return QStringLiteral("builtin %1").arg(id);
    }
}

} // namespace

XlsxReader::XlsxReader(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = "cannot open " + fileName;
        return;
    }
    if (!unzip(file.readAll()))
        return;
    readWorkbook();
    readSharedStrings();
    readStyles();
    if (m_sheetFiles.isEmpty())
        m_error = QStringLiteral("no sheet");
    else
        readSheet(m_sheetFiles.first());
}

bool XlsxReader::unzip(const QByteArray& zip) {
    qsizetype eocd = -1;
    // The end record is at least 22 bytes and may be followed by a comment of up to 65535 bytes,
    // so the search runs back from size − 22 over that range only.
    for (qsizetype at = zip.size() - 22; at >= 0 && at >= zip.size() - 22 - 65535; --at) {
        if (le(zip, at, 4) == 0x06054b50) {
            eocd = at;
            break;
        }
    }
    if (eocd < 0) {
        m_error = QStringLiteral("not a zip file");
        return false;
    }
    // The total entry count sits at offset 10 of the end record and the central directory's start
    // at offset 16.
    const int entries = int(le(zip, eocd + 10, 2));
    qsizetype at = le(zip, eocd + 16, 4);
    for (int i = 0; i < entries; ++i) {
        // Fewer central headers than the count claims, or one running past the data, fails the
        // whole read.
        if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50) {
            m_error = QStringLiteral("broken central directory");
            return false;
        }
        const quint32 method = le(zip, at + 10, 2);
        const quint32 packed = le(zip, at + 20, 4);
        const quint32 size = le(zip, at + 24, 4);
        const int nameLength = int(le(zip, at + 28, 2));
        const int extra = int(le(zip, at + 30, 2));
        const int comment = int(le(zip, at + 32, 2));
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Each central header has 46 fixed bytes, then its name, extra field and comment, all
        // skipped to reach the next header.
        at += 46 + nameLength + extra + comment;
        if (le(zip, local, 4) != 0x04034b50) {
            m_error = "broken local header of " + name;
            return false;
        }
        // The data start comes from the local header's own name and extra lengths, which may
        // differ from those in the central header.
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        const QByteArray raw = zip.mid(data, packed);
        QByteArray content;
        // Only stored (0) and deflated (8) entries are accepted; any other method fails the read
        // with the entry's name.
        if (method == 0)
            content = raw;
        else if (method != 8 || !inflateRaw(raw, size, content)) {
            m_error = "cannot unpack " + name;
            return false;
        }
        m_entries.insert(name, content);
    }
    return true;
}

void XlsxReader::readWorkbook() {
    QHash<QString, QString> targets;
    QXmlStreamReader rels(entry(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!rels.atEnd()) {
        rels.readNext();
        // Relationship ids map to target paths; each sheet's id in the relationships namespace is
        // then looked up in this map.
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship"))
            targets.insert(rels.attributes().value("Id").toString(),
                           rels.attributes().value("Target").toString());
    }
    QXmlStreamReader xml(entry(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            m_sheetNames.append(xml.attributes().value("name").toString());
            QString target = targets.value(
                xml.attributes()
                    .value(
                        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                        "id")
                    .toString());
            // Targets are relative to xl/ unless absolute: "worksheets/sheet1.xml" and
            // "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml". Sheets keep the
            // order of workbook.xml.
            m_sheetFiles.append(target.startsWith('/') ? target.mid(1) : "xl/" + target);
        }
    }
}

void XlsxReader::readSharedStrings() {
    QXmlStreamReader xml(entry(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        // A shared string's index is its <si> position, which a cell of type "s" holds as its
        // value.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            m_shared.append(collectText(xml));
    }
}

void XlsxReader::readStyles() {
    QHash<int, QString> formats;
    struct Font {
        double size = 0;
        QString colour;
        bool bold = false;
    };
    QVector<Font> fonts;
    QStringList fills;
    QXmlStreamReader xml(entry(QStringLiteral("xl/styles.xml")));
    QString section;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const auto attr = xml.attributes();
        // The latest section start decides what font, fill and xf mean, so xf elements under
        // cellStyleXfs are not taken as cell styles.
        static const QStringList sections{"fonts",   "fills",      "borders", "cellStyleXfs",
                                          "cellXfs", "cellStyles", "dxfs"};
        // Each font or fill appends an entry that the following sz, b, color or fgColor elements
        // fill in; numFmt elements from any section add custom formats by id.
        if (sections.contains(name.toString()))
            section = name.toString();
        else if (name == QLatin1String("numFmt"))
            formats.insert(attr.value("numFmtId").toInt(), attr.value("formatCode").toString());
        else if (section == QLatin1String("fonts") && name == QLatin1String("font"))
            fonts.append(Font());
        else if (section == QLatin1String("fonts") && name == QLatin1String("sz"))
            fonts.last().size = attr.value("val").toDouble();
        else if (section == QLatin1String("fonts") && name == QLatin1String("b"))
            fonts.last().bold = true;
        else if (section == QLatin1String("fonts") && name == QLatin1String("color"))
            fonts.last().colour = attr.value("rgb").toString();
        else if (section == QLatin1String("fills") && name == QLatin1String("fill"))
            fills.append(QString());
        else if (section == QLatin1String("fills") && name == QLatin1String("fgColor"))
            fills.last() = attr.value("rgb").toString();
        else if (section == QLatin1String("cellXfs") && name == QLatin1String("xf")) {
            Style style;
            const int format = attr.value("numFmtId").toInt();
            // A custom format wins over the built-in one of the same id; numFmtId 4 without a
            // custom entry gives "#,##0.00".
            style.numberFormat = formats.value(format, builtinFormat(format));
            // A font or fill index out of range gives a default font (size 0, no colour, not bold)
            // or an empty fill.
            const Font font = fonts.value(attr.value("fontId").toInt());
            style.fontSize = font.size;
            style.fontColour = font.colour;
            style.bold = font.bold;
            style.fill = fills.value(attr.value("fillId").toInt());
            // A style's index is its position among the cellXfs xf elements, which a cell's s
            // attribute refers to; a following alignment element sets the horizontal alignment of
            // this last style.
            m_styles.append(style);
        } else if (section == QLatin1String("cellXfs") && name == QLatin1String("alignment"))
            m_styles.last().alignment = attr.value("horizontal").toString();
    }
}

void XlsxReader::readSheet(const QString& name) {
    QXmlStreamReader xml(entry(name));
    // A sheet whose entry is empty or missing leaves only the error message.
    if (entry(name).isEmpty()) {
        m_error = "missing " + name;
        return;
    }
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attr = xml.attributes();
        if (xml.name() == QLatin1String("col")) {
            // Column ranges are one-based in the file and kept zero-based: min 2, max 3 and width
            // 12 set columns 1 and 2 to 12.
            for (int c = attr.value("min").toInt(); c <= attr.value("max").toInt(); ++c)
                m_widths.insert(c - 1, attr.value("width").toDouble());
        } else if (xml.name() == QLatin1String("row")) {
            // m_lastRow keeps the largest row number seen, whatever order the rows come in.
            m_lastRow = std::max(m_lastRow, attr.value("r").toInt());
        } else if (xml.name() == QLatin1String("mergeCell")) {
            m_merged.append(attr.value("ref").toString());
        } else if (xml.name() == QLatin1String("c")) {
            const QString ref = attr.value("r").toString();
            Cell cell;
            // A cell without t counts as numeric ("n"), and one without s uses style 0.
            cell.type = attr.hasAttribute("t") ? attr.value("t").toString() : QStringLiteral("n");
            cell.style = attr.value("s").toInt();
            // Reads up to the cell's end tag, keeping the text of <v> or of an inline <is> string.
            while (xml.readNext() != QXmlStreamReader::Invalid &&
                   !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
                if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                    cell.value = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                    cell.value = collectText(xml);
            }
            if (cell.type == QLatin1String("s"))
                cell.value = m_shared.value(cell.value.toInt());
            m_cells.insert(ref, cell);
        }
    }
    // An XML error is reported after the loop; cells read before it are kept.
    if (xml.hasError())
        m_error = name + ": " + xml.errorString();
}

QString XlsxReader::value(const QString& ref) const {
    return m_cells.value(ref).value;
}

QString XlsxReader::type(const QString& ref) const {
    return m_cells.value(ref).type;
}

const XlsxReader::Style& XlsxReader::styleOf(const QString& ref) const {
    static const Style none;
    const auto it = m_cells.constFind(ref);
    // An unknown reference or a style index beyond the styles read gives the shared default Style,
    // so every style accessor then returns its empty values.
    return it == m_cells.constEnd() || it->style >= m_styles.size() ? none : m_styles[it->style];
}

QString XlsxReader::numberFormat(const QString& ref) const {
    return styleOf(ref).numberFormat;
}

double XlsxReader::fontSize(const QString& ref) const {
    return styleOf(ref).fontSize;
}

QString XlsxReader::fontColour(const QString& ref) const {
    return styleOf(ref).fontColour;
}

QString XlsxReader::fill(const QString& ref) const {
    return styleOf(ref).fill;
}

bool XlsxReader::bold(const QString& ref) const {
    return styleOf(ref).bold;
}

QString XlsxReader::horizontalAlignment(const QString& ref) const {
    return styleOf(ref).alignment;
}

double XlsxReader::columnWidth(int column) const {
    // Zero-based column; one without a width gives 0.
    return m_widths.value(column);
}

} // namespace mirava::test
