#pragma once

#include <QStringList>
#include <QTime>
#include <functional>

namespace mirava {

// The lines of the SQL trace page, newest first. The page only paints them; keeping them here
// lets the 5000-line rule and what is traced be tested without a window.
class SqlTraceLog {
public:
    static constexpr int kMaxLines = 5000;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // `at` defaults to now; the clock is read only when the trace is on.
    void add(const QString& text, bool isError = false, const QTime& at = QTime());
    const QStringList& lines() const { return m_lines; }
    const QStringList& errorLines() const { return m_errors; }
    void clear();

    // Called for every line added, so an open page can show it at once.
    std::function<void(const QString& line, bool isError)> onLine;

private:
    static void push(QStringList& lines, const QString& line);

    bool m_enabled = false;
    QStringList m_lines;
    QStringList m_errors;
};

} // namespace mirava
