/*
 * Runs the standard list-and-card screen: one widget holding three stacked pages, the list (TSG),
 * the card (TSR) and the detail list (TSD), over a list dataset, a detail dataset tied to it as
 * master, and optional record lines a descendant supplies. Toolbar commands, keys and grid
 * activations are checked through StdCommandRules against the user's rights and a Situation built
 * from the page and dataset states; updateActions recomputes action enabling, the update kinds the
 * dependent datasets may write and card locking after each state change. Configuration is read
 * once, on the first prepareOpen or show; Filitrele then rebuilds the list query from the grid,
 * search, period, tab and branch filters. Save settles the card's rows, posts the list, lines and
 * caches, then closes, returns to the list or stays, according to AP, Browser and
 * KaydettenSonraKapatma.
 */
#include "screens/TFStdDev.h"

#include "data/Counters.h"
#include "data/DbErrorInfo.h"
#include "data/TDDSetModel.h"
#include "data/TDDTransaction.h"
#include "data/lists/BranchChoices.h"
#include "data/lists/BranchFilter.h"
#include "data/lists/GridFilterTranslator.h"
#include "data/lists/ListRefresh.h"
#include "data/lists/PeriodRange.h"
#include "data/lists/TabStrip.h"
#include "datamodule/Messages.h"
#include "datamodule/PasswordPrompt.h"
#include "datamodule/SqlRoutines.h"
#include "datamodule/TFSDM.h"
#include "datamodule/TranslateText.h"
#include "foundation/IniSettings.h"
#include "foundation/MiravaError.h"
#include "foundation/ProgramInfo.h"
#include "foundation/SqlQuote.h"
#include "reports/ReportFolders.h"
#include "reports/TFRaporSec.h"
#include "screens/CheckListDialog.h"
#include "screens/ColumnLayoutStore.h"
#include "screens/FieldBinder.h"
#include "screens/ListTools.h"
#include "screens/ListViewSwitches.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "screens/StdFormRules.h"
#include "screens/TDBGrid.h"
#include "screens/TFOptions.h"
#include "screens/ValueLists.h"
#include "screens/WidgetTreeFilter.h"
#include "users/Rights.h"
#include "users/TFYetkiTDev.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace mirava {

namespace {
// The action is parented to the screen, so Qt frees it with the screen; the object name lets other
// code find it by name.
QAction* action(QObject* parent, const QString& name, const QString& caption) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(name);
    return a;
}

// Only Edit and Insert count as typing; every other state counts as not editing.
bool editing(const TDDSet& ds) {
    return ds.state() == TDDSet::State::Edit || ds.state() == TDDSet::State::Insert;
}

// True only with a transaction that caches updates; such datasets are committed through the
// transaction's Post and dropped through its Cancel.
bool cached(const TDDSet& ds) {
    return ds.eTransaction() && ds.eTransaction()->CachedUpdates;
}

using Command = StdCommandRules::Command;

// Makes an editor of the card take no input, or gives it back; false when it is no editor.
bool lockEditor(QWidget* editor, bool locked) {
    // Text and spin editors become read-only, keeping their text selectable; combo boxes, check
    // boxes and radio buttons have no read-only mode, so they are disabled instead.
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setReadOnly(locked);
    else if (auto* e = qobject_cast<QAbstractSpinBox*>(editor))
        e->setReadOnly(locked);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(editor))
        e->setReadOnly(locked);
    else if (auto* e = qobject_cast<QTextEdit*>(editor))
        e->setReadOnly(locked);
    else if (qobject_cast<QComboBox*>(editor) || qobject_cast<QCheckBox*>(editor) ||
             qobject_cast<QRadioButton*>(editor))
        editor->setEnabled(!locked);
    else
        return false;
    return true;
}

bool editorLocked(const QWidget* editor) {
    // Any widget not matched above counts as locked when it is disabled.
    if (auto* e = qobject_cast<const QLineEdit*>(editor))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(editor))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(editor))
        return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(editor))
        return e->isReadOnly();
    return !editor->isEnabled();
}

// The editors of a card, each once: a combo box's own line edit and a grid's cells are not editors
// of their own (grids follow their datasets' rights).
void collectEditors(QWidget* parent, QVector<QWidget*>& editors) {
    // Recursion stops at an editor, so a combo box's inner line edit is never collected, and grids
    // are skipped along with their cells.
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<TDBGrid*>(child))
            continue;
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
            qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child) ||
            qobject_cast<QComboBox*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QRadioButton*>(child))
            editors.append(child);
        else
            collectEditors(child, editors);
    }
}
} // namespace

// Order matters: the binder and actions must exist before the toolbar uses them, and buildPages
// creates m_grid before ListTools and the grid connections below use it; applyRights comes last,
// once every action and grid it touches exists.
TFStdDev::TFStdDev(TFSDM& dm, const QString& formName, const QString& caption, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_formName(formName), m_list(std::make_unique<TDDSet>(dm.DB())),
      m_detail(std::make_unique<TDDSet>(dm.DB())) {
    setObjectName(formName);
    setWindowTitle(caption);
    m_list->setObjectName("tDBG");
    m_detail->setObjectName("TDBD");
    m_binder = new FieldBinder(*m_list, this);
    buildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* a :
         {AEkle, AYenile, AGor, ASil, ASec, ACogalt, ADetay, AKaydet, AVazgec, AFilitre, AYazdir, Kapat})
        toolbar->addAction(a);
    layout->addWidget(toolbar);
    auto* titleBar = new QWidget(this);
    buildTitleBar(titleBar);
    layout->addWidget(titleBar);
    buildPages();
    m_listTools = new ListTools(*this, dm);
    titleBar->layout()->addWidget(m_listTools->button());
    layout->addWidget(m_pages, 1);
    auto* status = new QHBoxLayout;
    m_state = new QLabel(this);
    m_state->setObjectName("stateText");
    m_rowIndicator = new QLabel(this);
    m_rowIndicator->setObjectName("rowIndicator");
    // Fixed widths: a changing count or state must not lay the whole window out and repaint it.
    m_rowIndicator->setFixedWidth(
        m_rowIndicator->fontMetrics().horizontalAdvance(QStringLiteral("000000 / 000000")));
    m_state->setFixedWidth(m_state->fontMetrics().horizontalAdvance(QStringLiteral("Filtreleniyor ")) * 2);
    m_state->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* navigation = new QToolBar(this);
    for (QAction* a : {AIlkKayit, AOnceki, ASonraki, ASonKayit})
        navigation->addAction(a);
    status->addWidget(navigation);
    status->addWidget(m_rowIndicator);
    status->addStretch(1);
    status->addWidget(m_state);
    layout->addLayout(status);

    connect(m_list.get(), &TDDSet::stateChanged, this, &TFStdDev::updateActions);
    connect(m_list.get(), &TDDSet::dataReset, this, &TFStdDev::updateActions);
    // Once the list leaves Insert, m_newRecord is cleared. On the card, open lines that are not
    // being typed into are CloseOpen'ed when the current row changes, as PCChange and Navigate do
    // for the detail list.
    connect(m_list.get(), &TDDSet::currentChanged, this, [this] {
        if (m_list->state() != TDDSet::State::Insert)
            m_newRecord = false;
        RecordNoShow();
        updateTitle();
        updateActions();
        if (m_lines && currentPage() == TSR && m_lines->isOpen() && !editing(*m_lines))
            m_lines->CloseOpen();
    });
    // The grid's criteria are translated in the database's dialect; the reservation parameter
    // defaults to "1", so an unset parameter turns on contains-search for guest names, and any
    // other value turns it off.
    connect(m_grid, &TDBGrid::filterChanged, this, [this] {
        FGridFilter = GridFilterTranslator::translate(
            m_grid->criteria(), m_dm.DB().dialect(),
            m_dm.params().ReadParam("Rezervasyon", "Misafir adi filtresinde otomatik iceren aramasi kullan",
                                    "1") == QLatin1String("1"));
        Filitrele();
    });
    // A pending edit is posted first; postBeforeRefresh throws when that fails, so the list is
    // never closed over an unsaved row. Closing makes Filitrele read it again in the new order.
    connect(m_grid, &TDBGrid::orderChanged, this, [this](const QString& order) {
        postBeforeRefresh();
        m_list->close();
        m_list->eOrder = order;
        Filitrele();
    });
    // Keys and double clicks run the commands as their buttons do, under the same rule.
    connect(m_grid, &TDBGrid::addRequested, AEkle, &QAction::trigger);
    // Screen keys and the wheel are seen before the screen's own controls, not in other windows.
    m_screenEvents = new WidgetTreeFilter(
        *this, [this](QWidget* target, QEvent* event) { return screenEvent(target, event); });
    // In select mode a double click chooses the row; otherwise it edits when the Edit rule allows
    // and shows the row read-only when it does not.
    connect(m_grid, &TDBGrid::rowActivated, this, [this] {
        if (SecModu)
            ASec->trigger();
        else if (commandEnabled(Command::Edit))
            AYenile->trigger();
        else
            AGor->trigger();
    });
    applyRights();
}

