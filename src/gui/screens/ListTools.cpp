/*
 * Puts a tool button with a menu of list commands on a standard screen and runs each command on
 * the grid that activeGrid picks for the page shown. Every menu action runs inside a handler that
 * turns a thrown MiravaError into an error message, so commands report failures by throwing.
 * Column layouts are stored per form under the keys DBG, RDBD and DBD. The screen's first show
 * queues restoreLayouts, which also records each grid's starting order so deleteLayout can return
 * to it. Two scope guards change a dataset during an export or preview and put it back afterwards.
 */
#include "screens/ListTools.h"

#include "data/DatasetFile.h"
#include "data/TDDSet.h"
#include "data/TDDSetModel.h"
#include "datamodule/Messages.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/TFSDM.h"
#include "export/ExportToSpreadsheet.h"
#include "foundation/MiravaError.h"
#include "screens/ClipboardText.h"
#include "screens/ColumnLayoutStore.h"
#include "screens/FieldBinder.h"
#include "screens/GridColumnLayout.h"
#include "screens/GridExportTable.h"
#include "screens/GridPrintPreview.h"
#include "screens/SpreadsheetPaste.h"
#include "screens/TDBGrid.h"
#include "screens/TFStdDev.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

namespace mirava {

namespace {
// Keys under which each grid's layout and default order are kept.
const QString kList = QStringLiteral("DBG");
const QString kLines = QStringLiteral("RDBD");
const QString kDetail = QStringLiteral("DBD");

// The dataset shows only the columns the grid shows while it is exported, and every column again
// afterwards, however the export ends.
class VisibleAsGrid {
public:
    // Grid section c is taken to show dataset field c. Fields beyond the header's section count
    // are hidden.
    VisibleAsGrid(TDDSet& dataset, const TDBGrid& grid) : m_dataset(dataset) {
        const QHeaderView* header = grid.view()->horizontalHeader();
        for (int c = 0; c < dataset.fieldCount(); ++c)
            dataset.setFieldVisible(dataset.fieldInfo(c).name,
                                    c < header->count() && !header->isSectionHidden(c));
    }
    // Every field is made visible again, whatever its visibility was before.
    ~VisibleAsGrid() {
        for (const QString& field : m_dataset.fieldNames())
            m_dataset.setFieldVisible(field, true);
    }
    VisibleAsGrid(const VisibleAsGrid&) = delete;
    VisibleAsGrid& operator=(const VisibleAsGrid&) = delete;

private:
    TDDSet& m_dataset;
};

// A moving cursor must not run the screen's row handler while the preview pages through the rows.
class ScrollEventPause {
public:
    // A null dataset is left alone. Otherwise the handler is taken out and stays null until the
    // guard is destroyed.
    explicit ScrollEventPause(TDDSet* dataset) : m_dataset(dataset) {
        if (m_dataset)
            m_saved = std::exchange(m_dataset->AfterScroll, nullptr);
    }
    ~ScrollEventPause() {
        if (m_dataset)
            m_dataset->AfterScroll = m_saved;
    }
    ScrollEventPause(const ScrollEventPause&) = delete;
    ScrollEventPause& operator=(const ScrollEventPause&) = delete;

private:
    TDDSet* m_dataset;
    std::function<void(TDDSet&)> m_saved;
};
} // namespace

// Parented to the screen, so the tools live as long as it does.
ListTools::ListTools(TFStdDev& screen, TFSDM& dm) : QObject(&screen), m_screen(screen), m_dm(dm) {
    m_button = new QToolButton(&screen);
    m_button->setObjectName(QStringLiteral("listTools"));
    m_button->setText(QStringLiteral("Liste"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    buildMenu();
    m_button->setMenu(m_menu);
    // Sorting the record lines or the detail list reads them again in that order, as the list does.
    for (TDBGrid* grid : {screen.RDBD(), screen.DBD()}) {
        // The new order is stored on the dataset. An open dataset is reopened so the order applies
        // now; a closed one picks it up on its next open.
        connect(grid, &TDBGrid::orderChanged, this, [grid](const QString& order) {
            if (TDDSet* dataset = grid->dataset()) {
                dataset->eOrder = order;
                if (dataset->isOpen())
                    dataset->CloseOpen();
            }
        });
    }
    // Only the screen's first show is used; see eventFilter.
    screen.installEventFilter(this);
}

void ListTools::buildMenu() {
    m_menu = new QMenu(m_button);
    // Each step is wrapped so that a MiravaError becomes an error message instead of leaving the
    // slot. Other exceptions are not caught, and the steps' return values are discarded.
    const auto add = [this](const QString& name, const QString& caption, auto step) {
        QAction* action = m_menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [step] {
            try {
                step();
            } catch (const MiravaError& e) {
                ShowError(e.text());
            }
        });
        return action;
    };
    add("AExcel", "Listeyi Excel e Gonder", [this] { exportList(ListExport::Kind::Spreadsheet); });
    add("AHtml", "Listeyi HTML Gönder", [this] { exportList(ListExport::Kind::Html); });
    add("AXml", "Listeyi XML e Gönder", [this] { exportList(ListExport::Kind::Xml); });
    add("AText", "Listeyi Text Olarak Gönder", [this] { exportList(ListExport::Kind::Text); });
    add("AMiravaExcel", "Mirava Excele Gönder", [this] { exportToSpreadsheet(); });
    m_send = add("AListele", "&Gönder", [this] { preview(); });
    m_menu->addSeparator();
    add("ACopy", "Seçili Olanları Clipboarda Kopyala", [this] { copySelection(); });
    QAction* all = add("ASelectAll", "Listedeki Tüm Kayıtları Seç", [this] { selectAll(); });
    // The action is also added to the screen, so Ctrl+A works while the menu is closed. Its
    // shortcut context limits it to the screen and its children.
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    all->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_screen.addAction(all);
    add("AClearSelection", "Tüm Seçimleri Kaldır", [this] { clearSelection(); });
    m_menu->addSeparator();
    add("APaste", "Excelden Kopyala ve Yapıştır", [this] { pasteFromSpreadsheet(); });
    add("AReadFile", "Dosyadan Oku", [this] { readLinesFromFile(); });
    m_menu->addSeparator();
    add("ASaveLayout", "Kolon Tasarımını Kaydet", [this] { saveLayout(); });
    add("ADeleteLayout", "Kolon Tasarımını Sil", [this] { deleteLayout(); });
    add("AAutoWidth", "Otomatik Kolon Genişliği Ver", [this] { autoFitColumns(); });
    add("AFitToScreen", "Tüm Kolonları Ekrana Sığdır", [this] { toggleFitToScreen(); });
}

TDBGrid* ListTools::activeGrid() const {
    // The list page always has a grid. The record page has one only when the screen has record
    // lines. Any other page gets the detail grid only when that grid's dataset has a table name.
    switch (m_screen.currentPage()) {
    case TFStdDev::TSG:
        return m_screen.DBG();
    case TFStdDev::TSR:
        return m_screen.FtRec() ? m_screen.RDBD() : nullptr;
    default:
        return m_screen.DBD()->dataset() && !m_screen.DBD()->dataset()->eTableName.isEmpty() ? m_screen.DBD()
                                                                                             : nullptr;
    }
}

QString ListTools::exportList(ListExport::Kind kind) {
    const TDBGrid* grid = activeGrid();
    return grid ? ListExport::run(kind, GridExportTable::build(*grid), m_screen.caption()) : QString();
}

QString ListTools::exportToSpreadsheet() {
    const TDBGrid* grid = activeGrid();
    if (!grid || !grid->dataset())
        return {};
    // The guard lives until the export has returned. The export therefore sees only the grid's
    // visible columns, and every field is shown again afterwards, also when the export throws.
    const VisibleAsGrid visible(*grid->dataset(), *grid);
    return ExportToSpreadsheet(*grid->dataset(), m_screen.captionLine());
}

GridPrinter ListTools::printer() const {
    const TDBGrid* grid = activeGrid();
    // Without a grid, the printer gets an empty table and no widths but still the caption and
    // language.
    return grid ? GridPrinter(GridExportTable::build(*grid), GridExportTable::columnWidths(*grid),
                              m_screen.caption(), m_dm.ctx().foreignLanguage())
                : GridPrinter({}, {}, m_screen.caption(), m_dm.ctx().foreignLanguage());
}

void ListTools::preview() {
    const TDBGrid* grid = activeGrid();
    // Without a grid or the send right, no preview opens.
    if (!grid || !m_screen.commandEnabled(StdCommandRules::Command::Send))
        return;
    // Scroll handling stays off for the whole modal preview and comes back when it closes.
    const ScrollEventPause pause(grid->dataset());
    GridPrintPreview(printer()).exec(&m_screen);
}

QString ListTools::selectionText() const {
    const TDBGrid* grid = activeGrid();
    if (!grid || grid->selectedRows().isEmpty())
        return {};
    return ClipboardText::fromTable(GridExportTable::build(*grid, grid->selectedRows()));
}

void ListTools::copySelection() {
    const QString text = selectionText();
    // An empty selection gives empty text, and then the clipboard is left unchanged.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void ListTools::selectAll() {
    if (TDBGrid* grid = activeGrid())
        grid->selectAllRows();
}

void ListTools::clearSelection() {
    if (TDBGrid* grid = activeGrid())
        grid->clearSelection();
}

int ListTools::pasteFromSpreadsheet() {
    // Unlike activeGrid, a paste goes into the record lines only on the record page of a screen
    // with lines. Every other page, the detail page included, pastes into the main list.
    const bool toLines = m_screen.currentPage() == TFStdDev::TSR && m_screen.FtRec();
    TDBGrid* grid = toLines ? m_screen.RDBD() : m_screen.DBG();
    PasteTarget target;
    target.dataset = grid->dataset();
    if (!target.dataset)
        return 0;
    // Field labels are passed only for the main list.
    if (!toLines)
        target.labels = m_screen.binder().labels();
    // Building with an empty row list is used here only for its column list, that is, the fields
    // the grid shows.
    for (const ExportColumn& column : GridExportTable::build(*grid, {}).columns)
        target.visibleFields.append(column.field);
    // Captions are read per dataset column from the grid model's header.
    for (int c = 0; c < target.dataset->fieldCount(); ++c)
        target.captions.insert(target.dataset->fieldInfo(c).name,
                               grid->model()->headerData(c, Qt::Horizontal).toString());
    target.add = [this] { return m_screen.Add(); };
    if (toLines) {
        TDDSet* lines = target.dataset;
        // Lines are saved by posting the line dataset. A failed post shows the dataset's error and
        // answers false.
        target.save = [lines] {
            if (lines->post())
                return true;
            ShowError(lines->lastError());
            return false;
        };
        target.cancel = [lines] { lines->cancel(); };
    } else {
        // The main list is saved through the screen's own save.
        target.save = [this] { return m_screen.Save(); };
        // The line that failed leaves no trace: the list shows the lines saved before it.
        target.cancel = [this] {
            m_screen.tDBG().cancel();
            if (m_screen.AP != 1)
                m_screen.Cancel();
        };
    }
    // The paste reads the clipboard through this callback, and its returned count is passed on.
    return SpreadsheetPaste(m_dm).run(
        m_screen.captionLine(), [] { return QApplication::clipboard()->text(); }, target);
}

int ListTools::readLinesFromFile() {
    TDDSet* lines = m_screen.FtRec();
    if (!lines)
        return 0;
    // When set, the chooseFile hook replaces the dialog.
    const QString file = chooseFile
                             ? chooseFile()
                             : QFileDialog::getOpenFileName(&m_screen, QStringLiteral("Dosyadan Oku"), {},
                                                            QStringLiteral("Mirava (*.json);;* (*)"));
    if (file.isEmpty())
        return 0;
    // A closed line dataset is opened first. A failed open throws, and the menu wrapper shows the
    // error.
    if (!lines->isOpen() && !lines->open())
        throw MiravaError(lines->lastError());
    return DatasetFile::load(*lines, file);
}

QHash<QString, TDBGrid*> ListTools::views() const {
    // The record-lines grid is included only when the screen has record lines, matching
    // activeGrid.
    QHash<QString, TDBGrid*> grids{{kList, m_screen.DBG()}, {kDetail, m_screen.DBD()}};
    if (m_screen.FtRec())
        grids.insert(kLines, m_screen.RDBD());
    return grids;
}

bool ListTools::saveLayout() {
    // When this parameter is "1", saving needs the system password, and a refused prompt saves
    // nothing.
    if (m_dm.params().ReadParam("Genel", "Form Tasarımını Kaydet Şifreli", "0") == QLatin1String("1") &&
        !PasswordPrompt(m_dm).AskSystemPassword())
        return false;
    QMap<QString, GridLayout> layouts;
    const QHash<QString, TDBGrid*> grids = views();
    for (auto it = grids.constBegin(); it != grids.constEnd(); ++it) {
        // Grids without a dataset or without fields are skipped, so no layout is captured for
        // them.
        if (it.value()->dataset() && it.value()->dataset()->fieldCount() > 0)
            layouts.insert(it.key(), GridColumnLayout::capture(*it.value()));
    }
    const ColumnLayoutStore store(m_dm, m_screen.formName());
    // A failed write throws with the store's file path.
    if (!store.write(layouts))
        throw MiravaError(QStringLiteral("Kolon tasarımı kaydedilemedi : %1").arg(store.filePath()));
    return true;
}

void ListTools::setDefaultOrder(TDBGrid& grid, const QString& order) {
    TDDSet* dataset = grid.dataset();
    // Nothing changes when the dataset already has this order.
    if (!dataset || dataset->eOrder == order)
        return;
    const bool wasOpen = dataset->isOpen();
    dataset->close();
    dataset->eOrder = order;
    // The main list is reloaded through the screen's filter step whether or not it was open. Other
    // grids reopen only if they were open.
    if (&grid == m_screen.DBG())
        m_screen.Filitrele();
    else if (wasOpen)
        dataset->open();
}

void ListTools::deleteLayout() {
    // The stored layout is removed first; if that fails, no grid is touched.
    if (!ColumnLayoutStore(m_dm, m_screen.formName()).remove())
        throw MiravaError(QStringLiteral("Kolon tasarımı silinemedi"));
    const QHash<QString, TDBGrid*> grids = views();
    for (auto it = grids.constBegin(); it != grids.constEnd(); ++it) {
        // Each grid goes back to its default columns and, where one was recorded, to its starting
        // order.
        GridColumnLayout::restoreDefaults(*it.value());
        if (m_defaultOrders.contains(it.key()))
            setDefaultOrder(*it.value(), m_defaultOrders.value(it.key()));
    }
    // Column styles are then applied again, the way the first show applies them.
    restoreLayouts();
}

void ListTools::restoreLayouts() {
    const ColumnLayoutStore store(m_dm, m_screen.formName());
    const QHash<QString, TDBGrid*> grids = views();
    for (auto it = grids.constBegin(); it != grids.constEnd(); ++it) {
        TDBGrid* grid = it.value();
        TDDSet* dataset = grid->dataset();
        // Grids whose dataset has neither a table name nor a command text are skipped.
        if (!dataset || (dataset->eTableName.isEmpty() && dataset->commandText.isEmpty()))
            continue;
        // The columns come from the dataset: one read that is put back the way it was gives them.
        if (dataset->fieldCount() == 0 && !dataset->isOpen() && dataset->open())
            dataset->close();
        // Only the first order seen is kept, and it is recorded before any stored layout is
        // applied.
        if (!m_defaultOrders.contains(it.key()))
            m_defaultOrders.insert(it.key(), dataset->eOrder);
        // A stored layout is applied only when the store has one for this key; column styles are
        // applied either way.
        if (const auto layout = store.read(it.key()))
            GridColumnLayout::apply(*grid, *layout);
        GridColumnLayout::applyColumnStyles(*grid);
    }
}

void ListTools::autoFitColumns() {
    if (TDBGrid* grid = activeGrid())
        grid->view()->resizeColumnsToContents();
}

void ListTools::toggleFitToScreen() {
    TDBGrid* grid = activeGrid();
    if (!grid)
        return;
    QHeaderView* header = grid->view()->horizontalHeader();
    // Section 0's mode decides. If it is stretched, all sections go back to interactive; otherwise
    // all stretch. A grid with no columns is set to stretch.
    const bool stretched = header->count() > 0 && header->sectionResizeMode(0) == QHeaderView::Stretch;
    header->setSectionResizeMode(stretched ? QHeaderView::Interactive : QHeaderView::Stretch);
}

bool ListTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_screen && event->type() == QEvent::Show && !m_restored) {
        // The flag is set before queueing, so later shows do not restore again.
        m_restored = true;
        // After the screen's own show has opened its list, so the columns are there.
        QMetaObject::invokeMethod(this, &ListTools::restoreLayouts, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace mirava
