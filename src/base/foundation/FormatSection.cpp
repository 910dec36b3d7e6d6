/*
 * Parses a display pattern into token lists, one per ';'-separated section, counting integer and
 * decimal digit places, forced places and whether grouping is on as each token is appended. render
 * walks one section's tokens once, filling digit tokens from a rounded magnitude's digit strings,
 * with ',' as the decimal separator and '.' as the thousands separator. Integer digits are aligned
 * from the right, so surplus digits pile onto the first integer place and missing ones leave
 * leading places empty.
 */
#include "foundation/FormatSection.h"

#include <algorithm>

namespace mirava {

namespace {

const QChar decimalSeparator = u',';
const QChar thousandsSeparator = u'.';

// Optional decimals drop their trailing zeros, forced ones stay.
qsizetype ShownDecimals(const QString& fractionDigits, int forced) {
    qsizetype shown = fractionDigits.size();
    // Example: fraction "500" with one forced place keeps "5"; "000" with none forced keeps
    // nothing, so no decimal separator is written.
    while (shown > forced && fractionDigits.at(shown - 1) == u'0')
        --shown;
    return shown;
}

} // namespace

QList<FormatSection> FormatSection::parsePattern(const QString& pattern) {
    // Starts with one empty section, so the result is never empty and a leading ';' leaves the
    // first section empty.
    QList<FormatSection> sections(1);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        FormatSection& section = sections.last();
        if (c == u'\'' || c == u'"') {
            // An unclosed quote runs to the end of the pattern.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            section.append(Kind::Literal, pattern.mid(i + 1, end - i - 1));
            // Setting i to the closing quote lets the loop's ++i step past it.
            i = end;
        } else if (c == u';') {
            sections.append(FormatSection());
        } else if (c == u'0') {
            section.append(Kind::ForcedDigit);
        } else if (c == u'#') {
            section.append(Kind::OptionalDigit);
        } else if (c == u'.') {
            section.append(Kind::Point);
        } else if (c == u',') {
            section.append(Kind::Comma);
        } else {
            // Any other character, blanks and brackets included, is kept as a one-character
            // literal.
            section.append(Kind::Literal, QString(c));
        }
    }
    return sections;
}

void FormatSection::append(Kind kind, const QString& literal) {
    m_tokens.append({kind, literal});
    const bool digit = kind == Kind::ForcedDigit || kind == Kind::OptionalDigit;
    if (kind == Kind::Point) {
        m_inFraction = true;
    } else if (kind == Kind::Comma && !m_inFraction) {
        m_grouping = true;
    } else if (digit && m_inFraction) {
        ++m_decimalPlaces;
        // Forced decimals count up to the last '0' after the point, so ".#0" forces two places.
        if (kind == Kind::ForcedDigit)
            m_forcedDecimalPlaces = m_decimalPlaces;
    } else if (digit) {
        if (kind == Kind::ForcedDigit && m_firstForcedIntegerPlace < 0)
            m_firstForcedIntegerPlace = m_integerPlaces;
        ++m_integerPlaces;
    }
}

QString FormatSection::render(const RoundedDecimal& magnitude) const {
    // Every integer place from the first '0' rightwards is forced: "#,##0" has four places with
    // the first '0' at index 3, so at least one digit is shown.
    const int forcedIntegerPlaces =
        m_firstForcedIntegerPlace < 0 ? 0 : m_integerPlaces - m_firstForcedIntegerPlace;
    const QString integer = magnitude.integerDigits.rightJustified(forcedIntegerPlaces, u'0');
    const qsizetype shownDecimals = ShownDecimals(magnitude.fractionDigits, m_forcedDecimalPlaces);
    // Integer places are counted from the right; digits beyond the first place all land on it.
    const qsizetype overflow = integer.size() - m_integerPlaces;
    QString out;
    bool inFraction = false;
    int integerPlace = 0;
    int decimalPlace = 0;
    for (const Token& token : m_tokens) {
        switch (token.kind) {
        case Kind::Literal:
            out += token.literal;
            break;
        case Kind::Comma:
            break;
        case Kind::Point:
            // A second point in the same section writes nothing.
            if (inFraction)
                break;
            inFraction = true;
            // A pattern without integer places, such as ".00", writes the whole integer part at
            // the point.
            if (m_integerPlaces == 0)
                appendIntegerDigits(out, integer, 0, integer.size());
            if (shownDecimals > 0)
                out += decimalSeparator;
            break;
        case Kind::ForcedDigit:
        case Kind::OptionalDigit:
            if (inFraction) {
                // Decimal places beyond those shown write nothing but are still counted.
                if (decimalPlace < shownDecimals)
                    out += magnitude.fractionDigits.at(decimalPlace);
                ++decimalPlace;
            } else {
                // Example: integer "12345" with "#,##0" has overflow 1; place 0 writes digits
                // 0..1, places 1-3 one digit each, giving "12.345". With integer "5" overflow is
                // -3, and only the last place writes.
                const qsizetype end = overflow + integerPlace + 1;
                appendIntegerDigits(out, integer, integerPlace == 0 ? 0 : end - 1, end);
                ++integerPlace;
            }
            break;
        }
    }
    return out;
}

void FormatSection::appendIntegerDigits(QString& out, const QString& digits, qsizetype begin,
                                        qsizetype end) const {
    // Clamping begin at 0 lets places whose range lies before the first digit write nothing.
    for (qsizetype i = std::max<qsizetype>(begin, 0); i < end; ++i) {
        out += digits.at(i);
        const qsizetype digitsLeft = digits.size() - 1 - i;
        // A separator follows each digit with a multiple of three digits still to its right, so
        // grouping depends on the position in the whole integer, not on the pattern's commas.
        if (m_grouping && digitsLeft > 0 && digitsLeft % 3 == 0)
            out += thousandsSeparator;
    }
}

} // namespace mirava
