#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace mirava {

// Literals for SQL text on the main connection's engine. Values from people or files reach SQL as
// bound parameters or through these and SqlQuote, never pasted raw.
QString SqlDate(const QDate& date);
QString SqlDateTime(const QDateTime& dateTime);
QString SqlTime(const QString& format, const QTime& time);
QString SqlNumber(double value);

} // namespace mirava
