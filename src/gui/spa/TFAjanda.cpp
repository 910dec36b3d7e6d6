/*
 * The spa agenda window: a member panel beside a planner of bookings and closed times, with
 * toolbars to choose the day, view, slot length, work hours, resource kind and place, to page
 * through resource columns, and to open definition screens. Toolbar changes go through
 * applySettings. It pushes settings to the planner, shows the current page of m_columns, stores
 * the slot and work-hour choices in the ini file, and reloads the entries of the visible days into
 * m_items. Data changes (moves, resizes, drops, status, unscheduling, closed times) call a helper,
 * reload, and only then throw a MiravaError for any refusal. UI handlers run inside
 * showingFailure. Two timers refresh entries and the current time, and in staff view a room picker
 * follows drags.
 */
#include "spa/TFAjanda.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "spa/AgendaDeletion.h"
#include "spa/AgendaEntries.h"
#include "spa/AgendaMemberPanel.h"
#include "spa/AgendaMoves.h"
#include "spa/AgendaPrinting.h"
#include "spa/AgendaScheduling.h"
#include "spa/AgendaStatus.h"
#include "spa/AgendaUnscheduling.h"
#include "spa/ClosedTime.h"
#include "spa/DeletedBookingsDialog.h"
#include "spa/DeletionReasonDialog.h"
#include "spa/EntryLook.h"
#include "spa/RoomCapacity.h"
#include "spa/RoomPicker.h"
#include "spa/SpaSettings.h"
#include "spa/SuitableColumns.h"
#include "spa/planner/PlannerPainter.h"
#include "users/TFLogin.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace mirava {

namespace {

// The ini file and section where the slot length and the work-hours-only choice are remembered
// between sessions.
const QString kLayoutFile = QStringLiteral("Mirava.Ini");
const QString kLayoutSection = QStringLiteral("Software\\Mirava\\SPA\\Ajanda");
// Slot lengths in minutes. Index 4, which is 30, is checked when the remembered value matches none
// of them.
const int kSlotChoices[] = {5, 6, 10, 15, 30, 60};

struct ViewChoice {
    const char* caption;
    PlannerGeometry::View view;
};
// Each action's data holds the enum as an int, which applySettings reads back from the checked
// action.
const ViewChoice kViewChoices[] = {{"Günlük", PlannerGeometry::Day},
                                   {"Hafta İçi", PlannerGeometry::WorkWeek},
                                   {"Haftalık", PlannerGeometry::Week},
                                   {"Aylık", PlannerGeometry::Month}};

struct KindChoice {
    const char* caption;
    AgendaResource::Kind kind;
};
// setResourceKind and the kinds group compare action data against these enum values to keep
// exactly one kind checked.
const KindChoice kKindChoices[] = {{"Görevli", AgendaResource::Staff},
                                   {"Yer", AgendaResource::Room},
                                   {"Ekipman", AgendaResource::Equipment}};

// The definition screens the agenda opens; the resources they feed are read again afterwards.
const std::pair<const char*, const char*> kRibbon[] = {
    {"Mekanlar", "TFMekanTanim"},        {"Görevli", "TFGorevliTanim"},
    {"Hizmetler", "TFHizmetTanim"},      {"Aletler", "TFAletTanim"},
    {"Genel Mekanlar", "TFGMekanTanim"}, {"Hizmet Grupları", "TFHizmetGrup"},
    {"Stoklar", "TFStokTanim"},          {"Eşlenimler", "TFEsleme"},
    {"Çapraz Kur", "TFCaprazKur"},       {"Personel İzin Tanımları", "TFPersonelIzin"},
};
// The closure screens are offered in a "Kapalı Zamanlar" submenu rather than as separate buttons.
const std::pair<const char*, const char*> kClosures[] = {
    {"Mekan", "TFMekanOff"}, {"Görevli", "TFGorevliOff"}, {"Hizmet", "TFHizmetOff"}, {"Alet", "TFAletOff"}};

} // namespace

