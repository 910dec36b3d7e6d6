#pragma once

#include <QMainWindow>
#include <QStringList>

class QPlainTextEdit;
class QPrinter;
class QSpinBox;
class QToolBar;

namespace mirava {

class TFSDM;
class TextFindBar;
struct TextReportOutput;

// The text screen: a text report shown as it would print, in a fixed-pitch font, with the keys and
// buttons that save, open, print and mail it.
class TFCikti : public QMainWindow {
    Q_OBJECT
public:
    TFCikti(TFSDM& dm, const QString& caption, const TextReportOutput& output, QWidget* parent = nullptr);

    const QStringList& lines() const { return m_lines; }
    QPlainTextEdit* editor() const { return m_editor; }
    TextFindBar* findBar() const { return m_findBar; }
    QToolBar* toolBar() const { return m_bar; }
    // The box "Windowsta Yazdirirken".
    QSpinBox* printLines() const { return m_printLines; }
    QSpinBox* printFontSize() const { return m_printFontSize; }

    // Takes this workstation's screen font and printing settings again.
    void applySettings();
    // The screen's own keys; false for any other key, or any key with Alt.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // Windows printing on a printer already chosen.
    void printOn(QPrinter& printer);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLines(const QStringList& lines);
    void saveText();
    void chooseFont();
    void openText();
    void printWindows();
    void printRaw();
    void mail(bool withText);
    void openSettings();
    void showLineCount();

    TFSDM& m_dm;
    QStringList m_lines;
    // The column titles the raw printer repeats on every page.
    QString m_firstHeader;
    QString m_secondHeader;
    QPlainTextEdit* m_editor;
    TextFindBar* m_findBar;
    QToolBar* m_bar;
    QSpinBox* m_printLines;
    QSpinBox* m_printFontSize;
};

} // namespace mirava