TFStdDev::~TFStdDev() {
    // The widgets freed after this body must not reach a screen that is gone.
    delete m_screenEvents;
    // The grids are destroyed after the datasets they show: let go of them first.
    for (TDBGrid* grid : {m_grid, m_linesGrid, m_detailGrid})
        grid->setDataset(nullptr);
}

void TFStdDev::buildActions() {
    AEkle = action(this, "AEkle", "&Ekle ");
    AYenile = action(this, "AYenile", "&Yenile");
    AGor = action(this, "AGor", "&Göster");
    ASil = action(this, "ASil", "&Sil");
    ASec = action(this, "ASec", "Se&ç");
    ACogalt = action(this, "ACogalt", "K&opyala");
    ADetay = action(this, "ADetay", "&Detaylar");
    AKaydet = action(this, "AKaydet", "&Kaydet");
    AVazgec = action(this, "AVazgec", "&Vazgeç");
    Kapat = action(this, "Kapat", "Kapa&t");
    // WidgetWithChildrenShortcut limits Escape to the times focus is inside this screen; the
    // action is also added to the screen itself, because a shortcut fires only for an action added
    // to a widget.
    Kapat->setShortcut(Qt::Key_Escape);
    Kapat->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Kapat);
    AIlkKayit = action(this, "AIlkKayit", "Ilk Kayit");
    AOnceki = action(this, "AOnceki", "Önceki");
    ASonraki = action(this, "ASonraki", "Sonraki");
    ASonKayit = action(this, "ASonKayit", "Son Kayit");
    ADgeri = action(this, "ADgeri", "Geri");
    ADYenile = action(this, "ADYenile", "Yenile");
    AFilitre = action(this, "AFilitre", "&Filitrele");
    AYazdir = action(this, "AYazdir", "Ya&zdır");
    connect(AYazdir, &QAction::triggered, this, showingFailure([this] { Print(); }));
    connect(AEkle, &QAction::triggered, this, showingFailure([this] { Add(); }));
    connect(AYenile, &QAction::triggered, this, showingFailure([this] { Edit(); }));
    connect(AGor, &QAction::triggered, this, showingFailure([this] { View(); }));
    connect(ASil, &QAction::triggered, this, showingFailure([this] { Delete(); }));
    connect(ASec, &QAction::triggered, this, showingFailure([this] { Select(); }));
    connect(ACogalt, &QAction::triggered, this, showingFailure([this] { Clone(); }));
    connect(ADetay, &QAction::triggered, this, showingFailure([this] { Detail(); }));
    connect(AKaydet, &QAction::triggered, this, showingFailure([this] { Save(); }));
    connect(AVazgec, &QAction::triggered, this, showingFailure([this] { Cancel(); }));
    connect(Kapat, &QAction::triggered, this, showingFailure([this] { CloseScreen(); }));
    connect(AIlkKayit, &QAction::triggered, this, showingFailure([this] { Navigate(First); }));
    connect(AOnceki, &QAction::triggered, this, showingFailure([this] { Navigate(Prior); }));
    connect(ASonraki, &QAction::triggered, this, showingFailure([this] { Navigate(Next); }));
    connect(ASonKayit, &QAction::triggered, this, showingFailure([this] { Navigate(Last); }));
    connect(ADgeri, &QAction::triggered, this, showingFailure([this] { showPage(TSG); }));
    connect(ADYenile, &QAction::triggered, this, showingFailure([this] { reopenDetail(); }));
    // On the detail page only the detail list is read again; elsewhere a pending list edit is
    // posted, or the call throws, and the list is closed so Filitrele reopens it.
    connect(AFilitre, &QAction::triggered, this, showingFailure([this] {
                if (currentPage() == TSD) {
                    reopenDetail();
                } else {
                    postBeforeRefresh();
                    m_list->close();
                    Filitrele();
                }
            }));
}

void TFStdDev::buildTitleBar(QWidget* titleBar) {
    auto* bar = new QHBoxLayout(titleBar);
    bar->setContentsMargins(4, 0, 4, 0);
    m_title = new QLabel(this);
    m_title->setObjectName("captionLine");
    QFont font = m_title->font();
    font.setBold(true);
    // The caption line uses the widget's font in bold at 1.2 times its size.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_title->setFont(font);
    bar->addWidget(m_title, 1);

    m_periodBar = new QWidget(this);
    auto* period = new QHBoxLayout(m_periodBar);
    period->setContentsMargins(0, 0, 0, 0);
    m_firstDate = new QDateEdit(this);
    m_firstDate->setObjectName("IlkTarih");
    m_firstDate->setToolTip("Ilk Tarih");
    m_lastDate = new QDateEdit(this);
    m_lastDate->setObjectName("SonTarih");
    m_lastDate->setToolTip("Son Tarih");
    for (QDateEdit* edit : {m_firstDate, m_lastDate}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat("dd.MM.yyyy");
    }
    // PeriodRange::lastFollowsFirst decides the last date whenever the first changes, so moving
    // the first date can also move the last.
    connect(m_firstDate, &QDateEdit::dateChanged, this, [this](const QDate& first) {
        m_lastDate->setDate(PeriodRange::lastFollowsFirst(first, m_lastDate->date()));
    });
    auto* periods = new QToolButton(this);
    periods->setText("Tarih  Aralığı");
    periods->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(periods);
    for (const char* name : {"Bugün", "Bu Hafta", "Bu Ay", "Geçen Ay", "Bu Yıl"}) {
        const QString text = QString::fromUtf8(name);
        // A name PeriodRange::forName does not know changes nothing; a known one sets both dates
        // and refilters through AFilitre, so the detail page refilters its own list.
        menu->addAction(text, this, [this, periods, text] {
            if (const auto range = PeriodRange::forName(text, QDate::currentDate())) {
                periods->setText(text);
                setPeriod(range->first, range->second);
                AFilitre->trigger();
            }
        });
    }
    periods->setMenu(menu);
    // Quick buttons for "Bu Ay" and "Bu Hafta" set the same period as the matching menu entry and
    // also rename the period button.
    auto quick = [this, periods](const QString& name) {
        auto* button = new QToolButton(this);
        button->setText(name);
        connect(button, &QToolButton::clicked, this, [this, periods, name] {
            const auto range = PeriodRange::forName(name, QDate::currentDate());
            periods->setText(name);
            setPeriod(range->first, range->second);
            AFilitre->trigger();
        });
        return button;
    };
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_firstDate, m_lastDate, periods, quick("Bu Ay"), quick("Bu Hafta")})
        period->addWidget(w);
    // PCChange shows the period bar on the detail page, and on the list page only when a date
    // column is configured.
    m_periodBar->setVisible(false);
    bar->addWidget(m_periodBar);

    auto* branches = new QToolButton(this);
    branches->setObjectName("Subeler");
    branches->setText("Şubeler");
    connect(branches, &QToolButton::clicked, this, &TFStdDev::chooseBranches);
    m_branchLabel = new QLabel(this);
    bar->addWidget(branches);
    bar->addWidget(m_branchLabel);
    auto* sql = new QToolButton(this);
    sql->setText("SQL");
    connect(sql, &QToolButton::clicked, this, &TFStdDev::showSql);
    bar->addWidget(sql);
    auto* tools = new QToolButton(this);
    tools->setObjectName("tools");
    tools->setText("Araçlar");
    tools->setPopupMode(QToolButton::InstantPopup);
    buildToolsMenu(tools);
    bar->addWidget(tools);
}

