#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;

namespace mirava {

class TFSDM;

// The main window of the program. It carries the menus, the tool bar and the program's own pages;
// screens open as tabbed sub-windows inside it.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(TFSDM& dm, QWidget* parent = nullptr);
    ~TFMain() override;

    // Writes a text into a panel of the status bar (0 the left message panel, 1 the database panel).
    void setStatusText(const QString& text, int panel);
    QMdiArea* screens() const { return m_screens; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();

    TFSDM& m_dm;
    QMdiArea* m_screens = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
};

} // namespace mirava