// The staff list migration runs before anything else. A failure is shown and construction carries
// on.
TFAjanda::TFAjanda(TFSDM& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_settings(AgendaSettings::read(dm)) {
    setObjectName("FAjanda");
    setWindowTitle(QStringLiteral("Çalışma ve Rezervasyon Planı"));
    QString error;
    if (!AgendaScheduling::migrateStaffLists(dm.DB(), dm, &error))
        ShowError(error);

    // The layout must exist before buildToolBars, which adds its two toolbars to it. Adding them
    // before the splitter puts them above the plan.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_planner = new PlannerView(this);
    m_planner->setObjectName("planner");
    buildToolBars();
    auto* split = new QSplitter(Qt::Horizontal, this);
    m_memberPanel = new AgendaMemberPanel(dm, split);
    auto* planArea = new QWidget(split);
    auto* planLayout = new QVBoxLayout(planArea);
    planLayout->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(QStringLiteral("Planlama"), planArea);
    m_caption->setObjectName("lblPlanlama");
    planLayout->addWidget(m_caption);
    planLayout->addWidget(m_planner, 1);
    split->addWidget(m_memberPanel);
    split->addWidget(planArea);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 5);
    layout->addWidget(split, 1);
    connectMemberPanel();

    // The planner asks synchronously during a drag. judge decides and may also re-offer rooms as a
    // side effect.
    m_planner->accepts = [this](const PlannerProposal& proposal) {
        bool accepted = false;
        judge(proposal, &accepted);
        return accepted;
    };
    // A drag may start only for an entry known in m_items that AgendaMoves allows, given its
    // times, its status and the current time.
    m_planner->canDrag = [this](int id) {
        const AgendaEntry* entry = m_items.entry(id);
        return entry &&
               AgendaMoves(m_dm.DB(), SpaSettings::read(m_dm))
                   .canBeginDrag(entry->start, entry->finish, entry->durum, QDateTime::currentDateTime());
    };
    m_planner->hintText = [this](int id) { return hint(id); };
    connect(m_planner, &PlannerView::proposed, this, [this](const PlannerProposal& proposal) {
        // The proposal is copied into the wrapped call, and apply uses whichever resource kind is
        // current.
        showingFailure([this, proposal] { apply(proposal, m_kind); })();
    });
    connect(m_planner, &PlannerView::itemActivated, this,
            [this](int id) { showingFailure([this, id] { openEntry(id); })(); });
    // Double-clicking an empty cell calls openEntry(0). Since no entry has id 0, a new booking
    // form opens.
    connect(m_planner, &PlannerView::emptyActivated, this, showingFailure([this] { openEntry(0); }));
    connect(m_planner, &PlannerView::contextMenuRequested, this, [this](int id, const QPoint& at) {
        // A fresh menu is built for each request and deleted later, once exec has returned.
        QMenu* menu = entryMenu(id);
        menu->exec(at);
        menu->deleteLater();
    });
    connect(m_planner, &PlannerView::captionEdited, this, [this](int id, const QString& caption) {
        showingFailure([this, id, caption] {
            AgendaScheduling(m_dm.DB(), SpaSettings::read(m_dm)).setCaption(id, caption);
            reload();
        })();
    });
    // The Delete key acts on the first selected item. A closed time is removed, a booking is
    // unscheduled, and an unknown id does nothing.
    connect(m_planner, &PlannerView::deleteRequested, this, showingFailure([this] {
                const QVector<int> selected = m_planner->selectedItems();
                const AgendaEntry* entry = selected.isEmpty() ? nullptr : m_items.entry(selected.first());
                if (entry && entry->closed())
                    removeClosedTime();
                else if (entry)
                    unschedule();
            }));
    m_roomPicker = new RoomPicker(this);
    connect(m_roomPicker, &RoomPicker::roomChosen, this, [this](int entryId, int roomId) {
        showingFailure([this, entryId, roomId] { chooseRoom(entryId, roomId); })();
    });
    connect(m_planner, &PlannerView::dragStateChanged, this, [this](bool dragging, int itemId) {
        m_dragging = dragging;
        const AgendaEntry* entry = m_items.entry(itemId);
        // Rooms are offered only in staff view and only for a real booking. At drag start they are
        // the rooms for the booking's own staff member.
        if (dragging && m_kind == AgendaResource::Staff && entry && !entry->closed())
            showingFailure([this, itemId, staff = entry->staffId] { offerRooms(itemId, staff); })();
    });
    connect(m_planner, &PlannerView::pointerMoved, this, &TFAjanda::pointerMoved);
    connect(m_planner, &PlannerView::selectionChanged, this, [this] {
        m_closeAction->setEnabled(m_planner->selectedRange().has_value());
        // The close action needs a selected range. The room picker goes away once its booking is
        // no longer selected.
        if (!m_planner->selectedItems().contains(m_roomPicker->entryId()))
            m_roomPicker->dismiss();
    });

    m_reloadTimer = new QTimer(this);
    connect(m_reloadTimer, &QTimer::timeout, this, &TFAjanda::autoReload);
    // A reloadSeconds of 0 or less leaves automatic reloading off. For example, 30 starts a 30000
    // ms timer.
    if (m_settings.reloadSeconds > 0)
        m_reloadTimer->start(m_settings.reloadSeconds * 1000);
    m_clock = new QTimer(this);
    // The time marker moves once a minute and is also set right away, so it shows before the first
    // tick.
    connect(m_clock, &QTimer::timeout, this, [this] { m_planner->setNow(QDateTime::currentDateTime()); });
    m_clock->start(60 * 1000);
    m_planner->setNow(QDateTime::currentDateTime());
    m_planner->setShowClock(m_settings.showClock);

    // Places must be loaded first, because loadResources reads the current place. applySettings
    // then shows the columns and loads the entries.
    loadPlaces();
    loadResources();
    applySettings();
    m_planner->scrollToTime(m_settings.workStart);
    resize(1500, 860);
}

