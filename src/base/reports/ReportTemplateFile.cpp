/*
 * Saves report templates as XML and loads them back, using a Writer and a Reader that mirror each
 * other attribute by attribute. The writer leaves out values equal to the defaults, and the reader
 * supplies the same defaults when an attribute is absent. The two must therefore change together:
 * an attribute renamed in only one of them is silently read as its default. Enum values are stored
 * as names through small tables. The root carries a format number, and the reader refuses numbers
 * above kFormatVersion. File and parse failures throw MiravaError naming the path.
 */
#include "reports/ReportTemplateFile.h"

#include "foundation/MiravaError.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace mirava {

namespace {

// A document whose first element has any other name is rejected as not a template.
const QLatin1String kRoot("miravaReport");

struct EnumName {
    int value;
    const char* name;
};

// The first entry of each table is its fallback. nameOf writes it for an unlisted value, and
// valueOf returns it for an unknown or missing name, so an absent "align" reads as Left and an
// absent "format" reads as General.
constexpr EnumName kObjectKinds[] = {{int(ReportObject::Kind::Text), "text"},
                                     {int(ReportObject::Kind::Picture), "picture"},
                                     {int(ReportObject::Kind::Line), "line"},
                                     {int(ReportObject::Kind::Rectangle), "rectangle"}};
constexpr EnumName kHAligns[] = {{int(ReportObject::HAlign::Left), "left"},
                                 {int(ReportObject::HAlign::Center), "center"},
                                 {int(ReportObject::HAlign::Right), "right"},
                                 {int(ReportObject::HAlign::Justify), "justify"}};
constexpr EnumName kVAligns[] = {{int(ReportObject::VAlign::Top), "top"},
                                 {int(ReportObject::VAlign::Center), "center"},
                                 {int(ReportObject::VAlign::Bottom), "bottom"}};
constexpr EnumName kFormatKinds[] = {
    {int(ReportFormat::Kind::General), "general"}, {int(ReportFormat::Kind::Number), "number"},
    {int(ReportFormat::Kind::Date), "date"},       {int(ReportFormat::Kind::DateTime), "datetime"},
    {int(ReportFormat::Kind::Time), "time"},       {int(ReportFormat::Kind::Text), "text"}};

template <std::size_t N> QString nameOf(const EnumName (&names)[N], int value) {
    for (const EnumName& n : names)
        if (n.value == value)
            return QString::fromLatin1(n.name);
    return QString::fromLatin1(names[0].name);
}

// Names compare ignoring case, so "Right" and "right" read the same.
template <std::size_t N> int valueOf(const EnumName (&names)[N], QStringView name) {
    for (const EnumName& n : names)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    return names[0].value;
}

// Uses up to ten significant digits in the shortest form, so 210 becomes "210" and 12.5 becomes
// "12.5", with no trailing zeros.
QString number(double value) {
    return QString::number(value, 'g', 10);
}

// Writes only what differs from a new object, so templates stay short and readable.
class Writer {
public:
    explicit Writer(QByteArray* out) : m_xml(out) { m_xml.setAutoFormatting(true); }

