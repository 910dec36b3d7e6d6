#pragma once

#include <QString>

namespace mirava {

// The statement of a layout or query report made ready to run.
class LayoutStatement {
public:
    // Every "BUGUN" becomes `dateLiteral`.
    static QString withWorkingDate(const QString& sql, const QString& dateLiteral);
    // The condition and " AND " put after every "WHERE" and the character following it; a
    // statement without "WHERE" stays as it is.
    static QString withCondition(const QString& sql, const QString& condition);
};

} // namespace mirava
