#pragma once

#include <QList>
#include <QString>

namespace mirava {

// The commands of the main window's menus and tool bar that open a screen by its class name. A
// command shows only when its screen is registered with the screen opener, so each screen appears
// in the menu as soon as its subsystem registers it.
struct ScreenCommand {
    QString menu;    // the menu it belongs to; empty for a tool button only
    QString caption; // the menu item
    QString className;
    QString shortcut;    // portable text ("F3", "Ctrl+F2"), empty for none
    QString toolCaption; // the tool button, empty for none
    bool modal = false;
    int tag = 0; // handed to the screen (ShowForm's tag)

    static const QList<ScreenCommand>& all();
    // The menus in the order of the menu bar.
    static const QStringList& menus();
};

} // namespace mirava