    void write(const ReportTemplate& report) {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(kRoot);
        // Each file is stamped with the current format number, and Reader::read accepts only 1
        // through kFormatVersion.
        m_xml.writeAttribute("format", QString::number(ReportTemplate::kFormatVersion));
        writePaper(report.paper);
        // Variables and script are written before bands, but the reader accepts the children in
        // any order.
        for (const ReportVariable& v : report.variables) {
            m_xml.writeStartElement("variable");
            m_xml.writeAttribute("name", v.name);
            m_xml.writeCharacters(v.value);
            m_xml.writeEndElement();
        }
        if (!report.script.isEmpty())
            m_xml.writeTextElement("script", report.script);
        for (const ReportBand& band : report.bands)
            writeBand(band);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    // The usual value passed here must equal the default that Reader::flag assumes for the same
    // attribute, or the value read back would be inverted.
    void flag(const char* name, bool value, bool usual) {
        if (value != usual)
            m_xml.writeAttribute(QLatin1String(name), value ? "1" : "0");
    }
    // An absent attribute reads back as empty, so an empty string and a missing attribute are the
    // same thing in the file.
    void text(const char* name, const QString& value) {
        if (!value.isEmpty())
            m_xml.writeAttribute(QLatin1String(name), value);
    }
    // Invalid colours are left out like defaults; QColor::name gives the "#rrggbb" form that
    // QColor parses back.
    void colour(const char* name, const QColor& value, const QColor& usual) {
        if (value != usual && value.isValid())
            m_xml.writeAttribute(QLatin1String(name), value.name());
    }

    void writePaper(const ReportPaper& paper) {
        m_xml.writeStartElement("paper");
        // Size and margins are always written. The size is stored unrotated, and landscape turns
        // it when pageSize is asked for.
        m_xml.writeAttribute("width", number(paper.size.width()));
        m_xml.writeAttribute("height", number(paper.size.height()));
        flag("landscape", paper.landscape, false);
        m_xml.writeAttribute("left", number(paper.marginLeft));
        m_xml.writeAttribute("top", number(paper.marginTop));
        m_xml.writeAttribute("right", number(paper.marginRight));
        m_xml.writeAttribute("bottom", number(paper.marginBottom));
        m_xml.writeEndElement();
    }

    void writeBand(const ReportBand& band) {
        m_xml.writeStartElement("band");
        // The kind is always written, because the reader aborts when bandKindFromName does not
        // accept it.
        m_xml.writeAttribute("kind", bandKindName(band.kind));
        text("name", band.name);
        m_xml.writeAttribute("height", number(band.height));
        flag("visible", band.visible, true);
        text("dataset", band.dataset);
        text("masterBand", band.masterBand);
        // Lists are joined with ';', so ["UYEID", "TARIH"] is stored as "UYEID;TARIH". An empty
        // list writes nothing and reads back as an empty list.
        text("masterFields", band.masterFields.join(';'));
        text("detailFields", band.detailFields.join(';'));
        flag("printIfDetailEmpty", band.printIfDetailEmpty, false);
        text("condition", band.condition);
        text("dataBand", band.dataBand);
        text("group", band.group);
        flag("stretch", band.stretch, false);
        flag("keepTogether", band.keepTogether, false);
        flag("startNewPage", band.startNewPage, false);
        flag("printOnFirstPage", band.printOnFirstPage, true);
        text("child", band.child);
        for (const ReportObject& object : band.objects)
            writeObject(object);
        m_xml.writeEndElement();
    }

    void writeObject(const ReportObject& o) {
        // Font, alignment, colour, line and frame defaults are taken from a freshly constructed
        // object, the same starting point the reader fills.
        const ReportObject usual;
        // The element name is the kind, such as <text> or <picture>.
        m_xml.writeStartElement(nameOf(kObjectKinds, int(o.kind)));
        text("name", o.name);
        m_xml.writeAttribute("x", number(o.geometry.x()));
        m_xml.writeAttribute("y", number(o.geometry.y()));
        m_xml.writeAttribute("width", number(o.geometry.width()));
        m_xml.writeAttribute("height", number(o.geometry.height()));
        flag("visible", o.visible, true);
        // Only attributes that belong to the kind are written. The reader reads every attribute
        // for every kind and falls back to the default for the ones that are absent.
        switch (o.kind) {
        case ReportObject::Kind::Text:
            if (o.format.kind != ReportFormat::Kind::General)
                m_xml.writeAttribute("format", nameOf(kFormatKinds, int(o.format.kind)));
            text("pattern", o.format.pattern);
            if (o.font.family != usual.font.family)
                m_xml.writeAttribute("font", o.font.family);
            if (o.font.size != usual.font.size)
                m_xml.writeAttribute("size", number(o.font.size));
            flag("bold", o.font.bold, false);
            flag("italic", o.font.italic, false);
            flag("underline", o.font.underline, false);
            if (o.hAlign != usual.hAlign)
                m_xml.writeAttribute("align", nameOf(kHAligns, int(o.hAlign)));
            if (o.vAlign != usual.vAlign)
                m_xml.writeAttribute("valign", nameOf(kVAligns, int(o.vAlign)));
            flag("wordWrap", o.wordWrap, false);
            flag("stretch", o.stretch, false);
            colour("colour", o.textColour, usual.textColour);
            break;
        case ReportObject::Kind::Picture:
            text("file", o.pictureFile);
            text("expression", o.pictureExpression);
            flag("keepAspect", o.keepAspect, true);
            break;
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Rectangle:
            if (o.lineWidth != usual.lineWidth)
                m_xml.writeAttribute("lineWidth", number(o.lineWidth));
            colour("lineColour", o.lineColour, usual.lineColour);
            break;
        }
        colour("fill", o.fill, QColor());
        // sides is a bit mask written as its integer, and frame width and colour are written only
        // when at least one side is framed.
        if (o.frame.sides) {
            m_xml.writeAttribute("frame", QString::number(o.frame.sides));
            if (o.frame.width != usual.frame.width)
                m_xml.writeAttribute("frameWidth", number(o.frame.width));
            colour("frameColour", o.frame.colour, usual.frame.colour);
        }
        // Only text objects carry element content; other kinds are written as empty elements.
        if (o.kind == ReportObject::Kind::Text)
            m_xml.writeCharacters(o.text);
        m_xml.writeEndElement();
    }

    QXmlStreamWriter m_xml;
};

class Reader {
public:
    Reader(const QByteArray& xml, QString fileName) : m_xml(xml), m_fileName(std::move(fileName)) {}

