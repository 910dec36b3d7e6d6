/*
 * Keeps the SQL trace and error lines newest first, each stamped with the time, and passes each
 * new line to an optional callback.
 */
#include "foundation/SqlTraceLog.h"

namespace mirava {

void SqlTraceLog::push(QStringList& lines, const QString& line) {
    // When a list is full it is emptied all at once rather than trimmed: the 5001st line leaves a
    // list of one.
    if (lines.size() >= kMaxLines)
        lines.clear();
    lines.prepend(line);
}

void SqlTraceLog::add(const QString& text, bool isError, const QTime& at) {
    if (!m_enabled)
        return;
    // An invalid time, the default, stands for now.
    const QTime time = at.isValid() ? at : QTime::currentTime();
    const QString line = time.toString(QStringLiteral("HH:mm:ss")) + " : " + text;
    push(isError ? m_errors : m_lines, line);
    // Called after the line is stored, so the callback sees the lists already updated.
    if (onLine)
        onLine(line, isError);
}

void SqlTraceLog::clear() {
    m_lines.clear();
    m_errors.clear();
}

} // namespace mirava
