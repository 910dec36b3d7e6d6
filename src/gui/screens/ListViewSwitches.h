#pragma once

#include <QMenu>

namespace mirava {

class TFStdDev;

// The list page's view switches, as a menu of the screen's tools: the group-by box ("Gruplama"), the
// footer with totals ("Liste Alt Bilgi", the list then reads all its rows), group footers ("Grup
// AltBilgi"), the filter line ("Ek Filitre": always, or only while filtered) and rows shown as the
// user scrolls ("Hızlı Mod Aktif"). They act on the list grid only.
class ListViewSwitches : public QMenu {
    Q_OBJECT
public:
    ListViewSwitches(TFStdDev& screen, QWidget* parent);

private:
    QAction* addSwitch(const QString& name, const QString& caption);
    void reloadList();

    TFStdDev& m_screen;
};

} // namespace mirava
