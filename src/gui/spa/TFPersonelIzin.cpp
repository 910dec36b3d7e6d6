/*
 * Shows one week of staff closed time in a planner and gives a person a day off when his name is
 * dragged from the staff list onto a day. The staff list packs the dragged person's id into the
 * planner's pending-row mime format. The planner reports the drop as a proposal, addDayOff writes
 * it through LeavePlanner, and reload redraws the week. showWeek snaps to the week's Monday, sets
 * hour slots limited to the agenda's work hours and calls reload, which rebuilds the planner items
 * and bolds the staff with leave that week. Deleting selected entries asks for confirmation first.
 */
#include "spa/TFPersonelIzin.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "spa/AgendaResources.h"
#include "spa/ClosedTime.h"
#include "spa/EntryLook.h"
#include "spa/LeavePlanner.h"
#include "spa/planner/PlannerPainter.h"
#include "spa/planner/PlannerView.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {

// The staff list hands a dragged person to the planner as a pending row would be handed.
class LeaveStaffList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Only the pending-row format is offered, so the planner takes a dragged name the way it takes
    // a dragged pending row.
    QStringList mimeTypes() const override { return {PlannerView::pendingMimeType()}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        // With nothing selected there is no data to carry.
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        // The payload is the staff id followed by ";0", e.g. staff 14 gives "14;0"; only the first
        // selected item is carried.
        data->setData(PlannerView::pendingMimeType(),
                      QStringLiteral("%1;0").arg(items.first()->data(Qt::UserRole).toInt()).toUtf8());
        return data;
    }
};

} // namespace

TFPersonelIzin::TFPersonelIzin(TFSDM& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_settings(AgendaSettings::read(dm)) {
    setObjectName("FPersonelIzin");
    setWindowTitle(QStringLiteral("Personel İzin Tanımları"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("<<"), this);
    back->setObjectName("btnOnceki");
    m_weekLabel = new QLabel(this);
    m_weekLabel->setObjectName("lblHafta");
    auto* forward = new QPushButton(QStringLiteral(">>"), this);
    forward->setObjectName("btnSonraki");
    bar->addWidget(back);
    bar->addWidget(m_weekLabel);
    bar->addWidget(forward);
    bar->addStretch(1);
    layout->addLayout(bar);
    connect(back, &QPushButton::clicked, this, showingFailure([this] { showWeek(m_day.addDays(-7)); }));
    connect(forward, &QPushButton::clicked, this, showingFailure([this] { showWeek(m_day.addDays(7)); }));

    auto* body = new QHBoxLayout;
    m_staff = new LeaveStaffList(this);
    m_staff->setObjectName("lstGorevli");
    m_staff->setDragEnabled(true);
    m_staff->setMaximumWidth(220);
    // Each staff column of the agenda resources becomes a list item whose user data is the staff
    // id; the drag payload, the name lookup in reload and the bolding all read the id from there.
    for (const AgendaResources::Column& column : AgendaResources(dm.DB()).columns(AgendaResource::Staff, 0)) {
        auto* item = new QListWidgetItem(column.name, m_staff);
        item->setData(Qt::UserRole, column.resource.id);
    }
    body->addWidget(m_staff);
    m_planner = new PlannerView(this);
    m_planner->setObjectName("planner");
    // Only drops become proposals; any other kind of proposal from the planner is refused.
    m_planner->accepts = [](const PlannerProposal& proposal) {
        return proposal.kind == PlannerProposal::Drop;
    };
    // No entry can be dragged, so closed time changes only by adding or deleting.
    m_planner->canDrag = [](int) { return false; };
    connect(m_planner, &PlannerView::proposed, this, [this](const PlannerProposal& proposal) {
        // The proposal's item id is passed as the staff id, and only the date of the drop point is
        // used, so the time of day where it was dropped plays no part.
        showingFailure([this, proposal] { addDayOff(proposal.itemId, proposal.start.date()); })();
    });
    connect(m_planner, &PlannerView::deleteRequested, this, showingFailure([this] { removeSelected(); }));
    body->addWidget(m_planner, 1);
    layout->addLayout(body, 1);
    resize(1100, 640);
    // The screen opens on the week of today.
    showWeek(QDate::currentDate());
}

void TFPersonelIzin::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFPersonelIzin"),
                                 [](TFSDM& dm) { return new TFPersonelIzin(dm); });
}

void TFPersonelIzin::showWeek(const QDate& day) {
    // Any day is moved to its week's Monday, so m_day always names the week shown and the arrow
    // buttons step it by seven days.
    m_day = LeavePlanner::monday(day);
    PlannerGeometry::Settings settings;
    settings.view = PlannerGeometry::Week;
    settings.day = m_day;
    settings.slotMinutes = 60;
    settings.workHoursOnly = true;
    settings.workStart = m_settings.workStart;
    settings.workFinish = m_settings.workFinish;
    m_planner->setSettings(settings);
    m_weekLabel->setText(LeavePlanner::weekCaption(m_day));
    reload();
}

void TFPersonelIzin::reload() {
    LeavePlanner planner(m_dm.DB(), m_settings);
    QHash<int, QString> names;
    for (int row = 0; row < m_staff->count(); ++row)
        names.insert(m_staff->item(row)->data(Qt::UserRole).toInt(), m_staff->item(row)->text());
    QVector<PlannerItem> items;
    for (const LeavePlanner::Entry& entry : planner.entries(m_day)) {
        PlannerItem item;
        item.id = entry.id;
        item.start = entry.start;
        item.finish = entry.finish;
        item.closed = true;
        item.colour = PlannerPainter::fromBgr(EntryLook::kClosedColor);
        // Every person's leave shares the day's column: the name tells them apart.
        const QString person = names.value(entry.staffId, entry.caption);
        item.text = person.isEmpty()
                        ? EntryLook::closedText(entry.location)
                        : QStringLiteral("%1 (%2)").arg(person, EntryLook::closedText(entry.location));
        item.caption = person;
        items.append(item);
    }
    // The hint closure keeps its own copy of this reload's items, so hints match what is drawn
    // until the next reload replaces it; an unknown id gives an empty hint.
    m_planner->hintText = [items](int id) {
        for (const PlannerItem& item : items) {
            if (item.id == id)
                return item.caption;
        }
        return QString();
    };
    m_planner->setItems(items);
    // Bolding is reset for every row, so a person whose leave was removed goes back to normal
    // weight.
    const QSet<int> bold = planner.staffWithLeave(m_day);
    for (int row = 0; row < m_staff->count(); ++row) {
        QListWidgetItem* item = m_staff->item(row);
        QFont font = item->font();
        font.setBold(bold.contains(item->data(Qt::UserRole).toInt()));
        item->setFont(font);
    }
}

void TFPersonelIzin::addDayOff(int staffId, const QDate& day) {
    LeavePlanner(m_dm.DB(), m_settings).addDayOff(staffId, day);
    reload();
}

void TFPersonelIzin::removeSelected() {
    const QVector<int> selected = m_planner->selectedItems();
    // Nothing happens with no selection or when the user declines. Otherwise each selected id is
    // removed, and a single reload follows.
    if (selected.isEmpty() || !m_dm.messages().confirm(ClosedTime::removeQuestion()))
        return;
    for (const int id : selected)
        ClosedTime(m_dm.DB()).remove(id);
    reload();
}

} // namespace mirava