// Member panel changes reload the plan. Opening a pending row edits its reservation, then
// refreshes both views. A drag from the panel narrows the columns until it finishes.
void TFAjanda::connectMemberPanel() {
    connect(m_memberPanel, &AgendaMemberPanel::changed, this, showingFailure([this] { reload(); }));
    connect(m_memberPanel, &AgendaMemberPanel::scheduledActivated, this,
            [this](int id, const QDateTime& start) {
                showingFailure([this, id, start] { jumpTo(id, start); })();
            });
    connect(m_memberPanel, &AgendaMemberPanel::pendingActivated, this, [this](int id) {
        showingFailure([this, id] {
            ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeRezervasyon"), 1, 0, true,
                                   QStringLiteral("ID=%1").arg(id));
            m_memberPanel->refresh();
            reload();
        })();
    });
    connect(m_memberPanel, &AgendaMemberPanel::dragStarting, this, [this](int serviceId) {
        showingFailure([this, serviceId] { pendingDragStarting(serviceId); })();
    });
    // Ending a panel drag brings every column back and lets the automatic reload run again.
    connect(m_memberPanel, &AgendaMemberPanel::dragFinished, this, [this] {
        m_dragging = false;
        m_planner->setHiddenResources({});
    });
}

void TFAjanda::pendingDragStarting(int serviceId) {
    // Only the columns that may take the service stay in sight while its row is dragged.
    m_dragging = true;
    // With no rule for the service, nothing is hidden. Otherwise every column on the current page
    // that the rule does not show is hidden.
    const auto rule = SuitableColumns(m_dm.DB()).rule(m_kind, serviceId);
    QSet<int> hidden;
    for (const PlannerResource& column : m_planner->resources()) {
        if (rule && !rule->shows(column.id))
            hidden.insert(column.id);
    }
    m_planner->setHiddenResources(hidden);
}

void TFAjanda::jumpTo(int entryId, const QDateTime& start) {
    // showDay goes through the date editor, whose change runs applySettings and reload. If the
    // date is already shown, nothing reloads and the loaded entries are used as they are.
    showDay(start.date());
    m_planner->scrollToTime(start.time());
    m_planner->selectItems({entryId});
}

// Uses the last selected item. A booking without a member (memberId 0) is not looked up.
void TFAjanda::findInMemberPanel() {
    const QVector<int> selected = m_planner->selectedItems();
    const AgendaEntry* entry = selected.isEmpty() ? nullptr : m_items.entry(selected.last());
    if (entry && entry->memberId != 0)
        m_memberPanel->findEntry(entry->memberId, entry->id);
}

// The picker is a separate tool window, so it is hidden here. The member panel stores its layout
// before the window closes.
void TFAjanda::closeEvent(QCloseEvent* event) {
    m_roomPicker->dismiss();
    m_memberPanel->rememberLayout();
    QWidget::closeEvent(event);
}

void TFAjanda::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFAjanda"), [](TFSDM& dm) { return new TFAjanda(dm); });
}

