/*
 * Shows the SQL trace log in two read-only, unwrapped text views, statements above and errors
 * below. setTracing turns the log on or off. When turning it on, it first loads everything the log
 * kept and then installs a callback that puts each new line at the top. The destructor removes
 * that callback and stops tracing, so the log is never left calling into a deleted page.
 */
#include "main/SqlTracePage.h"

#include "foundation/SqlTraceLog.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextCursor>
#include <QVBoxLayout>

namespace mirava {

namespace {
QPlainTextEdit* traceView(QWidget* parent, const char* name) {
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    return view;
}
} // namespace

SqlTracePage::SqlTracePage(SqlTraceLog& trace, QWidget* parent) : QWidget(parent), m_trace(trace) {
    setObjectName("SqlTracePage");
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_statements = traceView(splitter, "mmSQL");
    m_errors = traceView(splitter, "mmSQLHata");
    // The statements pane gets three parts of the height and the errors pane one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
}

SqlTracePage::~SqlTracePage() {
    m_trace.onLine = nullptr;
    m_trace.setEnabled(false);
}

void SqlTracePage::setTracing(bool on) {
    m_trace.setEnabled(on);
    if (!on) {
        m_trace.onLine = nullptr;
        return;
    }
    // Existing lines are loaded before the callback is installed, so the view starts from what the
    // log holds and only new lines come through add.
    m_statements->setPlainText(m_trace.lines().join('\n'));
    m_errors->setPlainText(m_trace.errorLines().join('\n'));
    m_trace.onLine = [this](const QString& line, bool isError) { add(line, isError); };
}

void SqlTracePage::add(const QString& line, bool isError) {
    QPlainTextEdit* view = isError ? m_errors : m_statements;
    const QStringList& kept = isError ? m_trace.errorLines() : m_trace.lines();
    // The log starts again after its line limit; the page follows it.
    if (kept.size() == 1) {
        view->setPlainText(line);
        return;
    }
    QTextCursor cursor(view->document());
    // New lines go at the start, so the newest is always first.
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(line + '\n');
}

} // namespace mirava
