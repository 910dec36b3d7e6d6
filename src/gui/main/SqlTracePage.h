#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace mirava {

class SqlTraceLog;

// The SQL page of the main window: every statement run while "SQL Göster" is ticked, newest first,
// and the failed ones apart.
class SqlTracePage : public QWidget {
    Q_OBJECT
public:
    SqlTracePage(SqlTraceLog& trace, QWidget* parent = nullptr);
    ~SqlTracePage() override;

    // Starts or stops tracing; the page shows what the log keeps.
    void setTracing(bool on);
    QPlainTextEdit* statements() const { return m_statements; }
    QPlainTextEdit* errors() const { return m_errors; }

private:
    void add(const QString& line, bool isError);

    SqlTraceLog& m_trace;
    QPlainTextEdit* m_statements = nullptr;
    QPlainTextEdit* m_errors = nullptr;
};

} // namespace mirava