void TFAjanda::buildToolBars() {
    auto* bar = new QToolBar(this);
    bar->setObjectName("tbAjanda");
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);
    // Both remembered values are read before the actions are built, with 30 minutes and "0" (off)
    // as the fallbacks.
    const QString remembered = m_dm.ini().ReadIniValue(kLayoutFile, kLayoutSection,
                                                       QStringLiteral("Zaman Aralığı"), QStringLiteral("30"));
    const bool workOnly = m_dm.ini().ReadIniValue(kLayoutFile, kLayoutSection,
                                                  QStringLiteral("Sadece Çalışma Saatleri"), "0") == "1";

    // The step depends on the view: one day for Day, 30 days for Month, and 7 days for WorkWeek
    // and Week.
    bar->addAction(QStringLiteral("<"), this, [this] {
        const int step = m_planner->settings().view == PlannerGeometry::Day     ? 1
                         : m_planner->settings().view == PlannerGeometry::Month ? 30
                                                                                : 7;
        showDay(m_day->date().addDays(-step));
    });
    m_day = new QDateEdit(QDate::currentDate(), bar);
    m_day->setObjectName("edGun");
    m_day->setCalendarPopup(true);
    m_day->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bar->addWidget(m_day);
    // Every date change, whether from the arrows, "Bugün" or showDay, runs applySettings through
    // this connection.
    connect(m_day, &QDateEdit::dateChanged, this, showingFailure([this] { applySettings(); }));
    bar->addAction(QStringLiteral(">"), this, [this] {
        const int step = m_planner->settings().view == PlannerGeometry::Day     ? 1
                         : m_planner->settings().view == PlannerGeometry::Month ? 30
                                                                                : 7;
        showDay(m_day->date().addDays(step));
    });
    bar->addAction(QStringLiteral("Bugün"), this, [this] { showDay(QDate::currentDate()); });
    bar->addSeparator();

    m_views = new QActionGroup(this);
    for (const ViewChoice& choice : kViewChoices) {
        QAction* action = bar->addAction(QString::fromUtf8(choice.caption));
        action->setCheckable(true);
        action->setChecked(choice.view == PlannerGeometry::Day);
        action->setData(int(choice.view));
        m_views->addAction(action);
    }
    connect(m_views, &QActionGroup::triggered, this, showingFailure([this] { applySettings(); }));
    bar->addSeparator();
    m_slots = new QActionGroup(this);
    for (const int minutes : kSlotChoices) {
        QAction* action = bar->addAction(QString::number(minutes));
        action->setCheckable(true);
        // The remembered text is compared with the number as text, so "30" checks the 30-minute
        // action.
        action->setChecked(QString::number(minutes) == remembered);
        action->setData(minutes);
        m_slots->addAction(action);
    }
    // This guarantees a checked slot action, since applySettings reads the checked action's data.
    if (!m_slots->checkedAction())
        m_slots->actions()[4]->setChecked(true);
    connect(m_slots, &QActionGroup::triggered, this, showingFailure([this] { applySettings(); }));
    m_workHours = bar->addAction(QStringLiteral("Sadece Çalışma Saatleri"));
    m_workHours->setCheckable(true);
    m_workHours->setChecked(workOnly);
    connect(m_workHours, &QAction::toggled, this, showingFailure([this] { applySettings(); }));
    bar->addSeparator();
    m_kinds = new QActionGroup(this);
    for (const KindChoice& choice : kKindChoices) {
        QAction* action = bar->addAction(QString::fromUtf8(choice.caption));
        action->setCheckable(true);
        action->setChecked(choice.kind == AgendaResource::Staff);
        action->setData(int(choice.kind));
        m_kinds->addAction(action);
    }
    connect(m_kinds, &QActionGroup::triggered, this, [this](QAction* action) {
        showingFailure([this, action] { setResourceKind(AgendaResource::Kind(action->data().toInt())); })();
    });
    bar->addWidget(new QLabel(QStringLiteral(" İşletme : "), bar));
    m_place = new QComboBox(bar);
    m_place->setObjectName("cbIsletme");
    m_place->setMinimumContentsLength(14);
    bar->addWidget(m_place);
    // Changing the place reloads the columns, which resets to the first page, before the settings
    // are applied.
    connect(m_place, &QComboBox::currentIndexChanged, this, showingFailure([this] {
                loadResources();
                applySettings();
            }));

    auto* second = new QToolBar(this);
    second->setObjectName("tbAjanda2");
    static_cast<QVBoxLayout*>(layout())->addWidget(second);
    second->addAction(QStringLiteral("Planı Yenile"), this, showingFailure([this] { reload(); }));
    second->addAction(QStringLiteral("Silinen Kayıtlar"), this,
                      showingFailure([this] { DeletedBookingsDialog::showList(m_dm, this); }));
    second->addAction(QStringLiteral("Yazdır"), this, showingFailure([this] {
                          const QVector<int> selected = m_planner->selectedItems();
                          AgendaPrinting(m_dm).printBooking(selected.isEmpty() ? 0 : selected.last());
                      }));
    second->addAction(QStringLiteral("Günlük Rapor"), this, showingFailure([this] {
                          AgendaPrinting(m_dm).printDay(m_day->date(), m_withoutOptional);
                      }));
    QAction* optional = second->addAction(QStringLiteral("Opsiyonlular Hariç"));
    optional->setCheckable(true);
    // The flag is set before the reload, so the plan and the "Günlük Rapor" day report both leave
    // optional bookings out while it is on.
    connect(optional, &QAction::toggled, this, [this](bool on) {
        m_withoutOptional = on;
        showingFailure([this] { reload(); })();
    });
    // The action stays disabled until the planner has a selected range. The selection handler
    // keeps it in step.
    m_closeAction =
        second->addAction(QStringLiteral("İzin Ekle"), this, showingFailure([this] { addClosedTime(); }));
    m_closeAction->setEnabled(false);
    // showPage clamps the page, so "<<" on the first page and ">>" on the last page stay where
    // they are.
    second->addAction(QStringLiteral("<<"), this, [this] { showPage(m_page - 1); });
    m_pageLabel = new QLabel(second);
    m_pageLabel->setObjectName("lblSayfa");
    second->addWidget(m_pageLabel);
    second->addAction(QStringLiteral(">>"), this, [this] { showPage(m_page + 1); });
    second->addSeparator();
    buildRibbon(second);
}

