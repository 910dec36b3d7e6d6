/*
 * Hosts one template in a main window: the canvas in a scroll area in the middle, the data tree
 * docked left and the property panel right, all sharing one ReportDesignDocument. Each command is
 * a QAction whose handler passes a lambda to the document's change(), so each edit becomes one
 * undo step over a copy of the state. The undo stack's clean flag drives the title marker and the
 * question asked on close.
 */
#include "reports/ReportDesigner.h"

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"
#include "reports/ReportDataTree.h"
#include "reports/ReportDesignCanvas.h"
#include "reports/ReportDesignDocument.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPreview.h"
#include "reports/ReportPropertyPanel.h"
#include "reports/ReportTemplateFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>

namespace mirava {

// The template is loaded in the initializer list, so a read failure throws out of the constructor
// before any widget exists.
ReportDesigner::ReportDesigner(const QString& path, ReportData data, QWidget* parent)
    : QMainWindow(parent), m_data(std::move(data)),
      m_document(std::make_unique<ReportDesignDocument>(ReportTemplateFile::load(path), path)) {
    setObjectName(QStringLiteral("reportDesigner"));
    // The canvas is made without a parent; setWidget gives the scroll area ownership of it.
    m_canvas = new ReportDesignCanvas(*m_document);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("designScroll"));
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setWidget(m_canvas);
    setCentralWidget(scroll);

    m_tree = new ReportDataTree(m_data);
    // The connection on changed() below refreshes this variable list after every edit, undo and
    // redo that emits it.
    m_tree->setVariables(m_document->report().variables);
    auto* dataDock = new QDockWidget(QStringLiteral("Veri"));
    dataDock->setObjectName(QStringLiteral("dataDock"));
    dataDock->setWidget(m_tree);
    addDockWidget(Qt::LeftDockWidgetArea, dataDock);

    m_properties = new ReportPropertyPanel(*m_document, m_data);
    auto* propertyDock = new QDockWidget(QStringLiteral("Özellikler"));
    propertyDock->setObjectName(QStringLiteral("propertyDock"));
    propertyDock->setWidget(m_properties);
    addDockWidget(Qt::RightDockWidgetArea, propertyDock);

    connect(m_document.get(), &ReportDesignDocument::changed, this,
            [this] { m_tree->setVariables(m_document->report().variables); });
    // Saving sets the stack clean, and undoing or redoing away from that point clears it; both
    // emit cleanChanged and redraw the title.
    connect(&m_document->undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    buildMenus();
    updateTitle();
    resize(1340, 820);
    // The page gets the room; the sides only as much as their names need.
    resizeDocks({dataDock, propertyDock}, {170, 330}, Qt::Horizontal);
}

ReportDesigner::~ReportDesigner() = default;

// The action is owned by the window and named so it can be found by name; an empty key sequence
// leaves it without a shortcut.
QAction* ReportDesigner::command(const QString& caption, const QString& name, const QKeySequence& key,
                                 const std::function<void()>& run) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, run);
    return action;
}