void TFStdDev::buildPages() {
    // Pages are added in the order list, card, detail; that order must match the TSG, TSR and TSD
    // values, because currentPage returns the stack index and showPage sets it from a Page value.
    m_pages = new QStackedWidget(this);
    auto* listPage = new QWidget(this);
    listPage->setObjectName("TSG");
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabBar(listPage);
    m_tabs->setVisible(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // Index -1 comes when the bar is emptied; that case and a screen without a tab column are
        // ignored.
        if (index < 0 || m_config.tabColumn.isEmpty())
            return;
        TabFilitresi = TabStrip::condition(m_tabs->tabText(index), m_config.tabColumn, m_dm.DB().dialect());
        Filitrele();
    });
    m_grid = new TDBGrid(listPage);
    m_grid->setObjectName("DBG");
    m_grid->setDataset(m_list.get());
    listLayout->addWidget(m_tabs);
    listLayout->addWidget(m_grid);

    auto* cardPage = new QWidget(this);
    cardPage->setObjectName("TSR");
    auto* cardLayout = new QVBoxLayout(cardPage);
    m_cardArea = new QWidget(cardPage);
    m_cardArea->setObjectName("cardArea");
    cardLayout->addWidget(m_cardArea);
    // The record-lines grid stays hidden until setRecordLines gives it a dataset, which also keeps
    // linesShown() false until then.
    m_linesGrid = new TDBGrid(cardPage);
    m_linesGrid->setObjectName("RDBD");
    m_linesGrid->setVisible(false);
    m_linesGrid->setMemoryFiltering(true);
    m_linesGrid->setNavigatorVisible(true);
    cardLayout->addWidget(m_linesGrid, 1);

    auto* detailPage = new QWidget(this);
    detailPage->setObjectName("TSD");
    auto* detailLayout = new QVBoxLayout(detailPage);
    auto* detailBar = new QToolBar(detailPage);
    detailBar->addAction(ADgeri);
    detailBar->addAction(ADYenile);
    detailLayout->addWidget(detailBar);
    m_detailGrid = new TDBGrid(detailPage);
    m_detailGrid->setObjectName("DBD");
    m_detailGrid->setDataset(m_detail.get());
    detailLayout->addWidget(m_detailGrid);

    m_pages->addWidget(listPage);
    m_pages->addWidget(cardPage);
    m_pages->addWidget(detailPage);
}

void TFStdDev::buildToolsMenu(QToolButton* button) {
    auto* menu = new QMenu(button);
    menu->addAction("Kayıt Geçmişi", this, [this] {
        // The key is the first field of the current row as text; an empty list gives an empty key,
        // and the history screen is filtered on the key and the list's table.
        const QString key =
            m_list->isEmpty() ? QString() : m_list->value(m_list->fieldInfo(0).name).toString();
        ScreenOpener::ShowForm(m_dm, "TFKayitGecmisi", 0, 0, false,
                               "KAYITNO = " + SqlQuote(key) +
                                   " AND TABLOADI = " + SqlQuote(m_list->TableNameFind()));
    });
    menu->addAction("Form Yetki Tanımları", this, [this] {
        if (!PasswordPrompt(m_dm).AskSystemPassword())
            return;
        ScreenOpener::ShowForm(m_dm, "TFYetkiTDev", 0, 0, true, {}, [this](QWidget& rights) {
            static_cast<TFYetkiTDev&>(rights).setForm(windowTitle());
        });
        ClearRightsCache();
    });
    menu->addAction("Form Çalışma Parametreleri", this, [this] {
        if (PasswordPrompt(m_dm).AskSystemPassword())
            ScreenOpener::ShowForm(m_dm, "TFConfig", 0, 0, false,
                                   "PROGNAME = " + SqlQuote(ProgramInfo::programName()) +
                                       " AND SECTIONSTR LIKE " + SqlQuote(windowTitle() + "%"));
    });
    menu->addAction("Form Tasarımı", this, [this] {
        if (PasswordPrompt(m_dm).AskSystemPassword())
            ScreenOpener::ShowForm(m_dm, "TFFormListesi", 0, 0, false,
                                   "FORMADI = " + SqlQuote(m_formName.toUpper()));
    });
    // Stores 2 for a maximized window, the value readConfiguration checks to maximize again.
    menu->addAction("Form Boyutlarını Kaydet", this, [this] {
        if (Confirm("Form Boyutları Değiştirilecektir; Emin misiniz ?"))
            m_config.saveSize(m_dm, isMaximized() ? 2 : 0, width(), height());
    });
    menu->addAction("Form Tasarımını Sil", this, [this] {
        if (!Confirm("Kullanıcı Form Dizaynı Silinecektir; Emin misiniz ?"))
            return;
        FormConfig::remove(m_dm, m_formName);
        if (Confirm("Kolon Tasarımları da Silinsin mi ?"))
            ColumnLayoutStore(m_dm, m_formName).remove();
        ShowMsg("Lütfen Formu Kapatıp Tekrar Açınız");
    });
    menu->addAction("Zorunlu Alanları Seç", this, [this] {
        // Users below authority level 5 are refused before the list of fields is even built.
        if (m_dm.ctx().authorityLevel < 5) {
            ShowError("Yetki Seviyesi 5 ten küçük olduğu için yapılamaz.");
            return;
        }
        QVector<CheckListDialog::Entry> entries;
        for (const QString& field : m_list->fieldNames())
            entries.append({m_binder->label(field), field, m_config.isRequired(field)});
        if (const auto ticked = CheckListDialog::choose(this, "Zorunlu Alanları Seç", entries))
            m_config.saveRequired(m_dm, *ticked);
    });
    // Turns on editing in the list and re-evaluates card locking; without the change right it
    // throws, so showingFailure reports the refusal.
    menu->addAction("Listeden Oto Edit", this, showingFailure([this] {
                        if (!m_rights.YetkiYenile)
                            throw MiravaError(QStringLiteral("Yetkiniz Yok"));
                        m_autoEdit = true;
                        m_grid->setEditable(true);
                        updateCardEditing();
                    }));
    menu->addAction("TL-YTL Dönüsüm", this,
                    [this] { ScreenOpener::ShowForm(m_dm, "TFYTLCevir", 0, 0, true); });
    menu->addMenu(new ListViewSwitches(*this, menu));
    button->setMenu(menu);
}

// Supplies the values a new stored configuration starts from; the list counts as editable only
// when the card has no bound editors.
FormDefaults TFStdDev::defaults() const {
    FormDefaults d;
    d.formName = m_formName;
    d.caption = windowTitle();
    d.tableName = m_list->eTableName;
    d.filter = m_list->eFilter;
    d.columns = m_list->eColumns;
    d.order = m_list->eOrder;
    d.width = width();
    d.height = height();
    d.listEditable = m_binder->editors().isEmpty();
    return d;
}

void TFStdDev::readConfiguration() {
    // Returns at once only once a configuration has loaded; if loadOrCreate gives an unloaded one,
    // the next call tries again.
    if (m_config.loaded)
        return;
    m_config = FormConfig::loadOrCreate(m_dm, defaults());
    updateGridEditing();
    if (!m_config.loaded)
        return;
    m_detailGrid->setEditable(m_config.detailEditable);
    // The detail list is tied to the list as master, with a filter of the form
    // detailKey=masterKey; for example detailKey "FISNO" and masterKey "NO" give "FISNO=NO".
    if (!m_config.detailTable.isEmpty()) {
        m_detail->close();
        m_detail->eTableName = m_config.detailTable;
        m_detail->eMasterDetayFilter = m_config.detailKey + "=" + m_config.masterKey;
        m_detail->setMasterDataSet(m_list.get());
    }
    if (!m_config.dateColumn.isEmpty()) {
        // A period code PeriodRange does not know falls back to the current month.
        const auto range = PeriodRange::forCode(m_config.periodCode, QDate::currentDate())
                               .value_or(PeriodRange::forName("Bu Ay", QDate::currentDate()).value());
        setPeriod(range.first, range.second);
    }
    buildTabs();
    const auto overrides = m_config.overrides();
    // Each override renames the child, whether a label or a button, whose object name matches the
    // key; labels are looked for first.
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it) {
        if (auto* label = findChild<QLabel*>(it.key()))
            label->setText(it.value());
        else if (auto* button = findChild<QAbstractButton*>(it.key()))
            button->setText(it.value());
    }
    // Window state 2 maximizes the screen; otherwise a stored size is used only when both sides
    // exceed 100, so 80 × 600 leaves the screen as it is.
    if (m_config.windowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (m_config.width > 100 && m_config.height > 100)
        resize(m_config.width, m_config.height);
}

