/*
 * Finds and edits a template's bands, objects and variables by name, ignoring case, and builds the
 * standard template that new reports start from. Each lookup scans in design order and stops at
 * the first match, so when names repeat, only the earliest band, object or variable is found and
 * changed. The returned pointers point into the bands list and stay valid only while that list is
 * not changed.
 */
#include "reports/ReportTemplate.h"

namespace mirava {

ReportBand* ReportTemplate::findBand(const QString& name) {
    for (ReportBand& band : bands)
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

const ReportBand* ReportTemplate::findBand(const QString& name) const {
    // The cast only lets this overload share the search above, and that search modifies nothing.
    return const_cast<ReportTemplate*>(this)->findBand(name);
}

// Bands are searched in order, then the objects inside each band, so a name used in two bands
// resolves to the first band's object.
ReportObject* ReportTemplate::findObject(const QString& name) {
    for (ReportBand& band : bands)
        for (ReportObject& object : band.objects)
            if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                return &object;
    return nullptr;
}

bool ReportTemplate::hasVariable(const QString& name) const {
    for (const ReportVariable& v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ReportTemplate::variable(const QString& name) const {
    for (const ReportVariable& v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return {};
}

// Overwrites the first match and keeps its stored spelling; otherwise it appends. This lets the
// program set variables the template never declared.
void ReportTemplate::setVariable(const QString& name, const QString& value) {
    for (ReportVariable& v : variables) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            v.value = value;
            return;
        }
    }
    variables.append({name, value});
}

bool ReportTemplate::setObjectText(const QString& name, const QString& text) {
    ReportObject* object = findObject(name);
    // If the first object of that name is not text, this returns false even when a later text
    // object has the same name.
    if (!object || object->kind != ReportObject::Kind::Text)
        return false;
    object->text = text;
    return true;
}

bool ReportTemplate::setObjectPicture(const QString& name, const QImage& picture) {
    ReportObject* object = findObject(name);
    // As with text, a first match of another kind blocks the picture.
    if (!object || object->kind != ReportObject::Kind::Picture)
        return false;
    object->picture = picture;
    return true;
}

bool ReportTemplate::setObjectVisible(const QString& name, bool visible) {
    // Objects win over bands, so if an object and a band share a name, only the object changes.
    if (ReportObject* object = findObject(name)) {
        object->visible = visible;
        return true;
    }
    if (ReportBand* band = findBand(name)) {
        band->visible = visible;
        return true;
    }
    return false;
}

// The token is matched in every object's text, ignoring case, including hidden objects and objects
// whose kind is not text.
bool ReportTemplate::usesTotalPages() const {
    for (const ReportBand& band : bands)
        for (const ReportObject& object : band.objects)
            if (object.text.contains(QLatin1String("[TotalPages#]"), Qt::CaseInsensitive))
                return true;
    return false;
}

ReportTemplate ReportTemplate::standard() {
    ReportTemplate t;
    // With the default A4 portrait page and 10 mm margins, the width is 210 − 10 − 10 = 190 mm.
    // Each header half is then 95 mm, and the page number box starts at x 150 and is 40 mm wide.
    const double width = t.paper.printableWidth();
    auto text = [](const QString& name, const QString& content, QRectF geometry) {
        ReportObject o;
        o.name = name;
        o.text = content;
        o.geometry = geometry;
        return o;
    };

    ReportBand title;
    title.kind = ReportBand::Kind::ReportTitle;
    title.name = QStringLiteral("ReportTitle1");
    title.height = 14;
    // Baslik, Unvan2, Kosullar and Yetkili are names that ReportStandardObjects::fill sets, so a
    // new report shows them without extra design work.
    ReportObject heading = text(QStringLiteral("Baslik"), {}, QRectF(0, 2, width, 8));
    heading.font.size = 14;
    heading.font.bold = true;
    title.objects = {heading};

    ReportBand header;
    header.kind = ReportBand::Kind::PageHeader;
    header.name = QStringLiteral("PageHeader1");
    header.height = 8;
    header.objects = {text(QStringLiteral("Unvan2"), {}, QRectF(0, 1, width / 2, 6)),
                      text(QStringLiteral("Kosullar"), {}, QRectF(width / 2, 1, width / 2, 6))};

    ReportBand data;
    data.kind = ReportBand::Kind::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.dataset = QStringLiteral("frDB");
    data.height = 6;

    ReportBand footer;
    footer.kind = ReportBand::Kind::PageFooter;
    footer.name = QStringLiteral("PageFooter1");
    footer.height = 8;
    ReportObject page = text(QStringLiteral("Sayfa"), QStringLiteral("[Page#] / [TotalPages#]"),
                             QRectF(width - 40, 1, 40, 6));
    page.hAlign = ReportObject::HAlign::Right;
    footer.objects = {text(QStringLiteral("Yetkili"), {}, QRectF(0, 1, width / 2, 6)), page};

    t.bands = {title, header, data, footer};
    return t;
}

} // namespace mirava
