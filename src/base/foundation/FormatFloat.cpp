/*
 * Picks the section for the value's sign, rounds the magnitude to that section's decimals and
 * renders it. A value that rounds to zero switches to the zero section. A negative value rendered
 * by the first section gets a leading minus.
 */
#include "foundation/FormatFloat.h"

#include "foundation/FormatSection.h"

namespace mirava {

namespace {

enum SectionIndex { positiveSection, negativeSection, zeroSection };

qsizetype ChosenSection(const QList<FormatSection>& sections, SectionIndex wanted) {
    // A missing or empty section falls back to the first; parsePattern always yields at least one
    // section, so index 0 exists.
    return wanted < sections.size() && !sections.at(wanted).isEmpty() ? wanted : positiveSection;
}

} // namespace

QString FormatFloat(const QString& pattern, double value) {
    const QList<FormatSection> sections = FormatSection::parsePattern(pattern);
    const qsizetype signSection = ChosenSection(sections, value < 0 ? negativeSection : positiveSection);
    const FormatSection& section = sections.at(signSection);
    const RoundedDecimal magnitude = RoundedDecimal::of(value, section.decimalPlaces());
    // Zero is judged after rounding, so -0.001 shown with two decimals is zero, never "-0,00".
    if (magnitude.isZero()) {
        const FormatSection& zero = sections.at(ChosenSection(sections, zeroSection));
        return zero.render(RoundedDecimal::of(0.0, zero.decimalPlaces()));
    }
    const QString text = section.render(magnitude);
    // A dedicated negative section gets no minus added: its own literals, such as "(A)", mark the
    // sign.
    return value < 0 && signSection == positiveSection ? u'-' + text : text;
}

} // namespace mirava
