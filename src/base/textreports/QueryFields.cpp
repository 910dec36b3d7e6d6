/*
 * Collects the fields a query report's layout offers. These are the named slots of band lines, or
 * of all lines for a single-record form, taken once per case-insensitive name in first-seen order.
 * Kinds come from ":D" or ":N" marks in the slot text of any line. They are gathered in a separate
 * map and assigned after the scan. That way a mark on a line that is not offered, or on a later
 * repeat of the slot, still sets the field's kind.
 */
#include "textreports/QueryFields.h"

#include "textreports/BandExpansion.h"
#include "textreports/ReportDefinition.h"
#include "textreports/TextSlot.h"

#include <QHash>
#include <algorithm>

namespace mirava {

namespace {

// ":D" or ":N" anywhere in the slot's text.
QueryField::Kind MarkedKind(const QString& slotText) {
    const QString upper = slotText.toUpper();
    if (upper.contains(QLatin1String(":D")))
        return QueryField::Kind::Date;
    if (upper.contains(QLatin1String(":N")))
        return QueryField::Kind::Number;
    return QueryField::Kind::Text;
}

} // namespace

QList<QueryField> QueryFields::of(const ReportDefinition& definition) {
    return of(definition.layout, definition.singleRecord());
}

QList<QueryField> QueryFields::of(const QStringList& layout, bool singleRecord) {
    QList<QueryField> fields;
    QHash<QString, QueryField::Kind> marked; // by upper-case name, from any line of the layout
    for (const QString& line : layout) {
        const bool offered = singleRecord || BandExpansion::isBandLine(line);
        for (const TextSlot& slot : TextSlot::scan(line, true)) {
            if (slot.rowNumber || slot.formula || slot.name.isEmpty())
                continue;
            const QString key = slot.name.toUpper();
            // The mark is sought only within the slot's own span of the line, not the rest of the
            // line.
            const QueryField::Kind kind = MarkedKind(line.mid(slot.start, slot.width));
            if (kind != QueryField::Kind::Text)
                marked.insert(key, kind);
            const bool known = std::any_of(fields.cbegin(), fields.cend(), [&key](const QueryField& field) {
                return field.name.toUpper() == key;
            });
            if (offered && !known)
                fields.append({slot.name, QueryField::Kind::Text});
        }
    }
    for (QueryField& field : fields)
        field.kind = marked.value(field.name.toUpper(), QueryField::Kind::Text);
    return fields;
}

QueryField QueryFields::find(const QList<QueryField>& fields, const QString& name) {
    for (const QueryField& field : fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    // An unknown name comes back under the name as given with Text kind. Its values are then
    // quoted as text.
    return {name, QueryField::Kind::Text};
}

} // namespace mirava