void TFAjanda::buildRibbon(QToolBar* bar) {
    for (const auto& [caption, className] : kRibbon) {
        const QString screen = QString::fromLatin1(className);
        bar->addAction(QString::fromUtf8(caption), this,
                       showingFailure([this, screen] { openScreen(screen); }));
    }
    auto* closures = new QMenu(QStringLiteral("Kapalı Zamanlar"), bar);
    for (const auto& [caption, className] : kClosures) {
        const QString screen = QString::fromLatin1(className);
        closures->addAction(QString::fromUtf8(caption), this,
                            showingFailure([this, screen] { openScreen(screen); }));
    }
    bar->addAction(closures->menuAction());
}

// Opens the definition screen. Afterwards the resources are read again and the settings
// re-applied, which also returns to the first page of columns.
void TFAjanda::openScreen(const QString& className) {
    ScreenOpener::ShowForm(m_dm, className, 0, 0, true);
    loadResources();
    applySettings();
}

void TFAjanda::loadPlaces() {
    // Blocking signals keeps clear and addItem from firing currentIndexChanged, and so
    // loadResources, while the list is rebuilt.
    const QSignalBlocker quiet(m_place);
    m_place->clear();
    for (const AgendaResources::Place& place : AgendaResources(m_dm.DB()).places())
        m_place->addItem(place.name, place.id);
    // A spa without general places shows every resource.
    if (m_place->count() == 0)
        m_place->addItem(QStringLiteral("Hepsi"), 0);
}

void TFAjanda::loadResources() {
    // Columns depend on the current kind and the current place id, where "Hepsi" carries 0. Any
    // change of columns starts again at the first page.
    m_columns = AgendaResources(m_dm.DB()).columns(m_kind, m_place->currentData().toInt());
    m_page = 0;
}

// For example, 23 columns at 10 per page gives 3 pages, and page 2 shows mid(20, 10), which is the
// last 3 columns, with the label " 3/3 ". With no columns there is still one page, labelled " 1/1
// ", and the planner is empty.
void TFAjanda::showPage(int page) {
    const int perPage = std::max(1, m_settings.staffPerPage);
    const int pages = std::max<int>(1, (m_columns.size() + perPage - 1) / perPage);
    m_page = std::clamp(page, 0, pages - 1);
    QVector<PlannerResource> shown;
    for (const AgendaResources::Column& column : m_columns.mid(m_page * perPage, perPage))
        shown.append({column.resource.id, column.name, false});
    // Only staff columns get the staff header colour. Other kinds get an invalid QColor.
    m_planner->headerColour =
        m_kind == AgendaResource::Staff ? PlannerPainter::fromBgr(EntryLook::kStaffColumnColor) : QColor();
    m_planner->setResources(shown);
    m_pageLabel->setText(QStringLiteral(" %1/%2 ").arg(m_page + 1).arg(pages));
}

// The room picker only belongs to staff view, so it is dismissed on any change of kind. The close
// action reads "İzin Ekle" for staff and "Kullanıma Kapat" otherwise.
void TFAjanda::setResourceKind(AgendaResource::Kind kind) {
    m_kind = kind;
    m_roomPicker->dismiss();
    for (QAction* action : m_kinds->actions())
        action->setChecked(action->data().toInt() == int(kind));
    m_closeAction->setText(kind == AgendaResource::Staff ? QStringLiteral("İzin Ekle")
                                                         : QStringLiteral("Kullanıma Kapat"));
    loadResources();
    applySettings();
}

// setView and setSlotMinutes check the matching action in code the same way a click would, then
// apply.
void TFAjanda::setView(PlannerGeometry::View view) {
    for (QAction* action : m_views->actions())
        action->setChecked(action->data().toInt() == int(view));
    applySettings();
}

void TFAjanda::setSlotMinutes(int minutes) {
    for (QAction* action : m_slots->actions())
        action->setChecked(action->data().toInt() == minutes);
    applySettings();
}

