#include "screens/ListViewSwitches.h"

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"
#include "screens/TDBGrid.h"
#include "screens/TFStdDev.h"

#include <QSignalBlocker>

namespace mirava {

ListViewSwitches::ListViewSwitches(TFStdDev& screen, QWidget* parent)
    : QMenu(QStringLiteral("Liste Görünümü"), parent), m_screen(screen) {
    setObjectName("listViewSwitches");
    // The screen builds its tools before its pages: the list grid is looked up when a switch is used.
    const auto grid = [this] { return m_screen.DBG(); };
    QAction* grouping = addSwitch("AGruplama", "Gruplama");
    connect(grouping, &QAction::toggled, this, [grid](bool on) { grid()->setGroupBoxVisible(on); });
    connect(addSwitch("AListeAltBilgi", "Liste Alt Bilgi"), &QAction::toggled, this, [this, grid](bool on) {
        grid()->setFooterVisible(on);
        // The totals need every row: the list is read again without its row limit (or with it again).
        reloadList();
    });
    connect(addSwitch("AGrupAltBilgi", "Grup AltBilgi"), &QAction::toggled, this,
            [grid](bool on) { grid()->setGroupFootersVisible(on); });
    connect(addSwitch("AEkFilitre", "Ek Filitre"), &QAction::toggled, this,
            [grid](bool on) { grid()->setFilterBoxAlwaysShown(on); });
    connect(addSwitch("AHizliMod", "Hızlı Mod Aktif"), &QAction::toggled, this,
            [grid](bool on) { grid()->setFetchOnDemand(on); });
    connect(this, &QMenu::aboutToShow, this, [this, grouping, grid] {
        // Removing the last group in the box, or a restored layout, may have changed the grouping.
        const QSignalBlocker quiet(grouping);
        grouping->setChecked(grid()->groupBoxVisible());
        // The switches belong to the list page: elsewhere they are shown but cannot be used.
        for (QAction* a : actions())
            a->setEnabled(m_screen.currentPage() == TFStdDev::TSG);
    });
}

QAction* ListViewSwitches::addSwitch(const QString& name, const QString& caption) {
    QAction* a = addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    return a;
}

void ListViewSwitches::reloadList() {
    try {
        m_screen.tDBG().close();
        m_screen.Filitrele();
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
}

} // namespace mirava