// Captions come from the first column of tabSql's rows together with the configured tabs; a blank
// or failing query contributes nothing.
void TFStdDev::buildTabs() {
    if (m_config.tabColumn.isEmpty())
        return;
    QStringList fromQuery;
    QueryResult rows;
    if (!m_config.tabSql.trimmed().isEmpty() && m_dm.DB().run(m_config.tabSql, {}, &rows)) {
        for (int r = 0; r < rows.rowCount(); ++r)
            fromQuery.append(rows.value(r, 0).toString());
    }
    // Signals are blocked so that adding tabs does not run the tab filter and Filitrele once per
    // tab.
    const QSignalBlocker block(m_tabs);
    for (const QString& caption : TabStrip::captions(fromQuery, m_config.tabs))
        m_tabs->addTab(caption);
    // The bar is shown only when it holds at least two tabs.
    m_tabs->setVisible(m_tabs->count() > 1);
    if (m_config.tabWidth > 0)
        m_tabs->setStyleSheet(
            QStringLiteral("QTabBar::tab { width: %1px; height: 24px; }").arg(m_config.tabWidth));
}

void TFStdDev::setPeriod(const QDate& first, const QDate& last) {
    m_firstDate->setDate(first);
    m_lastDate->setDate(last);
}

// The screen's own filter is the eFilter captured by the first prepareOpen, so repeated calls
// never pile up old filters; for example own "A=1" and filter "B=2" give "A=1 AND B=2", and a
// blank own filter gives just the filter.
bool TFStdDev::reopenWithFilter(const QString& filter) {
    const QString own = m_ownFilter.value_or(m_list->eFilter);
    m_list->eFilter = own.trimmed().isEmpty()      ? filter
                      : filter.trimmed().isEmpty() ? own
                                                   : own + " AND " + filter;
    m_list->close();
    return Filitrele();
}

// A reused screen reloads only when the opening filter differs from the one stored in the
// openFilter property; mode 1 puts the row in edit when the dataset allows changes.
void TFStdDev::reuse(int mode, const QString& filter) {
    applyRights();
    if (property("openFilter").toString() != filter) {
        setProperty("openFilter", filter);
        reopenWithFilter(filter);
    }
    if (mode == 1 && m_list->allows(TDDSet::ukModify))
        m_list->edit();
}

// AP keeps the absolute mode, so -1 also yields 1. Mode -1 opens an empty list and appends a new
// row, mode 1 opens the rows matching the filter on the card, and any other mode only adds the
// filter to eFilter. The warning is written only for a refused insert or a row that was not found.
bool TFStdDev::prepareOpen(int mode, const QString& filter, QString* warning) {
    applyRights();
    readConfiguration();
    if (!m_ownFilter)
        m_ownFilter = m_list->eFilter;
    AP = std::abs(mode);
    if (mode == -1) {
        // A new row is an add, whichever way it is asked for.
        if (!commandEnabled(Command::Add)) {
            if (warning && !m_rights.YetkiEkle)
                *warning = TDDSet::refusalText(TDDSet::ukInsert);
            return false;
        }
        AP = 1;
        m_list->close();
        // The filter "1=0" opens the list with no rows, so append starts a new row without reading
        // the table.
        m_list->eFilter = QStringLiteral("1=0");
        if (!Filitrele() || !m_list->append())
            return false;
        m_newRecord = true;
        showPage(TSR);
        return true;
    }
    if (mode == 1) {
        m_list->close();
        m_list->eFilter = filter;
        if (!Filitrele())
            return false;
        if (m_list->isEmpty()) {
            if (warning)
                *warning = "Aradığınız kayıt bulunmadı ! (" + m_list->buildSelect() + ")";
            return false;
        }
        // Opened on a row to change it; a user who may only choose it sees it unchanged.
        m_autoEdit = m_rights.YetkiYenile;
        if (m_list->allows(TDDSet::ukModify))
            m_list->edit();
        showPage(TSR);
        return true;
    }
    if (!filter.trimmed().isEmpty())
        m_list->eFilter = m_list->eFilter.trimmed().isEmpty() ? filter : m_list->eFilter + " AND " + filter;
    return true;
}

void TFStdDev::setSelectMode(bool on) {
    SecModu = on;
    // Turning select mode off leaves Modal as it was.
    Modal = on || Modal;
}

// The screen is moved into a temporary dialog of at least 900 × 600 and back to its old parent
// after exec; a row chosen through Select makes the result kSelected whatever the dialog returned.
int TFStdDev::execModal() {
    Modal = true;
    QDialog host(parentWidget());
    host.setWindowTitle(windowTitle());
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* previousParent = parentWidget();
    setParent(&host);
    layout->addWidget(this);
    host.resize(std::max(width(), 900), std::max(height(), 600));
    m_modalHost = &host;
    const int result = host.exec();
    layout->removeWidget(this);
    setParent(previousParent);
    m_modalHost = nullptr;
    return Secildi ? kSelected : result;
}

// Inside execModal the host dialog ends with the result; otherwise the screen just closes.
void TFStdDev::done(int result) {
    if (m_modalHost) {
        m_modalHost->done(result);
        return;
    }
    close();
}

void TFStdDev::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Another user may have logged in since the screen was last shown.
    applyRights();
    // Everything below runs only on the first show, after rights are read again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    readConfiguration();
    branchList = m_dm.ctx().userBranchCodes;
    m_branchLabel->setText(branchList);
    // A list that fails to open on first show offers AlterTable, with the dataset's error in the
    // question.
    if (!m_list->isOpen() && (!m_list->eTableName.isEmpty() || !m_list->commandText.isEmpty()) &&
        !Filitrele()) {
        const QString message = m_list->lastError();
        if (Confirm(TranslateText("Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi?") + "\n" +
                    TranslateText("Hata Mesajı") + " : " + message + " " + m_list->objectName()))
            m_list->AlterTable();
    }
    Secildi = false;
    // The detail page opens only through its command, which asks its right.
    showPage(AP == 1 ? TSR : TSG);
    if (AP == 2)
        Detail();
    ScreenOpener::recordCaption(m_dm, windowTitle());
    m_grid->view()->setFocus();
}

void TFStdDev::postBeforeRefresh() {
    // With AP 1 nothing is posted here; otherwise a list row being typed is posted and a failure
    // throws, so callers never close the list over it.
    if (AP != 1 && editing(*m_list) && !m_list->post())
        throw MiravaError(QStringLiteral("Kayıt yapılamadı : %1").arg(m_list->lastError()));
}

bool TFStdDev::Filitrele() {
    postBeforeRefresh();
    ListRefresh::Inputs inputs;
    // Both filters non-blank gives "(A) AND (B)" for grid filter A and search filter B; otherwise
    // the two strings are simply joined.
    inputs.gridFilter = FGridFilter.trimmed().isEmpty() || SearchFilter.trimmed().isEmpty()
                            ? FGridFilter + SearchFilter
                            : "(" + FGridFilter + ") AND (" + SearchFilter + ")";
    // The period applies only with a date column and not while the card is shown.
    inputs.periodShown = !m_config.dateColumn.isEmpty() && currentPage() != TSR;
    inputs.periodColumn = m_config.dateColumn;
    inputs.firstDate = m_firstDate->date();
    inputs.lastDate = m_lastDate->date();
    inputs.tabCondition = TabFilitresi;
    inputs.branchSelectorShown = true;
    inputs.branchSelectorList = branchList;
    inputs.userBranchList = m_dm.ctx().userBranchCodes;
    // A footer totals what the list holds: while it shows, the list is read whole.
    inputs.maxRows = m_grid->footerVisible() ? 0 : unfilteredRowLimit();
    const bool open = ListRefresh::apply(*m_list, ListRefresh::build(inputs, *m_list));
    // Errors are shown only after the first show; before that showEvent handles a failed open
    // itself.
    if (!open && m_shownOnce)
        ShowError(m_list->lastError());
    RecordNoShow();
    return open;
}

