#pragma once

#include "foundation/RoundedDecimal.h"

#include <QList>
#include <QString>

namespace mirava {

// One ';'-separated part of a display format such as "#,##0.00 (B)", read once and then laid out
// with Turkish separators for any amount.
class FormatSection {
public:
    static QList<FormatSection> parsePattern(const QString& pattern);

    bool isEmpty() const { return m_tokens.isEmpty(); }
    int decimalPlaces() const { return m_decimalPlaces; }
    QString render(const RoundedDecimal& magnitude) const;

private:
    enum class Kind { ForcedDigit, OptionalDigit, Point, Comma, Literal };
    struct Token {
        Kind kind;
        QString literal;
    };

    void append(Kind kind, const QString& literal = {});
    void appendIntegerDigits(QString& out, const QString& digits, qsizetype begin, qsizetype end) const;

    QList<Token> m_tokens;
    bool m_inFraction = false;
    bool m_grouping = false;
    int m_integerPlaces = 0;
    int m_firstForcedIntegerPlace = -1;
    int m_decimalPlaces = 0;
    int m_forcedDecimalPlaces = 0;
};

} // namespace mirava
