/*
 * Expands one band line of a text report layout into a line per dataset record, with group,
 * sub-group and grand totals. The constructor strips the band's braces and its minimum-height
 * digits, then scans the line into slots. expand resolves each slot's dataset column once; then,
 * for each row, it reads the values, closes and opens groups, adds to the totals and writes the
 * filled line. m_totals holds, per slot, the last row's value and running sums at three levels,
 * and both formulas and totals lines read from it. A line that holds the split character is
 * written as two lines.
 */
#include "textreports/BandExpansion.h"

#include "foundation/IMessageService.h"
#include "reports/ReportDataset.h"
#include "textreports/TextReportContext.h"

namespace mirava {

namespace {

const QChar kSplit(0x00E9); // "é" breaks a written band or totals line in two
const QChar kEscape(27);
constexpr int kMaxSlots = 200;
// Keeps a total that lies a hair below a rounding step from being shown one step too low.
constexpr double kTotalsNudge = 0.00000000001;

// Division by zero and any unknown operator both give 0 rather than failing.
double Combine(double left, QChar op, double right) {
    switch (op.unicode()) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        return right == 0.0 ? 0.0 : left / right;
    default:
        return 0.0;
    }
}

// The label overwrites the start of the line: "   Adet:   3" replaces the first 12 characters of
// the totals line.
QString WithLabel(const QString& line, const QString& label) {
    return label + line.mid(label.size());
}

} // namespace

bool BandExpansion::isBandLine(const QString& line) {
    return line.contains(u'{') && line.contains(u'}');
}

// Two digits right after "}" set the minimum line count and are removed, so "{ [A] }05" gives 5.
// Braces become spaces rather than being removed, so every slot keeps its column.
BandExpansion::BandExpansion(const TextReportContext& context, const QString& bandLine) : m_context(context) {
    m_line = bandLine;
    const qsizetype close = m_line.indexOf(u'}');
    if (close >= 0 && close + 2 < m_line.size() && m_line.at(close + 1).isDigit() &&
        m_line.at(close + 2).isDigit()) {
        m_minimumLines = m_line.mid(close + 1, 2).toInt();
        m_line.remove(close + 1, 2);
    }
    m_brace = int(qMax<qsizetype>(0, m_line.indexOf(u'{')));
    m_line.replace(u'{', u' ');
    m_line.replace(u'}', u' ');
    // Slots past the 200th are dropped. The first group slot and the first sub-group slot found
    // are the ones used.
    m_slots = TextSlot::scan(m_line, true).mid(0, kMaxSlots);
    m_totals.resize(m_slots.size());
    for (int i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].groupColumn && m_groupSlot < 0)
            m_groupSlot = i;
        if (m_slots[i].subGroupColumn && m_subGroupSlot < 0)
            m_subGroupSlot = i;
    }
}

bool BandExpansion::expand(const ReportDataset& lines, QStringList& out) {
    const qsizetype first = out.size();
    const int rows = lines.rowCount();
    // Columns are resolved only when there are rows, so an empty dataset never prompts about
    // unknown names and still gets its closing and totals lines.
    if (rows > 0 && !resolveColumns(lines))
        return false;
    for (int row = 0; row < rows; ++row) {
        QList<TextFieldValue> values = readRow(lines, row);
        // Groups change before the row is added, so a closed group's totals do not include the row
        // that opens the next group.
        changeGroups(values, out);
        addRow(values);
        const QString text = rowText(values);
        const bool boldRow =
            m_context.boldByFontField && m_fontColumn >= 0 && lines.value(row, m_fontColumn).toInt() == 1;
        write(boldRow ? bold(text) : text, out);
        // The counters rise after the row is written; changeGroups has reset them to 0 when this
        // row opened a group.
        ++m_groupRows;
        ++m_subGroupRows;
    }
    closeSubGroup(out);
    closeGroup(out);
    out.append(closingLine());
    write(totalsLine(Level::Grand), out);
    // The minimum counts every line appended in this call, group and totals lines included; the
    // band is padded with blank lines up to it.
    while (out.size() - first < m_minimumLines)
        out.append(QString());
    if (m_context.countLine && !m_context.isRecordLayout()) {
        out.append(QString());
        out.append(QStringLiteral(" _______________"));
        out.append(QStringLiteral(" Listelenen") + QString::asprintf("%5d", rows));
    }
    return true;
}