int TFStdDev::unfilteredRowLimit() const {
    // The configured limit once a configuration has loaded, otherwise the startup list size.
    return m_config.loaded ? m_config.maxRows : m_dm.startup().listSize;
}

int TFStdDev::currentPage() const {
    return m_pages->currentIndex();
}

void TFStdDev::showPage(Page page) {
    // Leaving the detail page closes its list: what was typed there is saved or dropped first.
    if (currentPage() == TSD && page != TSD && !settleDetail())
        return;
    if (currentPage() == TSR && page != TSR && !settleCardRows())
        return;
    if (page != TSR) {
        // Back on the list the card's next row starts over: auto-edit by right 3, no new row.
        m_newRecord = false;
        m_autoEdit = m_rights.YetkiYenile;
    }
    // A card exists when editors are bound, the configuration keeps the card page, or record lines
    // are set; without one a request for the card shows the list with the current row selected.
    const bool hasCard = !m_binder->editors().isEmpty() || m_config.keepCardPage || m_lines;
    if (page == TSR && !hasCard) {
        m_pages->setCurrentIndex(TSG);
        m_grid->view()->setFocus();
        if (m_list->recNo() >= 0)
            m_grid->view()->setCurrentIndex(m_grid->model()->index(m_list->recNo(), 0));
    } else {
        m_pages->setCurrentIndex(page);
    }
    // PCChange always runs afterwards, so datasets, title and actions follow the page actually
    // shown.
    PCChange();
}

void TFStdDev::PCChange() {
    const int page = currentPage();
    m_periodBar->setVisible(page == TSD || (page == TSG && !m_config.dateColumn.isEmpty()));
    // Entering the detail page reads the detail list again when it has a table and moves to its
    // last row; every other page closes it.
    if (page == TSD) {
        if (!m_detail->eTableName.isEmpty())
            m_detail->CloseOpen();
        m_detail->last();
    } else if (m_detail->isOpen()) {
        m_detail->close();
    }
    if (m_lines) {
        // Lines open on the card and close elsewhere, except while a line is being typed.
        if (page == TSR && !m_lines->isOpen())
            m_lines->open();
        else if (page != TSR && m_lines->isOpen() && !editing(*m_lines))
            m_lines->close();
    }
    updateTitle();
    updateActions();
}

// Setting lines also wraps their BeforeInsert handler. A new header row is saved first and a
// failed save aborts the insert with TDDAbort. A MiravaError from the earlier handler is shown,
// and the insert still goes on.
void TFStdDev::setRecordLines(TDDSet* lines) {
    m_lines = lines;
    m_linesGrid->setDataset(lines);
    m_linesGrid->setVisible(lines != nullptr);
    if (lines) {
        // A line being typed is something to save, even while the card's own row is saved already.
        connect(lines, &TDDSet::stateChanged, this, &TFStdDev::updateActions);
        // A new header row is saved before its first line, so the line can refer to it.
        auto own = lines->BeforeInsert;
        lines->BeforeInsert = [this, own](TDDSet& ds) {
            if (m_list->state() == TDDSet::State::Insert && !Save())
                throw TDDAbort();
            if (own) {
                try {
                    own(ds);
                } catch (const MiravaError& e) {
                    ShowError(e.text());
                }
            }
        };
    }
}

// The text in the box is kept across the reload, and signals are blocked so that clearing and
// refilling does not reach the bound field.
void TFStdDev::loadValueList(QComboBox* box, const QString& section) {
    const QStringList values = ValueLists(m_dm.DBSetup()).values(section);
    const QString current = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(values);
    box->setCurrentText(current);
}

// The valueListSection property is what eventFilter looks for; a box without it is passed through
// untouched.
void TFStdDev::bindValueList(QComboBox* box, const QString& field, const QString& label) {
    const QString section = ValueLists::section(m_list->objectName(), field);
    box->setEditable(true);
    box->setToolTip("Kayıt seçimi için F3 e basınız");
    box->setProperty("valueListSection", section);
    box->installEventFilter(this);
    loadValueList(box, section);
    m_binder->bind(box, field, label);
}

bool TFStdDev::screenKey(QWidget* target, QKeyEvent* key) {
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_F12 && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Calculator programs are tried in order and the first that starts ends the search; the
        // key is consumed even when none starts.
        for (const char* calculator : {"gnome-calculator", "kcalc", "galculator", "xcalc"}) {
            if (QProcess::startDetached(QString::fromLatin1(calculator), {}))
                break;
        }
        return true;
    }
    // Ctrl+Delete is swallowed before any control sees it.
    if (key->key() == Qt::Key_Delete && mods == Qt::ControlModifier)
        return true;
    const int page = currentPage();
    // Text boxes keep Home and End for their cursor.
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && mods == Qt::NoModifier && page != TSR &&
        !qobject_cast<QLineEdit*>(target) && !qobject_cast<QAbstractSpinBox*>(target)) {
        TDDSet& ds = page == TSD ? *m_detail : *m_list;
        key->key() == Qt::Key_Home ? ds.first() : ds.last();
        return true;
    }
    // Ctrl+Insert on the card saves the row without leaving it, since KaydettenSonraKapatma is
    // set, and then opens a new one.
    if (key->key() == Qt::Key_Insert && mods == Qt::ControlModifier && page == TSR) {
        showingFailure([this] {
            m_list->edit();
            KaydettenSonraKapatma = true;
            if (Save())
                Add();
        })();
        return true;
    }
    auto* box = qobject_cast<QComboBox*>(target);
    // Delete on a bound combo box sets its field to null; on an unbound one it clears the text and
    // opens the list.
    if (box && key->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
        const QString field = m_binder->fieldOf(box);
        if (field.isEmpty()) {
            box->setCurrentText(QString());
            box->showPopup();
        } else {
            showingFailure([this, &field] { m_list->setValue(field, QVariant()); })();
        }
        return true;
    }
    if (box && (key->text() == "&" || key->text() == "(")) {
        box->showPopup();
        return true;
    }
    return false;
}

