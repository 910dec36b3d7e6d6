#pragma once

#include "export/ListExport.h"
#include "screens/GridPrinter.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace mirava {

class TDBGrid;
class TFSDM;
class TFStdDev;

// The list tools of a standard screen: exports, the printout preview, the clipboard, selecting,
// pasting from a spreadsheet, reading record lines from a file and the column layouts. Each acts on
// the grid of the page shown: the list, the record lines of the card or the detail list.
class ListTools : public QObject {
    Q_OBJECT
public:
    ListTools(TFStdDev& screen, TFSDM& dm);

    // The button that opens the tools' menu, for the screen's title bar.
    QToolButton* button() const { return m_button; }
    QMenu* menu() const { return m_menu; }
    // "&Gönder", which the screen enables by its send right.
    QAction* AListele() const { return m_send; }
    // The grid the tools act on; none when the page shown has no grid.
    TDBGrid* activeGrid() const;

    // Commands; each does nothing when there is no grid.
    QString exportList(ListExport::Kind kind);
    QString exportToSpreadsheet();
    GridPrinter printer() const;
    // Nothing without the screen's send right.
    void preview();
    // The selected rows as a spreadsheet pastes them, with the captions first.
    QString selectionText() const;
    void copySelection();
    void selectAll();
    void clearSelection();
    int pasteFromSpreadsheet();
    int readLinesFromFile();
    bool saveLayout();
    void deleteLayout();
    void restoreLayouts();
    void autoFitColumns();
    void toggleFitToScreen();

    // How "Dosyadan Oku" chooses its file; an empty answer cancels.
    std::function<QString()> chooseFile;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    QHash<QString, TDBGrid*> views() const;
    void setDefaultOrder(TDBGrid& grid, const QString& order);

    TFStdDev& m_screen;
    TFSDM& m_dm;
    QToolButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_send = nullptr;
    QHash<QString, QString> m_defaultOrders; // per view: the screen's own order before any sorting
    bool m_restored = false;
};

} // namespace mirava