bool BandExpansion::resolveColumns(const ReportDataset& lines) {
    const QStringList names = lines.fieldNames();
    m_fontColumn = lines.fieldIndex(QStringLiteral("Font"));
    m_columns.clear();
    for (const TextSlot& slot : std::as_const(m_slots)) {
        if (slot.rowNumber || slot.formula) {
            m_columns.append(-1);
            continue;
        }
        bool byPosition = false;
        // A name such as ".3" selects dataset column 3 by position; any other name is looked up as
        // a field.
        const int position = slot.name.startsWith(u'.') ? slot.name.mid(1).toInt(&byPosition) : -1;
        const int column = byPosition ? position : lines.fieldIndex(slot.name);
        const bool known = column >= 0 && column < names.size();
        // An unknown column stops the report unless a message service exists and the user confirms
        // going on. When confirmed, the slot's column is -1 and the slot stays empty.
        if (!known && !(m_context.messages &&
                        m_context.messages->confirm(
                            slot.name + QStringLiteral(" isimli alan hatali ; Devam Edilsin mi ?"))))
            return false;
        m_columns.append(known ? column : -1);
    }
    return true;
}

QList<TextFieldValue> BandExpansion::readRow(const ReportDataset& lines, int row) {
    const QStringList names = lines.fieldNames();
    QList<TextFieldValue> values;
    for (int i = 0; i < m_slots.size(); ++i) {
        const TextSlot& slot = m_slots[i];
        TextFieldValue value;
        if (slot.rowNumber) {
            value.kind = TextFieldValue::Integer;
            value.number = row + 1;
        } else if (slot.formula && !slot.runningFormula) {
            // Formula operands are 1-based slot numbers. A slot before this one gives this row's
            // value; this slot or a later one gives its value from the previous row, which is 0 on
            // the first row. For example, "1*2" multiplies this row's first two slots.
            const auto rowValue = [&](int number) {
                return number >= 1 && number <= i ? values[number - 1].number
                                                  : m_totals.value(number - 1).row;
            };
            value = TextFieldValue::ofNumber(
                Combine(rowValue(slot.formulaLeft), slot.formulaOperator, rowValue(slot.formulaRight)));
        } else if (m_columns[i] >= 0) {
            value = TextFieldValue::of(lines.value(row, m_columns[i]), names.at(m_columns[i]));
            // Dataset numbers are scaled per slot, and the scaled value is used both for display
            // and for totals.
            if (value.isNumber())
                value.number = slot.scaled(value.number);
        }
        values.append(value);
    }
    return values;
}

void BandExpansion::changeGroups(const QList<TextFieldValue>& values, QStringList& out) {
    if (m_groupSlot >= 0) {
        const QString value = placed(m_groupSlot, values[m_groupSlot]).trimmed();
        // Groups compare the placed, trimmed text, so two values that print alike fall into one
        // group.
        if (!m_inGroup || value != m_groupValue) {
            // The sub-group closes first, so its totals print above the group's totals. Because it
            // is closed, its header repeats under each new group even when its value is unchanged.
            closeSubGroup(out);
            closeGroup(out);
            // The header is cut to four less than the line width and is underlined with dots of
            // the same length.
            const QString header = u' ' + value.left(m_line.size() - 4);
            out.append(m_context.boldByFontField ? bold(header) : header);
            out.append(u' ' + QString(header.size() - 1, u'.'));
            m_inGroup = true;
            m_groupValue = value;
            m_groupRows = 0;
            for (Totals& totals : m_totals)
                totals.group = 0.0;
        }
    }
    if (m_subGroupSlot >= 0) {
        const QString value = placed(m_subGroupSlot, values[m_subGroupSlot]).trimmed();
        if (!m_inSubGroup || value != m_subGroupValue) {
            closeSubGroup(out);
            out.append((QStringLiteral("   Alt Grup : ") + value).leftJustified(m_line.size() - 1, u'.'));
            m_inSubGroup = true;
            m_subGroupValue = value;
            m_subGroupRows = 0;
            for (Totals& totals : m_totals)
                totals.subGroup = 0.0;
        }
    }
}

void BandExpansion::addRow(QList<TextFieldValue>& values) {
    for (int i = 0; i < m_slots.size(); ++i) {
        const TextSlot& slot = m_slots[i];
        Totals& totals = m_totals[i];
        if (slot.runningFormula) {
            // A running formula holds, at each level, the difference of two slots' sums: a left
            // sum of 500 and a right sum of 200 give 300. The marker picks which level the row
            // shows: '_' the sub-group, '^' the group, anything else the grand total.
            const auto difference = [&](Level level) {
                return total(slot.formulaLeft - 1, level) - total(slot.formulaRight - 1, level);
            };
            totals.subGroup = difference(Level::SubGroup);
            totals.group = difference(Level::Group);
            totals.grand = difference(Level::Grand);
            const Level own = slot.marker == u'_'   ? Level::SubGroup
                              : slot.marker == u'^' ? Level::Group
                                                    : Level::Grand;
            values[i] = TextFieldValue::ofNumber(total(i, own));
            totals.row = values[i].number;
            continue;
        }
        const TextFieldValue& value = values[i];
        // The row value is kept for every slot, so formulas on the next row can read it.
        totals.row = value.number;
        // Text values and row numbers are never summed.
        if (!value.isNumber() || slot.rowNumber)
            continue;
        totals.subGroup += value.number;
        totals.group += value.number;
        totals.grand += value.number;
    }
}