bool TFStdDev::screenEvent(QWidget* target, QEvent* event) {
    // Only key presses and wheel turns aimed at this screen or its children are handled; all else
    // goes on unchanged.
    const bool key = event->type() == QEvent::KeyPress;
    const bool wheel = event->type() == QEvent::Wheel;
    if (!(key || wheel) || (target != this && !isAncestorOf(target)))
        return false;
    // Screen-wide keys come before the controls see them.
    if (key)
        return screenKey(target, static_cast<QKeyEvent*>(event));
    // Wheel turns reach only spin boxes here, and each of them is consumed; on the list page a
    // turn up or down is sent to the grid as an Up or Down key.
    if (!qobject_cast<QAbstractSpinBox*>(target))
        return false;
    // A turned wheel never changes the value under the mouse; it steps rows only where the rows are
    // shown: on the card, stepping the list would switch the record under the user's edit.
    if (currentPage() == TSG) {
        const bool up = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0;
        QKeyEvent step(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(m_grid->view(), &step);
    }
    return true;
}

bool TFStdDev::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QComboBox*>(watched);
    const QString section = box ? box->property("valueListSection").toString() : QString();
    if (section.isEmpty())
        return QWidget::eventFilter(watched, event);
    // Each focus-in reloads the list, so entries added elsewhere appear.
    if (event->type() == QEvent::FocusIn)
        loadValueList(box, section);
    // F3 opens the options screen filtered to the section; after it the list is reloaded and a
    // chosen entry is written to both the box and its bound field.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        const SelectResult chosen = ScreenOpener::ShowSelectForm(
            m_dm, "TFOptions", ValueLists::sectionFilter(section),
            [&section](QWidget& options) { static_cast<TFOptions&>(options).setSection(section); });
        loadValueList(box, section);
        if (chosen.chosen()) {
            const QString value = ValueLists(m_dm.DBSetup()).valueOf(chosen.key.toInt());
            box->setCurrentText(value);
            showingFailure([this, box, &value] { m_list->setValue(m_binder->fieldOf(box), value); })();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString TFStdDev::captionLine() const {
    return m_title->text();
}

QString TFStdDev::rowIndicatorText() const {
    return m_rowIndicator->text();
}

QString TFStdDev::statusText() const {
    return m_state->text();
}

// The list page shows the list title; other pages show the title column's value, falling back to
// the card title when a configuration has loaded and to the list title when none has.
void TFStdDev::updateTitle() {
    const QString listTitle = m_config.loaded ? m_config.listTitle : windowTitle();
    if (currentPage() == TSG) {
        m_title->setText(listTitle);
        return;
    }
    const QString column = m_config.loaded ? m_config.titleColumn : QString();
    const QString value = m_list->hasField(column) ? m_list->value(column).toString() : QString();
    m_title->setText(!value.isEmpty() ? value : (m_config.loaded ? m_config.cardTitle : listTitle));
}

void TFStdDev::RecordNoShow() {
    m_rowIndicator->setText(StdFormRules::rowIndicator(*m_list));
    m_state->setText(StdFormRules::stateText(m_list->state()));
}

// Rights are read on every call. Auto-edit survives only with the change right, and screen menu
// items are numbered from 1, skipping separators, for menuItemAllowed.
void TFStdDev::applyRights() {
    m_rights = ScreenRights::read(m_dm, windowTitle());
    // The datasets refuse what the rights do not allow, whoever asks them.
    m_list->setPermittedUpdateKinds(m_rights.updateKinds());
    m_autoEdit = m_autoEdit && m_rights.YetkiYenile;
    updateGridEditing();
    if (m_screenMenu) {
        int item = 0;
        for (QAction* entry : m_screenMenu->actions()) {
            if (!entry->isSeparator())
                entry->setEnabled(ScreenRights::menuItemAllowed(m_dm, windowTitle(), ++item));
        }
    }
    updateActions();
}

// Created on first use and inserted at index 0 of the layout, above the toolbar.
QMenuBar* TFStdDev::screenMenu() {
    if (!m_screenMenu) {
        m_screenMenu = new QMenuBar(this);
        m_screenMenu->setObjectName("screenMenu");
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_screenMenu);
    }
    return m_screenMenu;
}

void TFStdDev::updateGridEditing() {
    // A screen without a card edits in its list: changed rows need right 3, new rows right 2, and
    // the list's model opens only the cells its dataset may write.
    const bool designed = m_binder->editors().isEmpty() && (!m_config.loaded || m_config.listEditable);
    m_grid->setEditable(designed && (m_rights.YetkiYenile || m_rights.YetkiEkle));
}

// Any page index other than card or detail counts as the list. The detail's kinds are the
// intersection of what its dataset allows and what the rights allow dependent rows.
StdCommandRules::Situation TFStdDev::situation() const {
    auto now = StdCommandRules::Situation::of(*m_list);
    switch (currentPage()) {
    case TSR:
        now.page = StdCommandRules::Page::Card;
        break;
    case TSD:
        now.page = StdCommandRules::Page::Detail;
        break;
    default:
        now.page = StdCommandRules::Page::List;
    }
    now.linesShown = linesShown();
    now.linesEditing = m_lines && editing(*m_lines);
    now.hasDetail = !m_detail->eTableName.isEmpty();
    now.detailRow = m_detail->isOpen() && !m_detail->isEmpty();
    now.newRecord = m_newRecord;
    now.detailKinds = m_detail->eAllowedUpdateKinds & StdCommandRules::dependentUpdateKinds(m_rights, now);
    return now;
}

bool TFStdDev::linesShown() const {
    // isHidden is used instead of isVisible so the result does not turn false while the screen
    // itself is hidden.
    return currentPage() == TSR && m_lines && !m_linesGrid->isHidden();
}

bool TFStdDev::commandEnabled(StdCommandRules::Command command) const {
    return StdCommandRules::enabled(command, m_rights, situation());
}

bool TFStdDev::cardEditable() const {
    return StdCommandRules::cardEditable(m_rights, situation(), m_autoEdit);
}

void TFStdDev::requireRecordWritable() const {
    if (!StdCommandRules::recordWritable(m_rights, situation()))
        throw MiravaError(TDDSet::refusalText(TDDSet::ukModify));
}

// Only editors locked here are remembered and unlocked again, through QPointer so destroyed
// editors are skipped; editors a descendant locked stay locked.
void TFStdDev::updateCardEditing() {
    const bool editable = cardEditable();
    if (editable) {
        for (const QPointer<QWidget>& editor : std::as_const(m_lockedEditors)) {
            if (editor)
                lockEditor(editor, false);
        }
        m_lockedEditors.clear();
        return;
    }
    QVector<QWidget*> editors;
    collectEditors(m_cardArea, editors);
    for (QWidget* editor : editors) {
        // An editor the descendant locked itself stays as the descendant left it.
        if (!editorLocked(editor) && lockEditor(editor, true))
            m_lockedEditors.append(editor);
    }
}

// One Situation is used for every action, so all are judged on the same state; dependent datasets
// then get the update kinds for that state.
void TFStdDev::updateActions() {
    const StdCommandRules::Situation now = situation();
    const auto enable = [&](QAction* action, Command command) {
        action->setEnabled(StdCommandRules::enabled(command, m_rights, now));
    };
    enable(AEkle, Command::Add);
    enable(AYenile, Command::Edit);
    enable(ASil, Command::Delete);
    enable(ASec, Command::Select);
    enable(ACogalt, Command::Clone);
    enable(ADetay, Command::Detail);
    enable(AYazdir, Command::Print);
    enable(AKaydet, Command::Save);
    enable(AIlkKayit, Command::First);
    enable(AOnceki, Command::Prior);
    enable(ASonraki, Command::Next);
    enable(ASonKayit, Command::Last);
    if (m_listTools)
        enable(m_listTools->AListele(), Command::Send);
    // The rows that belong to the record are written under the record's rights.
    const int dependent = StdCommandRules::dependentUpdateKinds(m_rights, now);
    if (m_lines)
        m_lines->setPermittedUpdateKinds(dependent);
    m_detail->setPermittedUpdateKinds(dependent);
    updateCardEditing();
    RecordNoShow();
}

void TFStdDev::RecordShow() {
    showPage(TSR);
}

// With lines shown on the card, Add appends a line instead of a record. A card row being typed is
// confirmed and saved with KaydettenSonraKapatma set, so Save neither closes nor leaves the card,
// and the flag is then put back.
bool TFStdDev::Add() {
    if (!commandEnabled(Command::Add))
        return false;
    if (linesShown()) {
        if (!m_lines->isOpen())
            m_lines->open();
        const bool added = m_lines->append();
        m_linesGrid->view()->setFocus();
        return added;
    }
    if (currentPage() == TSR && !settleCardRows())
        return false;
    if (currentPage() == TSR && editing(*m_list)) {
        if (!Confirm("Girdiğiniz bilgiler kaydedilerek yeni bir kayıt açılacaktır. Emin misiniz?"))
            return false;
        const bool stay = KaydettenSonraKapatma;
        KaydettenSonraKapatma = true;
        const bool saved = Save();
        KaydettenSonraKapatma = stay;
        if (!saved)
            return false;
    }
    if (!m_list->isOpen() && !Filitrele())
        return false;
    if (!(m_list->eAllowedUpdateKinds & TDDSet::ukInsert)) {
        ShowError("Sadece Okuma Modu Aktif");
        return false;
    }
    if (!m_list->append())
        return false;
    m_newRecord = true;
    RecordShow();
    return true;
}