    ReportTemplate read() {
        ReportTemplate report;
        report.fileName = m_fileName;
        report.bands.clear();
        if (!m_xml.readNextStartElement() || m_xml.name() != kRoot)
            fail(QStringLiteral("rapor şablonu değil"));
        // A missing or non-numeric format reads as 0 and is refused the same way as a newer
        // format, such as 2 when kFormatVersion is 1.
        const int format = m_xml.attributes().value("format").toInt();
        if (format < 1 || format > ReportTemplate::kFormatVersion)
            fail(QStringLiteral("şablon biçimi %1 bu programca okunamıyor").arg(format));
        // Unknown child elements are skipped. Bands and variables are appended in file order,
        // which becomes their design order and lookup order.
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("paper"))
                readPaper(report.paper);
            else if (name == QLatin1String("variable"))
                report.variables.append({attr("name"), m_xml.readElementText()});
            else if (name == QLatin1String("script"))
                report.script = m_xml.readElementText();
            else if (name == QLatin1String("band"))
                report.bands.append(readBand());
            else
                m_xml.skipCurrentElement();
        }
        // Errors in the XML itself, such as an unclosed element, end the loop early and are
        // reported only here.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return report;
    }

private:
    // Throws instead of returning, so a caller never receives a half-loaded template; the message
    // carries the reader's current line.
    [[noreturn]] void fail(const QString& reason) {
        throw MiravaError(QStringLiteral("%1 rapor şablonu okunamadı: %2 (satır %3)")
                              .arg(m_fileName, reason)
                              .arg(m_xml.lineNumber()));
    }
    QString attr(const char* name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    // A missing or unparsable number keeps the given default, so width="abc" yields the usual
    // width rather than 0.
    double real(const char* name, double usual) const {
        const auto value = m_xml.attributes().value(QLatin1String(name));
        bool ok = false;
        const double parsed = value.toDouble(&ok);
        return ok ? parsed : usual;
    }
    bool flag(const char* name, bool usual) const {
        const auto value = m_xml.attributes().value(QLatin1String(name));
        // Any non-empty value other than "1", such as "true", reads as false.
        return value.isEmpty() ? usual : value == QLatin1String("1");
    }
    QColor colour(const char* name, const QColor& usual) const {
        const QString value = attr(name);
        // A present but unrecognised colour name yields an invalid QColor, not the default.
        return value.isEmpty() ? usual : QColor(value);
    }
    QStringList list(const char* name) const {
        const QString value = attr(name);
        return value.isEmpty() ? QStringList() : value.split(';');
    }

    void readPaper(ReportPaper& paper) {
        // The defaults come from the fresh paper being filled, which is A4 portrait with 10 mm
        // margins when the document leaves them out.
        paper.size = QSizeF(real("width", paper.size.width()), real("height", paper.size.height()));
        paper.landscape = flag("landscape", false);
        paper.marginLeft = real("left", paper.marginLeft);
        paper.marginTop = real("top", paper.marginTop);
        paper.marginRight = real("right", paper.marginRight);
        paper.marginBottom = real("bottom", paper.marginBottom);
        // Skipping moves the stream to </paper>, so the read loop continues with the next sibling
        // instead of descending into it.
        m_xml.skipCurrentElement();
    }

    ReportBand readBand() {
        ReportBand band;
        // An unknown band kind aborts the whole load instead of dropping the band.
        if (!bandKindFromName(attr("kind"), &band.kind))
            fail(QStringLiteral("bilinmeyen bant türü \"%1\"").arg(attr("kind")));
        band.name = attr("name");
        band.height = real("height", band.height);
        band.visible = flag("visible", true);
        band.dataset = attr("dataset");
        band.masterBand = attr("masterBand");
        band.masterFields = list("masterFields");
        band.detailFields = list("detailFields");
        band.printIfDetailEmpty = flag("printIfDetailEmpty", false);
        band.condition = attr("condition");
        band.dataBand = attr("dataBand");
        band.group = attr("group");
        band.stretch = flag("stretch", false);
        band.keepTogether = flag("keepTogether", false);
        band.startNewPage = flag("startNewPage", false);
        band.printOnFirstPage = flag("printOnFirstPage", true);
        band.child = attr("child");
        // Every child of a band is read as an object, and readObject rejects elements that do not
        // name an object kind.
        while (m_xml.readNextStartElement())
            band.objects.append(readObject());
        return band;
    }

    ReportObject readObject() {
        ReportObject o;
        const QString element = m_xml.name().toString();
        o.kind = ReportObject::Kind(valueOf(kObjectKinds, element));
        // valueOf falls back to Text, so this exact, case-sensitive round trip is what catches
        // unknown elements. For example, <image> or <Text> maps to "text", does not match, and
        // fails.
        if (nameOf(kObjectKinds, int(o.kind)) != element)
            fail(QStringLiteral("bilinmeyen nesne türü \"%1\"").arg(element));
        o.name = attr("name");
        o.geometry = QRectF(real("x", 0), real("y", 0), real("width", 0), real("height", 0));
        o.visible = flag("visible", true);
        o.format.kind = ReportFormat::Kind(valueOf(kFormatKinds, attr("format")));
        o.format.pattern = attr("pattern");
        o.font.family = attr("font").isEmpty() ? o.font.family : attr("font");
        o.font.size = real("size", o.font.size);
        o.font.bold = flag("bold", false);
        o.font.italic = flag("italic", false);
        o.font.underline = flag("underline", false);
        o.hAlign = ReportObject::HAlign(valueOf(kHAligns, attr("align")));
        o.vAlign = ReportObject::VAlign(valueOf(kVAligns, attr("valign")));
        o.wordWrap = flag("wordWrap", false);
        o.stretch = flag("stretch", false);
        o.textColour = colour("colour", o.textColour);
        o.pictureFile = attr("file");
        o.pictureExpression = attr("expression");
        o.keepAspect = flag("keepAspect", true);
        o.lineWidth = real("lineWidth", o.lineWidth);
        o.lineColour = colour("lineColour", o.lineColour);
        o.fill = colour("fill", QColor());
        // Bits outside ReportFrame::All are masked away, and a missing or non-numeric frame reads
        // as no sides.
        o.frame.sides = attr("frame").toInt() & ReportFrame::All;
        o.frame.width = real("frameWidth", o.frame.width);
        o.frame.colour = colour("frameColour", o.frame.colour);
        // SkipChildElements gathers only the character content and leaves the stream at the
        // object's end tag. Kinds other than text discard it.
        const QString content = m_xml.readElementText(QXmlStreamReader::SkipChildElements);
        if (o.kind == ReportObject::Kind::Text)
            o.text = content;
        return o;
    }

    QXmlStreamReader m_xml;
    QString m_fileName;
};

} // namespace

ReportTemplate ReportTemplateFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MiravaError(QStringLiteral("%1 rapor şablonu okunamadı: %2").arg(path, file.errorString()));
    return fromXml(file.readAll(), path);
}

void ReportTemplateFile::save(const ReportTemplate& report, const QString& path) {
    // QSaveFile writes a temporary file and replaces the target only on commit, so a failed save
    // leaves the previous template in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml(report)) < 0 || !file.commit())
        throw MiravaError(QStringLiteral("%1 rapor şablonu yazılamadı: %2").arg(path, file.errorString()));
}

ReportTemplate ReportTemplateFile::fromXml(const QByteArray& xml, const QString& fileName) {
    // fileName is not opened. It only labels error messages and fills ReportTemplate::fileName.
    return Reader(xml, fileName).read();
}

QByteArray ReportTemplateFile::toXml(const ReportTemplate& report) {
    QByteArray out;
    Writer(&out).write(report);
    return out;
}

} // namespace mirava
