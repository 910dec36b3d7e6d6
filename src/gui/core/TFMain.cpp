#include "core/TFMain.h"

#include "core/ProgramInfo.h"
#include "core/TFSDM.h"
#include "screens/ParameterScreens.h"
#include "screens/ScreenOpener.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

namespace mirava {

TFMain::TFMain(TFSDM& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm) {
    setObjectName("FMain");
    setWindowTitle(ProgramInfo::title());
    resize(1200, 800);
    m_screens = new QMdiArea(this);
    m_screens->setViewMode(QMdiArea::TabbedView);
    m_screens->setTabsClosable(true);
    m_screens->setTabsMovable(true);
    m_screens->setDocumentMode(true);
    setCentralWidget(m_screens);
    ScreenOpener::setHost(m_screens);
    for (QLabel*& panel : m_panels) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel, 1);
    }
    setStatusText(m_dm.DB().databaseName(), 1);
    buildMenus();
}

TFMain::~TFMain() {
    ScreenOpener::setHost(nullptr);
}

void TFMain::buildMenus() {
    QMenu* settings = menuBar()->addMenu("&Ayarlar");
    settings->addAction("Çalışma Parametreleri", this,
                        [this] { ParameterScreens::openWorkingParameters(m_dm); });
    settings->addAction("Terminal Paremetreleri", this,
                        [this] { ParameterScreens::openTerminalParameters(m_dm); });
    settings->addAction("Database Seç ", this, [this] { ParameterScreens::openDatabaseChoice(m_dm); });
    settings->addSeparator();
    settings->addAction("Çıkış", this, &QWidget::close);
}

void TFMain::setStatusText(const QString& text, int panel) {
    if (panel >= 0 && panel < 2)
        m_panels[panel]->setText(text);
}

void TFMain::closeEvent(QCloseEvent* event) {
    m_screens->closeAllSubWindows();
    if (!m_screens->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    m_dm.DB().close();
    m_dm.DBSetup().close();
    event->accept();
}

} // namespace mirava
