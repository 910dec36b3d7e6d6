#pragma once

#include <QString>

namespace mirava {

class SqlDialect;

// Statements that people wrote for the Windows system's server (report definitions, layouts, the
// designer) in the forms that engine alone understands, turned into the current engine's: "[name]"
// identifiers, "WITH (NOLOCK)" and "(NOLOCK)" hints, "TOP n", "GETDATE()", "ISNULL(", "LEN(",
// YEAR/MONTH/DAY and DATEPART of a year, month, day or week, and N'…' texts. Texts in apostrophes are never
// touched; anything else stays as written.
class UserSqlRewrite {
public:
    static QString apply(const QString& sql, const SqlDialect& dialect);
};

} // namespace mirava