double BandExpansion::total(int slot, Level level) const {
    // An out-of-range slot, such as a formula operand of 0, gives 0.
    if (slot < 0 || slot >= m_totals.size())
        return 0.0;
    const Totals& totals = m_totals[slot];
    return level == Level::SubGroup ? totals.subGroup : level == Level::Group ? totals.group : totals.grand;
}

QString BandExpansion::placed(int slot, const TextFieldValue& value) const {
    const TextSlot& s = m_slots[slot];
    if (!value.isNumber())
        return s.place(value.text);
    // Numbers print with the slot's decimals, or 0 when the slot has none; formula slots also pass
    // through withSide.
    const QString text = TextFieldValue::formatNumber(value.number, s.decimals.value_or(0));
    return s.place(s.formula ? s.withSide(text, value.number) : text);
}

QString BandExpansion::rowText(const QList<TextFieldValue>& values) const {
    QString text = m_line;
    for (int i = 0; i < m_slots.size(); ++i)
        text.replace(m_slots[i].start, m_slots[i].width, placed(i, values[i]));
    return text;
}

QString BandExpansion::totalsLine(Level level) const {
    QString text = m_line;
    for (int i = 0; i < m_slots.size(); ++i) {
        const TextSlot& slot = m_slots[i];
        // A euro column is summed per group and sub-group, never over the whole list.
        const bool shown = slot.totalled && !(level == Level::Grand && slot.marker == QChar(0x20AC));
        QString value;
        if (shown) {
            const double sum = total(i, level);
            // The nudge is added only to the printed value; withSide still receives the plain sum.
            value = slot.withSide(TextFieldValue::formatNumber(sum + kTotalsNudge, slot.totalsDecimals), sum);
        }
        // Slots without totals are placed with empty text, so the totals line shows only the
        // summed columns.
        text.replace(slot.start, slot.width, slot.place(value));
    }
    return text;
}

QString BandExpansion::closingLine() const {
    // The rule runs from the brace column up to the split character or the line's end: a brace at
    // 2 and an end at 30 give 2 spaces and 28 "=".
    const qsizetype split = m_line.indexOf(kSplit);
    const int end = split >= 0 ? int(split) : int(m_line.size());
    return QString(m_brace, u' ') + QString(qMax(0, end - m_brace), u'=');
}

void BandExpansion::closeSubGroup(QStringList& out) {
    if (!m_inSubGroup)
        return;
    // The dotted rule starts at the fourth column and is four characters shorter than the band
    // line.
    out.append(QStringLiteral("   ") + QString(qMax(0, int(m_line.size()) - 4), u'.'));
    write(WithLabel(totalsLine(Level::SubGroup), QString::asprintf("   Adet:%4d", m_subGroupRows)), out);
    out.append(QString());
    m_inSubGroup = false;
}

void BandExpansion::closeGroup(QStringList& out) {
    if (!m_inGroup)
        return;
    // The underscore rule starts at the second column and is two characters shorter than the band
    // line.
    out.append(u' ' + QString(qMax(0, int(m_line.size()) - 2), u'_'));
    write(WithLabel(totalsLine(Level::Group), QString::asprintf(" Adet : %4d", m_groupRows)), out);
    out.append(QString());
    m_inGroup = false;
}

QString BandExpansion::bold(const QString& text) const {
    // Wraps the text as ESC plus the context's bold-on code before it, and ESC plus the bold-off
    // code after it.
    return QString(kEscape) + QChar(m_context.boldOnCode) + text + kEscape + QChar(m_context.boldOffCode);
}

void BandExpansion::write(const QString& text, QStringList& out) const {
    // Only the first split character breaks the line. It is dropped, and the part after it becomes
    // the next line.
    const qsizetype split = text.indexOf(kSplit);
    if (split < 0) {
        out.append(text);
        return;
    }
    out.append(text.left(split));
    out.append(text.mid(split + 1));
}

} // namespace mirava
