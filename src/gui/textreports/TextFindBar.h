#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace mirava {

// Finds a text in a report shown on screen, ignoring case: Enter finds the next place, going round
// the report's end; Escape hides the bar.
class TextFindBar : public QWidget {
    Q_OBJECT
public:
    TextFindBar(QPlainTextEdit& editor, QWidget* parent = nullptr);

    void open();
    // False when the text is nowhere in the report.
    bool findNext(bool backwards = false);
    QLineEdit* field() const { return m_field; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit& m_editor;
    QLineEdit* m_field;
    QLabel* m_result;
};

} // namespace mirava