bool TFStdDev::Edit() {
    // Outside Insert, an empty list has nothing to edit, so this throws.
    if (m_list->state() != TDDSet::State::Insert && m_list->isEmpty())
        throw MiravaError(QStringLiteral("Kayıt Yok!"));
    if (!(m_list->eAllowedUpdateKinds & TDDSet::ukModify)) {
        ShowError("Sadece Okuma Modu");
        return false;
    }
    if (!editing(*m_list) && !commandEnabled(Command::Edit))
        throw MiravaError(QStringLiteral("Yetkiniz Yok"));
    // Auto-edit is set before the edit, so the card opens unlocked.
    m_autoEdit = true;
    if (!m_list->edit())
        return false;
    RecordShow();
    return true;
}

bool TFStdDev::View() {
    if (m_list->isEmpty())
        throw MiravaError(QStringLiteral("Kayıt Yok!"));
    // The card shows the row; nothing typed there changes it.
    m_autoEdit = false;
    RecordShow();
    updateCardEditing();
    return true;
}

bool TFStdDev::requiredColumnsFilled() {
    // A hidden screen or one without a loaded configuration skips the check.
    if (!isVisible() || !m_config.loaded)
        return true;
    const QString message =
        StdFormRules::requiredColumnMessage(*m_list, m_config.requiredColumns, m_binder->labels());
    if (message.isEmpty())
        return true;
    ShowError(message);
    return false;
}

void TFStdDev::handlePostError() {
    const QVariant key = m_list->fieldCount() > 0 ? m_list->value(m_list->fieldInfo(0).name) : QVariant();
    const DbErrorInfo info =
        DbErrorInfo::classify(m_list->lastSqlError(), m_list->connection(), m_list->TableNameFind(), key);
    const auto error = StdFormRules::postError(info, m_list->lastError(), *m_list);
    // The counter repair raises the table's counter above its existing keys and, when SayacBul
    // returns a new value, writes it to the first field so the next post can succeed.
    if (error.offerCounterRepair && Confirm(StdFormRules::counterRepairQuestion())) {
        Counters(m_list->connection()).raiseAboveKeys(m_list->TableNameFind(), m_list->fieldInfo(0).name);
        if (const std::optional<int> key = m_list->SayacBul())
            m_list->setValue(m_list->fieldInfo(0).name, *key);
    }
    ShowError(error.message);
}

bool TFStdDev::postList() {
    // A list that is not being edited counts as posted.
    if (!editing(*m_list))
        return true;
    if (m_list->post())
        return true;
    handlePostError();
    return false;
}

void TFStdDev::commitGridEdits() {
    // Pending cell edits in all three grids are written into their datasets before any state is
    // checked.
    for (TDBGrid* grid : {m_grid, m_linesGrid, m_detailGrid})
        grid->commitEdit();
}

bool TFStdDev::settleDetail() {
    m_detailGrid->commitEdit();
    return StdFormRules::settleUnsavedChanges(*m_detail);
}

void TFStdDev::reopenDetail() {
    if (settleDetail())
        m_detail->CloseOpen();
}

bool TFStdDev::Save() {
    commitGridEdits();
    if (!requiredColumnsFilled())
        return false;
    // The rows beside the card's row go first: when they cannot be written the card stays in edit,
    // ready to be saved again.
    if (!settleCardRows())
        return false;
    if (m_list->isOpen()) {
        if (!postList())
            return false;
        if (cached(*m_list) && !m_list->eTransaction()->Post()) {
            ShowError(m_list->eTransaction()->lastError());
            return false;
        }
    }
    if (m_lines && m_lines->isOpen()) {
        if (!m_lines->post()) {
            ShowError(m_lines->lastError());
            return false;
        }
        if (cached(*m_lines) && !m_lines->eTransaction()->Post()) {
            ShowError(m_lines->eTransaction()->lastError());
            return false;
        }
        // Lines stay open only when the screen stays on the card after the save.
        if (!KaydettenSonraKapatma)
            m_lines->close();
    }
    // The other detail tables are saved after the list and the lines, so their rows are written
    // after the record they belong to.
    UpdateBatch_DigerDetayTablolar();
    if (!KaydettenSonraKapatma) {
        // AP 1 or Browser records the first field of the current row as the chosen key; only AP 1
        // without Browser then closes, while Navigate's Browser save stays on the page.
        if (AP == 1 || Browser) {
            m_chosenKey = m_list->isEmpty() ? QString() : m_list->value(m_list->fieldInfo(0).name).toString();
            if (!Browser)
                done(QDialog::Accepted);
        } else {
            showPage(TSG);
        }
    }
    // Reached only after a successful save; a failed save returns earlier and leaves the flag as
    // it was.
    KaydettenSonraKapatma = false;
    updateActions();
    return true;
}

void TFStdDev::Cancel() {
    BtnVazgecClick();
}

// Unsaved list changes need confirmation. Lines are dropped through their cache or cancelled, then
// closed; the list is dropped the same way before the other detail tables are cancelled.
void TFStdDev::BtnVazgecClick() {
    commitGridEdits();
    if (editing(*m_list) && m_list->HasChanges() &&
        !Confirm("Yaptığınız değişiklikler kaydedilmeyecek ! Emin misiniz ?"))
        return;
    if (m_lines && m_lines->isOpen()) {
        if (cached(*m_lines))
            m_lines->eTransaction()->Cancel();
        else
            m_lines->cancel();
        m_lines->close();
    }
    if (cached(*m_list))
        m_list->eTransaction()->Cancel();
    else
        m_list->cancel();
    CancelBatch_DigerDetayTablolar();
    // A screen opened on one row closes as rejected; any other goes back to the list.
    if (AP == 1)
        done(QDialog::Rejected);
    else
        showPage(TSG);
}

bool TFStdDev::Delete() {
    return commandEnabled(Command::Delete) && DeleteRecords();
}

bool TFStdDev::DeleteRecords() {
    // Selected lines are deleted from the last index to the first so earlier indexes stay valid;
    // no confirmation is asked.
    if (linesShown()) {
        const QList<int> rows = m_linesGrid->selectedRows();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            m_lines->moveTo(*it);
            m_lines->deleteRecord();
        }
        return true;
    }
    if (currentPage() == TSD)
        return deleteSelectedRows(*m_detail, *m_detailGrid);
    if (!deleteSelectedRows(*m_list, *m_grid))
        return false;
    // With cached updates the deletions are committed at once, and a failed commit throws.
    if (cached(*m_list) && !m_list->eTransaction()->Post())
        throw MiravaError(m_list->eTransaction()->lastError());
    RecordNoShow();
    return true;
}

bool TFStdDev::deleteSelectedRows(TDDSet& dataset, TDBGrid& grid) {
    if (!dataset.isOpen() || !(dataset.eAllowedUpdateKinds & TDDSet::ukDelete) || dataset.isEmpty())
        return false;
    QList<int> rows = grid.selectedRows();
    // With at most one selected row the current row is the target, and it is selected so the user
    // sees what the question refers to.
    if (rows.size() <= 1) {
        rows = {dataset.recNo()};
        grid.selectRow(dataset.recNo());
    }
    if (Confirm3(StdFormRules::deleteQuestion(int(rows.size()))) != ConfirmResult::Yes)
        return false;
    // Rows go from last to first; for rows {2, 5, 7} the order is 7, 5, 2. The key is read before
    // the delete so the error can be classified by it.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        dataset.moveTo(*it);
        const QVariant key = dataset.value(dataset.fieldInfo(0).name);
        if (!dataset.deleteRecord()) {
            const DbErrorInfo info = DbErrorInfo::classify(dataset.lastSqlError(), dataset.connection(),
                                                           dataset.TableNameFind(), key);
            RecordNoShow();
            // A foreign-key refusal names the referencing table; any other failure shows the
            // dataset's error.
            throw MiravaError(info.kind == DbErrorInfo::Kind::ForeignKey
                                  ? StdFormRules::deleteConflictMessage(info.referencingTable)
                                  : dataset.lastError());
        }
    }
    return true;
}

