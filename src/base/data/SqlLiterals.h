#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class SqlDialect;

// Literals for SQL text on the engine of the given dialect. Values from people or files reach SQL as
// bound parameters or through these and SqlQuote, never pasted raw.
QString SqlDate(const SqlDialect& dialect, const QDate& date);

} // namespace mirava
