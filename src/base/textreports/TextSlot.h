#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace mirava {

enum class SlotAlign { Left, Right, Centre };

// One bracketed place of a text layout line. Its width is the whole span, brackets included, so
// whatever is written there keeps the columns of the layout. The first characters inside the
// bracket say how the value is written; what remains without blanks names the value.
struct TextSlot {
    int start = 0;
    int width = 0;
    QChar marker; // the first character after "["
    QString name;
    SlotAlign align = SlotAlign::Left;
    std::optional<int> decimals;
    bool totalled = false;
    // Totals lines: formulas and money two, "~" its digit (two without one), otherwise none.
    int totalsDecimals = 0;
    bool inWords = false;
    bool timesMillion = false;
    bool perMillion = false;
    bool rowNumber = false;
    bool groupColumn = false;
    bool subGroupColumn = false;
    bool formula = false;
    // "&&": the difference of two slots' running totals instead of two row values.
    bool runningFormula = false;
    int formulaLeft = 0; // slot numbers counted from 1
    int formulaRight = 0;
    QChar formulaOperator;
    bool balanceSuffix = false; // "BA": the result carries its side

    // `band` selects the meaning of the markers on a line repeated for every record.
    static TextSlot parse(const QString& text, int start, bool band);
    // Every slot of the line from the left.
    static QList<TextSlot> scan(const QString& line, bool band);

    // The value cut or padded to exactly the slot's width, aligned, with any bracket blanked so
    // that a value never opens a slot of its own.
    QString place(const QString& value) const;
    double scaled(double value) const;
    // " (B)" above zero, " (-)" at zero, " (A)" below, for slots marked "BA".
    QString withSide(const QString& text, double value) const;
};

} // namespace mirava
