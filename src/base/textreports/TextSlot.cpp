/*
 * Reads the bracketed slots of a text layout line and writes values into them. scan walks the line
 * from left to right and passes each "[...]" span to parse. parse turns the leading characters
 * into alignment, decimals, totals, grouping, row-number and formula settings, and keeps the
 * stripped rest as the slot's name. scaled, withSide and place are then applied to a value in that
 * order of use: factor, balance side, then fitting to the slot's exact width.
 */
#include "textreports/TextSlot.h"

namespace mirava {

namespace {

// Returns the two characters at the position read as a number, with blanks ignored. Returns 0 when
// they are not a number or lie past the end.
int TwoDigits(const QString& text, int at) {
    bool ok = false;
    const int n = text.mid(at, 2).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Drops each ':' together with the character after it, then every blank; for example, "TUTAR:2 X"
// becomes "TUTARX".
QString SlotName(QString rest) {
    for (qsizetype at = rest.indexOf(u':'); at >= 0; at = rest.indexOf(u':'))
        rest.remove(at, 2);
    rest.remove(u' ');
    return rest;
}

} // namespace

TextSlot TextSlot::parse(const QString& text, int start, bool band) {
    TextSlot slot;
    slot.start = start;
    slot.width = int(text.size());
    // The "*M" and "/M" flags are replaced by blanks instead of being removed, so the characters
    // after them keep their positions.
    QString inner = text.mid(1, text.size() - 2);
    slot.timesMillion = inner.contains(QLatin1String("*M"));
    slot.perMillion = inner.contains(QLatin1String("/M"));
    inner.replace(QLatin1String("*M"), QLatin1String("  "));
    inner.replace(QLatin1String("/M"), QLatin1String("  "));
    slot.marker = inner.isEmpty() ? QChar() : inner.at(0);
    // This is the character after the marker. For "~" and "|" a digit here sets the decimals and
    // makes the marker two characters long; for example, "[~3TUTAR]" gives three decimals and the
    // name "TUTAR".
    const QChar third = inner.size() > 1 ? inner.at(1) : QChar();
    const bool digit = third.isDigit();
    int markerLength = 1;
    switch (slot.marker.unicode()) {
    case '%':
        slot.inWords = true;
        break;
    case '>':
        slot.align = SlotAlign::Right;
        break;
    case '~':
        slot.align = SlotAlign::Right;
        slot.decimals = digit ? third.digitValue() : (band ? 0 : 2);
        slot.totalled = band;
        slot.totalsDecimals = digit ? third.digitValue() : 2;
        markerLength = digit ? 2 : 1;
        break;
    case '+':
        slot.align = SlotAlign::Right;
        slot.totalled = band;
        break;
    case '|':
        slot.align = SlotAlign::Right;
        slot.decimals = digit ? third.digitValue() : 0;
        markerLength = digit ? 2 : 1;
        break;
    case '$':
    case 0x20AC:
        slot.align = SlotAlign::Right;
        slot.decimals = 2;
        slot.totalsDecimals = 2;
        slot.totalled = band;
        break;
    case ':':
        slot.align = SlotAlign::Centre;
        break;
    case '^':
        slot.groupColumn = band;
        break;
    case '_':
        slot.subGroupColumn = band;
        break;
    default:
        markerLength = 0;
        break;
    }
    if (band && third == u'#')
        slot.rowNumber = true;
    // Formula slots are read from the raw text. For "[~&01+02]" the left slot is 1 (positions
    // 3-4), the operator is '+' (position 5) and the right slot is 2 (positions 6-7). With "&&"
    // every position moves one to the right.
    if (band && third == u'&') {
        slot.formula = true;
        slot.groupColumn = false;
        slot.subGroupColumn = false;
        slot.runningFormula = text.size() > 3 && text.at(3) == u'&';
        const int at = slot.runningFormula ? 4 : 3;
        slot.formulaLeft = TwoDigits(text, at);
        slot.formulaOperator = text.size() > at + 2 ? text.at(at + 2) : QChar();
        slot.formulaRight = TwoDigits(text, at + 3);
        slot.balanceSuffix = text.contains(QLatin1String("BA"));
        slot.decimals = 2;
        slot.totalsDecimals = 2;
    }
    slot.name = SlotName(inner.mid(markerLength));
    return slot;
}

QList<TextSlot> TextSlot::scan(const QString& line, bool band) {
    QList<TextSlot> slots;
    qsizetype from = 0;
    while (true) {
        // A '[' with no ']' after it ends the scan, so the text from that bracket onward yields no
        // slot.
        const qsizetype open = line.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : line.indexOf(u']', open + 1);
        if (close < 0)
            return slots;
        slots.append(parse(line.mid(open, close - open + 1), int(open), band));
        from = close + 1;
    }
}

// The width counts both brackets. For a centred value, width 7 and "ab" get (7-2+1)/2 = 3 blanks
// in front, and leftJustified adds the remaining two.
QString TextSlot::place(const QString& value) const {
    QString text = value.left(width);
    if (align == SlotAlign::Right)
        text = text.rightJustified(width, u' ');
    else if (align == SlotAlign::Centre)
        text.prepend(QString((width - text.size() + 1) / 2, u' '));
    text = text.leftJustified(width, u' ');
    text.replace(u'[', u' ');
    text.replace(u']', u' ');
    return text;
}

double TextSlot::scaled(double value) const {
    if (timesMillion)
        value *= 1000000.0;
    if (perMillion)
        value /= 1000000.0;
    return value;
}

QString TextSlot::withSide(const QString& text, double value) const {
    if (!balanceSuffix)
        return text;
    if (value > 0)
        return text + QStringLiteral(" (B)");
    return text + (value < 0 ? QStringLiteral(" (A)") : QStringLiteral(" (-)"));
}

} // namespace mirava