bool TFStdDev::Print() {
    if (!commandEnabled(Command::Print))
        return false;
    // With rows present and none selected, the current row, or row 0 when recNo is negative, is
    // selected so the print has a row.
    if (m_list->recordCount() > 0 && m_grid->selectedRows().isEmpty())
        m_grid->selectRow(qMax(0, m_list->recNo()));
    // A card row being typed is saved first; a failed save prints nothing.
    if (currentPage() == TSR &&
        (m_list->state() == TDDSet::State::Edit || m_list->state() == TDDSet::State::Insert) && !Save())
        return false;
    // The list is read once; each print sees it standing on the row the print moved to.
    const std::shared_ptr<const ReportDataset> list = ReportDataset::of(*m_list);
    TFRaporSec chooser(
        m_dm, ReportFolders(m_dm).chooserFolder(m_formName, FOzelYazdirDizin),
        [this, list] {
            ReportData data;
            data.set(QStringLiteral("frDB"), ReportDataset::at(list, m_list->recNo()));
            if (m_lines)
                data.set(QStringLiteral("frDB2"), ReportDataset::of(*m_lines));
            if (m_detail->isOpen())
                data.set(QStringLiteral("frDB3"), ReportDataset::of(*m_detail));
            return data;
        },
        this);
    chooser.chooser().caller.filterText = m_grid->filterDescription();
    chooser.chooser().caller.heading = captionLine();
    for (int row : m_grid->selectedRows())
        chooser.chooser().selectedRows.append(row);
    chooser.chooser().moveTo = [this](int row) {
        // The detail list belongs to one row: it is read again for the row the print moves to.
        const bool detailShown = m_detail->isOpen();
        if (detailShown)
            m_detail->close();
        m_list->moveTo(row);
        if (detailShown)
            m_detail->open();
    };
    chooser.exec();
    return true;
}

bool TFStdDev::Clone() {
    if (!commandEnabled(Command::Clone))
        return false;
    if (currentPage() == TSD)
        return cloneDetailRow();
    TDDSet* source = nullptr;
    // On the list the record is copied; on the card only a shown, non-empty lines dataset is
    // copied.
    if (currentPage() == TSG)
        source = m_list.get();
    else if (linesShown() && !m_lines->isEmpty())
        source = m_lines;
    if (!source || source->isEmpty())
        return false;
    IslemMode = QStringLiteral("COGALT");
    // Values are read before append, since append moves to the new row; columns in m_ignoreList
    // are left to StdFormRules.
    const auto values = StdFormRules::cloneValues(*source, m_ignoreList);
    if (!source->append())
        return false;
    for (const auto& [column, value] : values)
        source->setValue(column, value);
    if (source == m_list.get()) {
        m_newRecord = true;
        RecordShow();
    } else
        m_linesGrid->view()->setFocus();
    return true;
}

bool TFStdDev::cloneDetailRow() {
    // The detail row's values are read before append moves off the row.
    if (!m_detail->isOpen() || m_detail->isEmpty())
        return false;
    const auto values = StdFormRules::detailCloneValues(*m_detail);
    if (!m_detail->append())
        return false;
    for (const auto& [column, value] : values)
        m_detail->setValue(column, value);
    m_detailGrid->view()->setFocus();
    return true;
}

void TFStdDev::Select() {
    if (!commandEnabled(Command::Select))
        return;
    // Outside select mode Select simply shows the card.
    if (!SecModu) {
        RecordShow();
        return;
    }
    // The first field of the current row is the chosen key; an empty list gives an empty key.
    m_chosenKey = m_list->isEmpty() ? QString() : m_list->value(m_list->fieldInfo(0).name).toString();
    SecModu = false;
    Secildi = true;
    done(kSelected);
}

void TFStdDev::Detail() {
    if (commandEnabled(Command::Detail))
        showPage(TSD);
}

void TFStdDev::Navigate(Move move) {
    if (currentPage() == TSD && !settleDetail())
        return;
    if (currentPage() == TSR && !settleCardRows())
        return;
    // Browser makes Save store the key and stay on the page; it is reset even when Save throws.
    if (editing(*m_list)) {
        Browser = true;
        bool saved = false;
        try {
            saved = Save();
        } catch (...) {
            Browser = false;
            throw;
        }
        Browser = false;
        if (!saved)
            return;
    }
    switch (move) {
    case First:
        m_list->first();
        break;
    case Prior:
        m_list->prior();
        break;
    case Next:
        m_list->next();
        break;
    case Last:
        m_list->last();
        break;
    }
    // The grid's selection is reset to the new current row alone.
    m_grid->clearSelection();
    m_grid->selectRow(m_list->recNo());
    // On the detail page the detail list is read again for the new row.
    if (currentPage() == TSD)
        m_detail->CloseOpen();
    // Saving the card closed its lines; the card of the next row shows that row's lines.
    if (currentPage() == TSR && m_lines && !m_lines->isOpen())
        m_lines->open();
    updateTitle();
}

void TFStdDev::CloseScreen() {
    switch (currentPage()) {
    case TSG:
        // On the list page a modal screen is rejected; a top-level screen is hidden when the
        // system parameter is "1", its default, and closed otherwise.
        if (Modal)
            done(QDialog::Rejected);
        else if (m_dm.params().ReadParam("Sistem", "Formlar Kapata Bastıgında Hafizada Kalsın", "1") == "1" &&
                 parentWidget() == nullptr)
            hide();
        else
            close();
        break;
    case TSR:
        // On the card a line being inserted is cancelled on its own; otherwise the whole card is
        // cancelled.
        if (m_lines && m_lines->isOpen() && m_lines->state() == TDDSet::State::Insert)
            m_lines->cancel();
        else
            Cancel();
        break;
    default:
        // Leaving the detail page ends a screen opened for its detail (AP 2) as accepted and
        // otherwise returns to the list.
        if (AP == 2)
            done(QDialog::Accepted);
        else
            showPage(TSG);
    }
}

void TFStdDev::closeEvent(QCloseEvent* event) {
    // Unsettled card rows keep the screen open; a card row being typed is dropped only after the
    // user confirms.
    if (currentPage() == TSR && !settleCardRows()) {
        event->ignore();
        return;
    }
    if (currentPage() == TSR && editing(*m_list)) {
        if (!Confirm("Kaydetmeden kapatıyorsunuz. Emin misiniz?")) {
            event->ignore();
            return;
        }
        m_list->cancel();
    }
    if (m_list->isOpen() && editing(*m_list) &&
        Confirm("Yaptığınız değişiklik kaydedilecektir emin misiniz?") && !m_list->post())
        ShowError(m_list->lastError() + " : Form Kapanacaktır ! Kayıt Yapılamadı.");
    // Both datasets are cancelled and closed, select mode ends, and screenClosed is emitted after
    // the close is accepted.
    m_list->cancel();
    m_list->close();
    m_detail->cancel();
    m_detail->close();
    SecModu = false;
    event->accept();
    Q_EMIT screenClosed();
}

void TFStdDev::keyPressEvent(QKeyEvent* event) {
    // On the card Enter moves focus to the next control and Shift+Enter to the previous one.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentPage() == TSR) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFStdDev::chooseBranches() {
    const auto ticked = CheckListDialog::chooseBranches(
        this, BranchChoices::read(m_dm.DB(), m_dm.ctx().userBranchCodes, branchList));
    // A cancelled dialog changes nothing; otherwise the branch filter is rebuilt from the ticked
    // entries and the current page's list is read again.
    if (!ticked)
        return;
    branchList = BranchFilter::fromTicked(*ticked);
    m_branchLabel->setText(branchList);
    if (currentPage() == TSD)
        reopenDetail();
    else
        Filitrele();
}

void TFStdDev::showSql() {
    // Shows the list's SELECT, the detail's and, when set, the lines', each marked open or closed,
    // followed by the database and form names.
    QString text = m_list->buildSelect();
    text += QStringLiteral("\n\nDetay : %1%2")
                .arg(m_detail->isOpen() ? "(Acık) " : "(Kapalı) ", m_detail->buildSelect());
    if (m_lines)
        text += QStringLiteral("\n\nRecord : %1%2")
                    .arg(m_lines->isOpen() ? "(Acık) " : "(Kapalı) ", m_lines->buildSelect());
    text += "\n\nDB: " + m_dm.DB().databaseName() + "\nFormName " + m_formName;
    ShowMsg(text);
}

} // namespace mirava