void ReportDesigner::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Dosya"));
    QAction* saveAction =
        command(QStringLiteral("&Kaydet"), QStringLiteral("save"), QKeySequence::Save, [this] { save(); });
    QAction* previewAction = command(QStringLiteral("Ö&nizle"), QStringLiteral("preview"),
                                     QKeySequence(Qt::Key_F5), [this] { preview(); });
    file->addAction(saveAction);
    file->addAction(previewAction);
    file->addAction(command(QStringLiteral("&Sayfa Ayarları"), QStringLiteral("pageSetup"), {},
                            [this] { editTemplate(ReportTemplateDialog::Page::Paper); }));
    file->addSeparator();
    file->addAction(
        command(QStringLiteral("&Kapat"), QStringLiteral("closeDesigner"), {}, [this] { close(); }));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("Dü&zen"));
    // QUndoStack's own actions enable themselves and show the next step's text, so they need no
    // handler here.
    QAction* undo = m_document->undoStack().createUndoAction(this, QStringLiteral("Geri Al"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_document->undoStack().createRedoAction(this, QStringLiteral("Yinele"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(command(QStringLiteral("&Kopyala"), QStringLiteral("copy"), QKeySequence::Copy,
                            [this] { copySelection(); }));
    edit->addAction(command(QStringLiteral("&Yapıştır"), QStringLiteral("paste"), QKeySequence::Paste,
                            [this] { paste(); }));
    edit->addAction(command(QStringLiteral("&Sil"), QStringLiteral("delete"), QKeySequence::Delete,
                            [this] { removeSelection(); }));
    QMenu* alignMenu = edit->addMenu(QStringLiteral("&Hizala"));
    const std::pair<ReportDesignEdit::Alignment, QString> alignments[] = {
        {ReportDesignEdit::Alignment::Left, QStringLiteral("Sola")},
        {ReportDesignEdit::Alignment::Right, QStringLiteral("Sağa")},
        {ReportDesignEdit::Alignment::Top, QStringLiteral("Üste")},
        {ReportDesignEdit::Alignment::Bottom, QStringLiteral("Alta")},
        {ReportDesignEdit::Alignment::SameWidth, QStringLiteral("Aynı Genişlik")},
        {ReportDesignEdit::Alignment::SameHeight, QStringLiteral("Aynı Yükseklik")}};
    for (const auto& [alignment, caption] : alignments)
        alignMenu->addAction(command(caption, QStringLiteral("align%1").arg(static_cast<int>(alignment)), {},
                                     [this, alignment] { align(alignment); }));

    QMenu* insert = menuBar()->addMenu(QStringLiteral("&Ekle"));
    QMenu* bands = insert->addMenu(QStringLiteral("&Bant"));
    // Walks the band kinds by number from 0 through Child, offering each kind in that range with
    // the same caption as the canvas strips.
    for (int k = 0; k <= static_cast<int>(ReportBand::Kind::Child); ++k) {
        const auto kind = static_cast<ReportBand::Kind>(k);
        bands->addAction(command(ReportDesignCanvas::kindCaption(kind),
                                 QStringLiteral("add%1").arg(bandKindName(kind)), {},
                                 [this, kind] { addBand(kind); }));
    }
    const std::pair<ReportObject::Kind, QString> objects[] = {
        {ReportObject::Kind::Text, QStringLiteral("Metin")},
        {ReportObject::Kind::Picture, QStringLiteral("Resim")},
        {ReportObject::Kind::Line, QStringLiteral("Çizgi")},
        {ReportObject::Kind::Rectangle, QStringLiteral("Dikdörtgen")}};
    QList<QAction*> objectActions;
    for (const auto& [kind, caption] : objects) {
        objectActions.append(command(caption, QStringLiteral("addObject%1").arg(static_cast<int>(kind)), {},
                                     [this, kind = kind] { addObject(kind); }));
        insert->addAction(objectActions.last());
    }

    QMenu* band = menuBar()->addMenu(QStringLiteral("B&ant"));
    band->addAction(
        command(QStringLiteral("Yukarı Taşı"), QStringLiteral("bandUp"), {}, [this] { moveBand(-1); }));
    band->addAction(
        command(QStringLiteral("Aşağı Taşı"), QStringLiteral("bandDown"), {}, [this] { moveBand(1); }));
    band->addAction(
        command(QStringLiteral("Bandı Sil"), QStringLiteral("removeBand"), {}, [this] { removeBand(); }));

    QMenu* report = menuBar()->addMenu(QStringLiteral("&Rapor"));
    report->addAction(command(QStringLiteral("&Değişkenler"), QStringLiteral("variables"), {},
                              [this] { editTemplate(ReportTemplateDialog::Page::Variables); }));
    report->addAction(command(QStringLiteral("&Script"), QStringLiteral("script"), {},
                              [this] { editTemplate(ReportTemplateDialog::Page::Script); }));

    auto* bar = addToolBar(QStringLiteral("Tasarım"));
    bar->setObjectName(QStringLiteral("designBar"));
    bar->setMovable(false);
    bar->addAction(saveAction);
    bar->addAction(previewAction);
    bar->addSeparator();
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();
    bar->addActions(objectActions);
}

// The [*] placeholder shows the modified marker only while windowModified is set, which follows
// the undo stack's clean flag.
void ReportDesigner::updateTitle() {
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1[*]").arg(QFileInfo(m_document->path()).fileName()));
    setWindowModified(m_document->isModified());
}

void ReportDesigner::addBand(ReportBand::Kind kind) {
    // The band is placed relative to the current band; the selection is cleared and the new band
    // becomes current, so later object commands target it.
    m_document->change(QStringLiteral("Bant Ekle"), [kind](ReportDesignDocument::State& state) {
        const int added = ReportDesignEdit::addBand(state.report, kind, state.band);
        state.selection.clear();
        state.band = added;
    });
}

void ReportDesigner::addObject(ReportObject::Kind kind) {
    // Objects need a band, so with no band the user is warned and nothing changes.
    if (m_document->report().bands.isEmpty())
        return ShowWarning(QStringLiteral("Önce bir bant ekleyin."));
    m_document->change(QStringLiteral("Nesne Ekle"), [kind](ReportDesignDocument::State& state) {
        // A current band of -1 or past the end falls back to band 0; for example, after removeBand
        // sets state.band to -1, the new object goes into the first band at point (0, 0).
        const int band = state.band >= 0 && state.band < state.report.bands.size() ? state.band : 0;
        state.selection = {ReportDesignEdit::addObject(state.report, band, kind, QPointF(0, 0), 0)};
        state.band = band;
    });
    // Focus moves to the canvas so the arrow keys act on the new object, now the whole selection.
    m_canvas->setFocus();
}

void ReportDesigner::copySelection() {
    m_clipboard = ReportDesignEdit::copy(m_document->report(), m_document->selection());
}

void ReportDesigner::paste() {
    if (m_clipboard.isEmpty() || m_document->report().bands.isEmpty())
        return;
    // The lambda reads m_clipboard through this when change() runs it; the pasted objects become
    // the selection, in a band chosen as in addObject.
    m_document->change(QStringLiteral("Yapıştır"), [this](ReportDesignDocument::State& state) {
        const int band = state.band >= 0 && state.band < state.report.bands.size() ? state.band : 0;
        state.selection = ReportDesignEdit::paste(state.report, band, m_clipboard);
        state.band = band;
    });
}

void ReportDesigner::removeSelection() {
    if (m_document->selection().isEmpty())
        return;
    // state.band is left as it was, so a later insert or paste still goes to that band.
    m_document->change(QStringLiteral("Sil"), [](ReportDesignDocument::State& state) {
        ReportDesignEdit::remove(state.report, state.selection);
        state.selection.clear();
    });
}

void ReportDesigner::align(ReportDesignEdit::Alignment alignment) {
    m_document->change(QStringLiteral("Hizala"), [alignment](ReportDesignDocument::State& state) {
        ReportDesignEdit::align(state.report, state.selection, alignment);
    });
}

void ReportDesigner::moveBand(int step) {
    m_document->change(QStringLiteral("Bant Taşı"), [step](ReportDesignDocument::State& state) {
        // The current band moves only when moveBand reports success; otherwise the state is
        // untouched and change() keeps no step. For example, with band 2 current and step -1,
        // success makes band 1 current.
        if (ReportDesignEdit::moveBand(state.report, state.band, state.band + step)) {
            state.band += step;
            state.selection.clear();
        }
    });
}

void ReportDesigner::removeBand() {
    if (m_document->currentBand() < 0)
        return;
    m_document->change(QStringLiteral("Bandı Sil"), [](ReportDesignDocument::State& state) {
        ReportDesignEdit::removeBand(state.report, state.band);
        state.selection.clear();
        // With the band gone none is current; addObject and paste then fall back to band 0.
        state.band = -1;
    });
}

void ReportDesigner::editTemplate(ReportTemplateDialog::Page page) {
    ReportTemplateDialog dialog(m_document->report(), page, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The edit holds the dialog by reference; change() calls it before returning, while the dialog
    // still exists, so the whole dialog result is one undo step.
    m_document->change(QStringLiteral("Rapor Ayarları"),
                       [&dialog](ReportDesignDocument::State& state) { dialog.applyTo(state.report); });
}

bool ReportDesigner::save() {
    // A MiravaError from writing is shown and turned into false, which closeEvent uses to keep the
    // window open.
    try {
        m_document->save();
        return true;
    } catch (const MiravaError& error) {
        ShowError(error.text());
        return false;
    }
}

ReportPreview* ReportDesigner::preview() {
    PreparedReport prepared;
    try {
        // Layout uses the template in memory, unsaved changes included.
        ReportLayout layout(m_document->report(), m_data, m_environment);
        prepared = layout.prepare();
    } catch (const MiravaError& error) {
        ShowError(error.text());
        return nullptr;
    }
    ReportOutput::PreviewOptions options;
    options.title = QFileInfo(m_document->path()).completeBaseName();
    auto* window = new ReportPreview(std::move(prepared), options, this);
    // Each call makes a new child preview that deletes itself when closed, so several can be open
    // at once.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void ReportDesigner::closeEvent(QCloseEvent* event) {
    if (!m_document->isModified())
        return event->accept();
    // Yes closes only when saving succeeds, so a failed write keeps the window and its changes; No
    // closes without saving; Cancel keeps the window open.
    switch (Confirm3(QStringLiteral("%1 raporundaki değişiklikler kaydedilsin mi?")
                         .arg(QFileInfo(m_document->path()).fileName()))) {
    case ConfirmResult::Yes:
        if (save())
            return event->accept();
        return event->ignore();
    case ConfirmResult::No:
        return event->accept();
    case ConfirmResult::Cancel:
        return event->ignore();
    }
}

} // namespace mirava
