#include "core/TFMain.h"

#include "core/ProgramInfo.h"
#include "core/TFSDM.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

namespace mirava {

TFMain::TFMain(TFSDM& dm, QWidget* parent) : QMainWindow(parent), m_dm(dm) {
    setObjectName("FMain");
    setWindowTitle(ProgramInfo::title());
    resize(1200, 800);
    auto* home = new QLabel(ProgramInfo::title(), this);
    home->setAlignment(Qt::AlignCenter);
    QFont font = home->font();
    font.setPointSize(28);
    home->setFont(font);
    setCentralWidget(home);
    for (QLabel*& panel : m_panels) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel, 1);
    }
    setStatusText(m_dm.DB().databaseName(), 1);
}

void TFMain::setStatusText(const QString& text, int panel) {
    if (panel >= 0 && panel < 2)
        m_panels[panel]->setText(text);
}

void TFMain::closeEvent(QCloseEvent* event) {
    m_dm.DB().close();
    m_dm.DBSetup().close();
    event->accept();
}

} // namespace mirava