// Only sets the editor's date. The editor's dateChanged connection does the applying and
// reloading.
void TFAjanda::showDay(const QDate& day) {
    m_day->setDate(day);
}

void TFAjanda::applySettings() {
    // Starting from the planner's current settings keeps any fields that are not set here.
    PlannerGeometry::Settings settings = m_planner->settings();
    settings.view = PlannerGeometry::View(m_views->checkedAction()->data().toInt());
    settings.day = m_day->date();
    settings.slotMinutes = m_slots->checkedAction()->data().toInt();
    settings.workHoursOnly = m_workHours->isChecked();
    settings.workStart = m_settings.workStart;
    settings.workFinish = m_settings.workFinish;
    m_planner->setSettings(settings);
    // Settings go to the planner before the page is shown and the entries are reloaded, because
    // reload reads the geometry that setSettings produces.
    showPage(m_page);
    m_planner->scrollToDay(settings.day);
    rememberLayout();
    reload();
}

void TFAjanda::rememberLayout() const {
    m_dm.ini().WriteIniValue(kLayoutFile, kLayoutSection, QStringLiteral("Zaman Aralığı"),
                             QString::number(m_planner->settings().slotMinutes));
    m_dm.ini().WriteIniValue(kLayoutFile, kLayoutSection, QStringLiteral("Sadece Çalışma Saatleri"),
                             m_planner->settings().workHoursOnly ? "1" : "0");
}

void TFAjanda::reload() {
    const PlannerGeometry& g = m_planner->geometry();
    AgendaEntries entries(m_dm.DB(), SpaSettings::read(m_dm).rateNumber());
    // The range covers the first visible day through the last, inclusive. For example, a 7-day
    // geometry loads firstDay through firstDay+6.
    m_items.setEntries(entries.load(g.firstDay(), g.firstDay().addDays(g.dayCount() - 1), m_withoutOptional));
    showItems();
}

void TFAjanda::showItems() {
    m_planner->setItems(m_items.items(m_kind));
}

// An in-place caption editor is recognised as any QLineEdit under the planner viewport.
void TFAjanda::autoReload() {
    // Another desk's changes come in by themselves, but never under a drag or a caption being typed.
    if (m_dragging || !isVisible() || m_planner->viewport()->findChild<QLineEdit*>())
        return;
    showingFailure([this] { reload(); })();
}

void TFAjanda::judge(const PlannerProposal& proposal, bool* accepted) {
    const AgendaResource target{m_kind, proposal.resourceId};
    AgendaMoves moves(m_dm.DB(), SpaSettings::read(m_dm));
    const QDateTime now = QDateTime::currentDateTime();
    const AgendaEntry* entry = m_items.entry(proposal.itemId);
    switch (proposal.kind) {
    case PlannerProposal::Move:
        // When the picker is showing this booking and the pointer reaches another staff column,
        // rooms are offered again for that staff member before the move is judged.
        if (m_roomPicker->entryId() == proposal.itemId && m_kind == AgendaResource::Staff &&
            m_roomPicker->staffId() != proposal.resourceId)
            offerRooms(proposal.itemId, proposal.resourceId);
        *accepted =
            entry && moves.acceptsMove(entry->id, entry->durum, target, proposal.start, proposal.finish, now);
        return;
    case PlannerProposal::Resize:
        *accepted = entry && moves.acceptsResize(entry->id, target, proposal.start, proposal.finish, now);
        return;
    // A drop comes from the member panel. Its duration in minutes is taken from the proposed span
    // (10:00 to 10:50 gives 50), and whether any columns are shown is passed along as well.
    case PlannerProposal::Drop:
        *accepted = moves.acceptsDrop(proposal.itemId, int(proposal.start.secsTo(proposal.finish) / 60),
                                      target, proposal.start, !m_planner->resources().isEmpty(), now);
        return;
    }
}

// Does nothing for an unknown entry and throws if the room lookup fails. The picker is placed at
// the planner's top right, 24 px in from the edge and 40 px down, in global coordinates because it
// is a tool window.
void TFAjanda::offerRooms(int entryId, int staffId) {
    const AgendaEntry* entry = m_items.entry(entryId);
    if (!entry)
        return;
    RoomCapacity capacity(m_dm.DB());
    const auto rooms = capacity.offeredRooms(entry->serviceId, staffId);
    if (!rooms)
        throw MiravaError(capacity.lastError());
    m_roomPicker->move(m_planner->mapToGlobal(QPoint(m_planner->width() - m_roomPicker->width() - 24, 40)));
    m_roomPicker->showRooms(entryId, staffId, *rooms, entry->roomId);
}

