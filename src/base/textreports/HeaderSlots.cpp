/*
 * Puts values into the slots of a line that is written once, each slot replaced in place by its
 * value. A value comes first from the program's own names, which are taken from the report
 * context, and otherwise from a field of the header dataset's current row, named or given by
 * position. Floating values are scaled and then written in words or with the slot's decimals.
 */
#include "textreports/HeaderSlots.h"

#include "foundation/AmountText.h"
#include "foundation/RegionalFormats.h"
#include "reports/ReportDataset.h"
#include "textreports/TextFieldValue.h"
#include "textreports/TextReportContext.h"

namespace mirava {

namespace {

// Given for a slot whose field cannot be found, and for every field slot when there is no header
// dataset.
const QString kUndefined = QStringLiteral("UNDEFINED");

} // namespace

HeaderSlots::HeaderSlots(const TextReportContext& context, const ReportDataset* header)
    : m_context(context), m_header(header) {}

QString HeaderSlots::fill(const QString& line) const {
    QString text = line;
    // Slot positions come from the unchanged line; each replacement covers the slot's start and
    // width in the copy.
    for (const TextSlot& slot : TextSlot::scan(line, false))
        text.replace(slot.start, slot.width, slot.place(value(slot)));
    return text;
}

bool HeaderSlots::builtIn(const QString& upperName, QString& value) const {
    // A name with this prefix gives the working date moved by the number after it, so "BUGUN+7" is
    // seven days later; a missing or unreadable number counts as 0 days.
    static const QLatin1String todayPlus("BUGUN+");
    if (upperName == QLatin1String("PYETKILI"))
        value = m_context.userCode;
    else if (upperName == QLatin1String("GTARIH"))
        value = RegionalFormats::formatDate(m_context.computerDate);
    else if (upperName == QLatin1String("BUGUN"))
        value = RegionalFormats::formatDate(m_context.workingDate);
    else if (upperName.startsWith(todayPlus))
        value = RegionalFormats::formatDate(
            m_context.workingDate.addDays(upperName.mid(todayPlus.size()).toInt()));
    else if (upperName == QLatin1String("BUSAAT"))
        value = m_context.time.toString(QStringLiteral("HH:mm"));
    else if (upperName == QLatin1String("FILITRE"))
        value.clear();
    else if (upperName == QLatin1String("UNVAN1"))
        value = m_context.title1;
    else if (upperName == QLatin1String("UNVAN2"))
        value = m_context.title2;
    else if (upperName == QLatin1String("MIRAVA"))
        value = m_context.heading;
    else
        return false;
    return true;
}

QString HeaderSlots::value(const TextSlot& slot) const {
    QString text;
    // Names are matched upper-cased, so the program's own names win over a header field of the
    // same name in any case.
    if (builtIn(slot.name.toUpper(), text))
        return text;
    return fieldValue(slot);
}

QString HeaderSlots::fieldValue(const TextSlot& slot) const {
    if (!m_header)
        return kUndefined;
    bool byPosition = false;
    // ".3" names column 3 by position; a dot with no number after it leaves byPosition false, so
    // the whole name, dot included, is looked up as a field.
    const int position = slot.name.startsWith(u'.') ? slot.name.mid(1).toInt(&byPosition) : -1;
    const int column = byPosition ? position : m_header->fieldIndex(slot.name);
    const QStringList names = m_header->fieldNames();
    if (column < 0 || column >= names.size())
        return kUndefined;
    const TextFieldValue field =
        TextFieldValue::of(m_header->value(m_header->currentRow(), column), names.at(column));
    if (field.kind != TextFieldValue::Float)
        return field.text;
    // Only floating values are scaled and formatted; text and integer values come back as their
    // text, and a slot with no decimals gets none.
    const double number = slot.scaled(field.number);
    if (slot.inWords)
        return AmountInWords(number);
    return TextFieldValue::formatNumber(number, slot.decimals.value_or(0));
}

} // namespace mirava
