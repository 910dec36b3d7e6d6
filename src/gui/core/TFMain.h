#pragma once

#include <QMainWindow>

class QLabel;

namespace mirava {

class TFSDM;

// The main window of the program. It carries the menus, the tool bar and the program's own pages;
// screens open as tabbed sub-windows inside it.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(TFSDM& dm, QWidget* parent = nullptr);

    // Writes a text into a panel of the status bar (0 the left message panel, 1 the database panel).
    void setStatusText(const QString& text, int panel);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TFSDM& m_dm;
    QLabel* m_panels[2] = {nullptr, nullptr};
};

} // namespace mirava