void TFAjanda::chooseRoom(int entryId, int roomId) {
    const AgendaEntry* entry = m_items.entry(entryId);
    if (!entry)
        throw MiravaError(AgendaStatus::missingText());
    // The booking moves to the chosen room with its times kept, as a Room resource, whatever kind
    // the planner shows.
    apply({PlannerProposal::Move, entryId, roomId, entry->start, entry->finish}, AgendaResource::Room);
    // The picker is refilled for the same staff member, now with the booking's new room marked. If
    // apply throws, the picker keeps its old contents.
    offerRooms(entryId, m_roomPicker->staffId());
}

void TFAjanda::apply(const PlannerProposal& proposal, AgendaResource::Kind kind) {
    if (proposal.kind == PlannerProposal::Drop && m_settings.loginBeforeBooking &&
        !TFLogin::execLogin(m_dm, this))
        return;
    AgendaScheduling scheduling(m_dm.DB(), SpaSettings::read(m_dm));
    const AgendaResource target{kind, proposal.resourceId};
    // Move and Resize map to their own calls. Drop falls through to schedule, with the pending
    // row's id as the item.
    const auto place = [&](bool overCapacity) {
        const QDateTime now = QDateTime::currentDateTime();
        switch (proposal.kind) {
        case PlannerProposal::Move:
            return scheduling.move(proposal.itemId, target, proposal.start, proposal.finish, now,
                                   overCapacity);
        case PlannerProposal::Resize:
            return scheduling.resize(proposal.itemId, proposal.start, proposal.finish, now, overCapacity);
        case PlannerProposal::Drop:
            break;
        }
        return scheduling.schedule(proposal.itemId, target, proposal.start, now, overCapacity);
    };
    // The first attempt never goes over capacity. Only a CapacityQuestion that the user confirms
    // is retried with overCapacity set.
    PlacementOutcome outcome = place(false);
    if (outcome.kind == PlacementOutcome::CapacityQuestion && m_dm.messages().confirm(outcome.reason))
        outcome = place(true);
    // The reload and refresh come before the throw, so the plan shows the stored state even after
    // a refusal or failure.
    reload();
    m_memberPanel->refresh();
    if (outcome.kind == PlacementOutcome::Refused || outcome.kind == PlacementOutcome::Failed)
        throw MiravaError(outcome.reason);
    if (outcome.placed())
        m_planner->selectItems({proposal.itemId});
}

void TFAjanda::pointerMoved(const QDateTime& time) {
    const auto range = m_planner->selectedRange();
    // The caption shows the pointer time and the selected range's start and finish, with null
    // times when nothing is selected.
    m_caption->setText(EntryLook::pointerCaption(time.time(), range ? range->start.time() : QTime(),
                                                 range ? range->finish.time() : QTime()));
}

// Closed times and unknown ids get no hint.
QString TFAjanda::hint(int id) const {
    const AgendaEntry* entry = m_items.entry(id);
    return entry && !entry->closed() ? EntryLook::hint(*entry).text() : QString();
}

// Returns one of three menus. On empty space it holds only the close action, enabled only with a
// selected range. On a closed time it lists the closure kinds, with the entry's current location
// checked, plus delete. On a booking it lists the status items from AgendaStatus::menu, then
// delete, select all, find and open. The caller deletes the menu.
QMenu* TFAjanda::entryMenu(int id) {
    auto* menu = new QMenu(this);
    menu->setObjectName("mnuAjanda");
    const AgendaEntry* entry = m_items.entry(id);
    const auto add = [this, menu](const QString& caption, std::function<void()> step) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, showingFailure(std::move(step)));
        return action;
    };
    if (!entry) {
        add(m_closeAction->text(), [this] {
            addClosedTime();
        })->setEnabled(m_planner->selectedRange().has_value());
        return menu;
    }
    if (entry->closed()) {
        for (const QString& kind : m_settings.closureKinds) {
            QAction* action = add(kind, [this, kind] { setClosedKind(kind); });
            action->setCheckable(true);
            action->setChecked(kind == entry->location);
        }
        menu->addSeparator();
        add(QStringLiteral("Kapalı Zamanı Sil"), [this] { removeClosedTime(); });
        return menu;
    }
    for (const AgendaStatus::Item& item : AgendaStatus::menu(entry->durum)) {
        const int state = item.state;
        QAction* action = add(item.caption, [this, state] { setState(state); });
        action->setCheckable(true);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
    }
    menu->addSeparator();
    add(QStringLiteral("Rezervasyonu Sil"), [this] { unschedule(); });
    add(QStringLiteral("Tümünü Seç"), [this] { selectMembersEntries(); });
    add(QStringLiteral("Üye İşlemlerinde Bul"), [this] { findInMemberPanel(); });
    add(QStringLiteral("Aç..."), [this, id] { openEntry(id); });
    return menu;
}

// Acts only on the selected bookings, skipping closed times. The confirmation caption comes from
// the first booking's status menu and stays empty if no item has that state.
void TFAjanda::setState(int state) {
    QVector<int> ids;
    for (const int id : m_planner->selectedItems()) {
        if (const AgendaEntry* entry = m_items.entry(id); entry && !entry->closed())
            ids.append(id);
    }
    if (ids.isEmpty())
        return;
    QString caption;
    for (const AgendaStatus::Item& item : AgendaStatus::menu(m_items.entry(ids.first())->durum)) {
        if (item.state == state)
            caption = item.caption;
    }
    if (!m_dm.messages().confirm(AgendaStatus::question(caption)))
        return;
    // The whole batch goes through one apply call. The plan is reloaded before any refusal text is
    // thrown.
    const QString refusal = AgendaStatus(m_dm.DB()).apply(ids, state, QDateTime::currentDateTime());
    reload();
    m_memberPanel->refresh();
    if (!refusal.isEmpty())
        throw MiravaError(refusal);
}

// Works on the first selected booking. A refusal based on its status is raised before the deletion
// reason is asked. Cancelling the reason dialog leaves the booking in place, and only the id
// copied before the dialog is used afterwards.
void TFAjanda::unschedule() {
    const QVector<int> selected = m_planner->selectedItems();
    const AgendaEntry* entry = selected.isEmpty() ? nullptr : m_items.entry(selected.first());
    if (!entry || entry->closed())
        return;
    AgendaUnscheduling unscheduling(m_dm);
    if (const QString refusal = unscheduling.refusal(entry->durum); !refusal.isEmpty())
        throw MiravaError(refusal);
    const int id = entry->id;
    const auto reason = DeletionReasonDialog::ask(this, AgendaDeletion::bookingHeading());
    if (!reason)
        return;
    const QString refusal = unscheduling.unschedule(id, *reason);
    reload();
    m_memberPanel->refresh();
    if (!refusal.isEmpty())
        throw MiravaError(refusal);
}

// Without a selected range this throws with the resource text. Otherwise it closes the range's
// column for the current kind and selects the new closed time after the reload.
void TFAjanda::addClosedTime() {
    const auto range = m_planner->selectedRange();
    if (!range)
        throw MiravaError(ClosedTime::resourceText());
    const int id = ClosedTime(m_dm.DB()).add({m_kind, range->resourceId}, range->start, range->finish);
    reload();
    m_planner->selectItems({id});
}

// Every selected closed time gets the kind, selected bookings are skipped, and there is one reload
// at the end.
void TFAjanda::setClosedKind(const QString& kind) {
    for (const int id : m_planner->selectedItems()) {
        if (const AgendaEntry* entry = m_items.entry(id); entry && entry->closed())
            ClosedTime(m_dm.DB()).setKind(id, kind);
    }
    reload();
}

// The removal question is asked only when the first selected item is a closed time.
void TFAjanda::removeClosedTime() {
    const QVector<int> selected = m_planner->selectedItems();
    const AgendaEntry* entry = selected.isEmpty() ? nullptr : m_items.entry(selected.first());
    if (!entry || !entry->closed() || !m_dm.messages().confirm(ClosedTime::removeQuestion()))
        return;
    ClosedTime(m_dm.DB()).remove(entry->id);
    reload();
}

// Closed times do not open. A known booking opens the reservation form with 1 and an ID filter,
// while anything else opens it with -1 and no filter. Both views refresh afterwards.
void TFAjanda::openEntry(int id) {
    const AgendaEntry* entry = m_items.entry(id);
    if (entry && entry->closed())
        return;
    if (entry)
        ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeRezervasyon"), 1, 0, true,
                               QStringLiteral("ID=%1").arg(id));
    else
        ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeRezervasyon"), -1, 0, true);
    reload();
    m_memberPanel->refresh();
}

// Selects every planner item that belongs to the same member as the last selected booking. A
// booking without a member (memberId 0) selects nothing new.
void TFAjanda::selectMembersEntries() {
    const QVector<int> selected = m_planner->selectedItems();
    const AgendaEntry* last = selected.isEmpty() ? nullptr : m_items.entry(selected.last());
    if (!last || last->memberId == 0)
        return;
    QVector<int> same;
    for (const PlannerItem& item : m_planner->items()) {
        const AgendaEntry* entry = m_items.entry(item.id);
        if (entry && entry->memberId == last->memberId)
            same.append(item.id);
    }
    m_planner->selectItems(same);
}

} // namespace mirava
