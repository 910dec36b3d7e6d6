/*
 * Drives the planner widget, a scroll area whose viewport shows one PlannerGeometry layout painted
 * by PlannerPainter. Setters store the settings, resources, hidden resource ids and items, then
 * relayout, which rebuilds the geometry and scroll ranges. paintEvent gathers the current
 * selection, range, preview and time into a Scene. Mouse input follows a small state machine: a
 * press on an entry becomes Pressing, then becomes Moving or Resizing once the pointer travels far
 * enough, and its result is checked by the optional accepts callback before being emitted as
 * proposed. A press on empty space selects a slot range instead, and pending rows dragged in with
 * the pending MIME type become Drop proposals the same way.
 */
#include "spa/planner/PlannerView.h"

#include "spa/planner/PlannerPainter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace mirava {

namespace {

// How near an entry's top or bottom edge a press starts a resize rather than a move.
constexpr int kResizeEdge = 4;

} // namespace

PlannerView::PlannerView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking delivers moves with no button held, so pointerMoved follows the pointer even
    // when nothing is being dragged.
    viewport()->setMouseTracking(true);
    // Every paint covers what it exposes, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    horizontalScrollBar()->setSingleStep(20);
    m_settings.day = QDate::currentDate();
}

void PlannerView::setSettings(const PlannerGeometry::Settings& settings) {
    // Columns may change meaning with new settings or resources, so any slot range selected
    // earlier is dropped.
    m_settings = settings;
    m_rangeColumn = -1;
    relayout();
}

void PlannerView::setResources(const QVector<PlannerResource>& resources) {
    m_resources = resources;
    m_rangeColumn = -1;
    relayout();
}

void PlannerView::setItems(const QVector<PlannerItem>& items) {
    m_items = items;
    // Only selected ids that still exist among the new items are kept. m_items is replaced first
    // so that itemById looks in the new list.
    QVector<int> kept;
    for (const int id : std::as_const(m_selected)) {
        if (itemById(id))
            kept.append(id);
    }
    m_selected = kept;
    relayout();
}

void PlannerView::setHiddenResources(const QSet<int>& ids) {
    // An unchanged set returns before the range is cleared, so repeated calls keep the user's slot
    // selection.
    if (ids == m_hidden)
        return;
    m_hidden = ids;
    m_rangeColumn = -1;
    relayout();
}

void PlannerView::setShowClock(bool on) {
    m_showClock = on;
    viewport()->update();
}

void PlannerView::setNow(const QDateTime& now) {
    m_now = now;
    viewport()->update();
}

QVector<PlannerResource> PlannerView::shownResources() const {
    QVector<PlannerResource> shown;
    for (const PlannerResource& resource : m_resources) {
        if (!m_hidden.contains(resource.id))
            shown.append(resource);
    }
    return shown;
}

void PlannerView::relayout() {
    PlannerGeometry::Settings settings = m_settings;
    const int ruler = settings.view == PlannerGeometry::Month ? 0 : PlannerGeometry::kRulerWidth;
    // The geometry gets the width left beside the ruler. The scroll ranges are what the content
    // exceeds the visible area by; e.g. content 1200 wide in an 858-wide viewport with a 58-pixel
    // ruler leaves 800 visible and a range of 0 to 400.
    settings.width = std::max(1, viewport()->width() - ruler);
    settings.height = viewport()->height();
    m_geometry.layout(settings, shownResources(), m_items);
    const int header = m_geometry.headerHeight();
    horizontalScrollBar()->setRange(0,
                                    std::max(0, m_geometry.contentWidth() - (viewport()->width() - ruler)));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - ruler));
    verticalScrollBar()->setRange(0,
                                  std::max(0, m_geometry.contentHeight() - (viewport()->height() - header)));
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height() - header));
    // One arrow or wheel step scrolls by exactly one slot row.
    verticalScrollBar()->setSingleStep(m_geometry.slotHeight());
    viewport()->update();
}

// This and toViewport are inverses: remove or add the ruler and header offsets, and add or remove
// the scroll position.
QPoint PlannerView::toContent(const QPoint& viewportPoint) const {
    const int ruler = m_geometry.isMonth() ? 0 : PlannerGeometry::kRulerWidth;
    return viewportPoint - QPoint(ruler, m_geometry.headerHeight()) +
           QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect PlannerView::toViewport(const QRect& contentRect) const {
    const int ruler = m_geometry.isMonth() ? 0 : PlannerGeometry::kRulerWidth;
    return contentRect.translated(ruler - horizontalScrollBar()->value(),
                                  m_geometry.headerHeight() - verticalScrollBar()->value());
}

const PlannerItem* PlannerView::itemById(int id) const {
    for (const PlannerItem& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

void PlannerView::selectItems(const QVector<int>& ids) {
    m_selected = ids;
    Q_EMIT selectionChanged();
    viewport()->update();
}

std::optional<PlannerProposal> PlannerView::selectedRange() const {
    if (m_rangeColumn < 0 || !m_rangeAnchor.isValid())
        return std::nullopt;
    // The range spans from the earlier of anchor and end to one slot past the later one, so a
    // single click selects one whole slot. For example, anchor 10:00, end 09:00 and 30-minute
    // slots give 09:00 to 10:30.
    const qint64 slot = 60LL * std::max(1, m_settings.slotMinutes);
    PlannerProposal range;
    range.resourceId = m_geometry.resourceOf(m_rangeColumn);
    range.start = std::min(m_rangeAnchor, m_rangeEnd);
    range.finish = std::max(m_rangeAnchor, m_rangeEnd).addSecs(slot);
    return range;
}

void PlannerView::scrollToTime(const QTime& time) {
    // Rows are the same for every day, so the first day's time gives the scroll position for all
    // columns.
    verticalScrollBar()->setValue(m_geometry.yOf(QDateTime(m_geometry.firstDay(), time)));
}

void PlannerView::scrollToDay(const QDate& day) {
    if (m_geometry.isMonth())
        return;
    for (int column = 0; column < m_geometry.columnCount(); ++column) {
        if (m_geometry.dayOf(column) == day) {
            horizontalScrollBar()->setValue(m_geometry.columnRect(column).left());
            return;
        }
    }
}

// With a negative column, the first laid piece of the entry is used. An entry shown under several
// resources has one piece per column.
std::optional<QPoint> PlannerView::viewportPointOf(int itemId, int column) const {
    for (const PlannerGeometry::Laid& laid : m_geometry.laid()) {
        if (m_items[laid.item].id == itemId && (column < 0 || laid.column == column))
            return toViewport(laid.rect).center();
    }
    return std::nullopt;
}

QPoint PlannerView::viewportPointOf(const QDateTime& time, int resourceId) const {
    // When no column matches, column 0 is used. The point is a third of the way into the column
    // and 2 pixels below the time's row.
    const int column = m_geometry.columnOf(time.date(), resourceId);
    const QRect area = m_geometry.columnRect(std::max(0, column));
    return toViewport(QRect(area.left() + area.width() / 3, m_geometry.yOf(time) + 2, 1, 1)).topLeft();
}

void PlannerView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    PlannerPainter::Scene scene;
    scene.geometry = &m_geometry;
    scene.items = &m_items;
    scene.selected = m_selected;
    scene.showClock = m_showClock;
    scene.now = m_now;
    scene.headerColour = headerColour;
    if (const auto range = selectedRange()) {
        scene.rangeColumn = m_rangeColumn;
        scene.rangeStart = range->start;
        scene.rangeFinish = range->finish;
    }
    if (m_preview) {
        scene.preview = m_preview;
        scene.previewAccepted = m_previewAccepted;
        // The preview is drawn in the column of its start date and target resource.
        scene.previewColumn = m_geometry.columnOf(m_preview->start.date(), m_preview->resourceId);
    }
    PlannerPainter::paint(painter, scene, {horizontalScrollBar()->value(), verticalScrollBar()->value()},
                          viewport()->size(), event->rect());
}

void PlannerView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The header scrolls only sideways and the ruler only up and down, so the whole viewport is
// repainted instead of being shifted. An open caption editor would no longer sit over its entry,
// so it is removed.
void PlannerView::scrollContentsBy(int, int) {
    if (m_captionEditor)
        m_captionEditor->deleteLater();
    viewport()->update();
}

void PlannerView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = toContent(event->position().toPoint());
    const auto cell = m_geometry.cellAt(point);
    // Presses outside the columns, such as on the header or the ruler, do nothing.
    if (!cell)
        return;
    m_pressPoint = event->position().toPoint();
    if (const PlannerGeometry::Laid* laid = m_geometry.itemAt(point)) {
        const int id = m_items[laid->item].id;
        m_rangeColumn = -1;
        // Shift-click selects only this entry and opens the caption editor in place. No gesture
        // starts, so the entry cannot be dragged from this press.
        if (event->modifiers() & Qt::ShiftModifier) {
            m_selected = {id};
            Q_EMIT selectionChanged();
            startCaptionEdit(id);
            viewport()->update();
            return;
        }
        // Ctrl toggles the entry in the selection. A plain click on an entry that is already
        // selected keeps a multi-selection intact, so several entries stay selected while one is
        // pressed.
        if (event->modifiers() & Qt::ControlModifier) {
            if (m_selected.contains(id))
                m_selected.removeAll(id);
            else
                m_selected.append(id);
        } else if (!m_selected.contains(id)) {
            m_selected = {id};
        }
        Q_EMIT selectionChanged();
        m_gesture = Gesture::Pressing;
        m_gestureItem = id;
        m_pressCell = *cell;
        // The press chooses what a later drag will do. Within 4 pixels of the top or bottom edge
        // it resizes, and anywhere else it moves; e.g. for a rect from y 100 to 143, y 103 resizes
        // the top, y 140 resizes the bottom and y 120 moves.
        m_pressEdge = point.y() - laid->rect.top() <= kResizeEdge      ? Gesture::ResizingTop
                      : laid->rect.bottom() - point.y() <= kResizeEdge ? Gesture::ResizingBottom
                                                                       : Gesture::Moving;
        viewport()->update();
        return;
    }
    // A press on empty space clears the selection and starts a one-slot range at the pressed slot.
    if (!m_selected.isEmpty()) {
        m_selected.clear();
    }
    m_gesture = Gesture::Selecting;
    m_rangeColumn = cell->column;
    m_rangeAnchor = cell->time;
    m_rangeEnd = cell->time;
    Q_EMIT selectionChanged();
    viewport()->update();
}

void PlannerView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const auto cell = m_geometry.cellAt(toContent(position));
    if (cell && !m_geometry.isMonth())
        Q_EMIT pointerMoved(cell->time);
    switch (m_gesture) {
    case Gesture::Selecting:
        // The range only grows within the column it started in. Slots in other columns are ignored
        // until the pointer comes back.
        if (cell && cell->column == m_rangeColumn && cell->time != m_rangeEnd) {
            m_rangeEnd = cell->time;
            Q_EMIT selectionChanged();
            viewport()->update();
        }
        return;
    case Gesture::Pressing:
        // The press becomes a drag only once the pointer has moved the system drag distance,
        // outside the month view, and when canDrag, if set, allows it. It then switches to the
        // edge chosen at the press and falls through to show the first preview at once.
        if ((position - m_pressPoint).manhattanLength() < QApplication::startDragDistance() ||
            m_geometry.isMonth() || (canDrag && !canDrag(m_gestureItem)))
            return;
        m_gesture = m_pressEdge;
        Q_EMIT dragStateChanged(true, m_gestureItem);
        [[fallthrough]];
    case Gesture::Moving:
    case Gesture::ResizingTop:
    case Gesture::ResizingBottom: {
        const auto proposal = gestureProposal(position);
        showPreview(proposal, proposal && (!accepts || accepts(*proposal)));
        return;
    }
    case Gesture::None:
        return;
    }
}

void PlannerView::mouseReleaseEvent(QMouseEvent* event) {
    // The gesture is cleared before gestureProposal runs, which then reads the kind from
    // m_pressEdge. A release of a press that never became a drag ends here without proposing
    // anything.
    const Gesture gesture = m_gesture;
    m_gesture = Gesture::None;
    if (gesture != Gesture::Moving && gesture != Gesture::ResizingTop && gesture != Gesture::ResizingBottom)
        return;
    const auto proposal = gestureProposal(event->position().toPoint());
    const bool accepted = proposal && (!accepts || accepts(*proposal));
    showPreview(std::nullopt, false);
    Q_EMIT dragStateChanged(false, m_gestureItem);
    if (accepted)
        Q_EMIT proposed(*proposal);
}

std::optional<PlannerProposal> PlannerView::gestureProposal(const QPoint& viewportPoint) const {
    const auto cell = m_geometry.cellAt(toContent(viewportPoint));
    const PlannerItem* item = itemById(m_gestureItem);
    if (!cell || !item)
        return std::nullopt;
    const qint64 slot = 60LL * std::max(1, m_settings.slotMinutes);
    PlannerProposal proposal;
    proposal.itemId = item->id;
    proposal.start = item->start;
    proposal.finish = item->finish;
    proposal.resourceId = m_pressCell.resource;
    // During a drag m_gesture gives the kind; after release, when it is None, the edge chosen at
    // the press is used.
    switch (m_gesture == Gesture::None ? m_pressEdge : m_gesture) {
    case Gesture::ResizingTop:
        proposal.kind = PlannerProposal::Resize;
        // The top edge may not come within one slot of the finish; e.g. finish 11:00, 30-minute
        // slots and the pointer at 11:15 give a start of 10:30. A resize keeps the resource of the
        // press.
        proposal.start = std::min(cell->time, item->finish.addSecs(-slot));
        break;
    case Gesture::ResizingBottom:
        proposal.kind = PlannerProposal::Resize;
        // The new finish is the end of the slot under the pointer, but at least one slot after the
        // start; e.g. the pointer in the 10:00 slot gives 10:30.
        proposal.finish = std::max(cell->time.addSecs(slot), item->start.addSecs(slot));
        break;
    default: {
        // A move shifts both ends by the distance between the pressed slot and the current one.
        // This keeps the entry's offset within its slot; e.g. pressed at 10:30, now at 11:30,
        // turns 10:15-11:15 into 11:15-12:15.
        const qint64 shift = m_pressCell.time.secsTo(cell->time);
        proposal.kind = PlannerProposal::Move;
        proposal.start = item->start.addSecs(shift);
        proposal.finish = item->finish.addSecs(shift);
        proposal.resourceId = cell->resource;
        break;
    }
    }
    return proposal;
}

void PlannerView::showPreview(const std::optional<PlannerProposal>& proposal, bool accepted) {
    m_preview = proposal;
    m_previewAccepted = accepted;
    // A forbidden cursor shows while a proposal is refused.
    viewport()->setCursor(proposal && !accepted ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    viewport()->update();
}

void PlannerView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first press of a double-click may have started a gesture; it is cleared so no drag stays
    // pending.
    m_gesture = Gesture::None;
    const QPoint point = toContent(event->position().toPoint());
    if (const PlannerGeometry::Laid* laid = m_geometry.itemAt(point)) {
        Q_EMIT itemActivated(m_items[laid->item].id);
        return;
    }
    // A double-click on empty space opens the one-slot range that its first press has just
    // selected.
    if (const auto range = selectedRange())
        Q_EMIT emptyActivated(*range);
}

void PlannerView::contextMenuEvent(QContextMenuEvent* event) {
    const PlannerGeometry::Laid* laid = m_geometry.itemAt(toContent(event->pos()));
    // A right-click on an entry outside the selection selects that entry alone, so the menu acts
    // on what was clicked. Empty space is reported as id 0.
    const int id = laid ? m_items[laid->item].id : 0;
    if (id != 0 && !m_selected.contains(id)) {
        m_selected = {id};
        Q_EMIT selectionChanged();
        viewport()->update();
    }
    Q_EMIT contextMenuRequested(id, event->globalPos());
}

void PlannerView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelection(-1, 0);
        return;
    case Qt::Key_Right:
        moveSelection(1, 0);
        return;
    case Qt::Key_Up:
        moveSelection(0, -1);
        return;
    case Qt::Key_Down:
        moveSelection(0, 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_selected.isEmpty())
            Q_EMIT itemActivated(m_selected.first());
        else if (const auto range = selectedRange())
            Q_EMIT emptyActivated(*range);
        return;
    case Qt::Key_Delete:
        Q_EMIT deleteRequested();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void PlannerView::moveSelection(int columns, int slots) {
    if (m_geometry.isMonth() || m_geometry.columnCount() == 0)
        return;
    const qint64 slot = 60LL * std::max(1, m_settings.slotMinutes);
    m_selected.clear();
    // With no range yet, the first key selects the first column at the start of working hours.
    if (m_rangeColumn < 0) {
        m_rangeColumn = 0;
        m_rangeAnchor = QDateTime(m_geometry.dayOf(0), m_settings.workStart);
    } else {
        // The new column is clamped to the existing ones. The earlier end is moved by whole slots,
        // and its time of day is applied to the new column's day.
        const int column = std::clamp(m_rangeColumn + columns, 0, m_geometry.columnCount() - 1);
        const QDateTime time = std::min(m_rangeAnchor, m_rangeEnd).addSecs(slots * slot);
        const QDate day = m_geometry.dayOf(column);
        // The minute is clamped so the whole slot stays in the shown part of the day; e.g. with
        // shown minutes 420 to 1320 and 30-minute slots it may not pass 1290, 21:30.
        const int minute = std::clamp(int(day.startOfDay().secsTo(QDateTime(day, time.time())) / 60),
                                      m_geometry.firstMinute(), m_geometry.lastMinute() - int(slot / 60));
        m_rangeColumn = column;
        m_rangeAnchor = day.startOfDay().addSecs(60LL * minute);
    }
    // The range collapses to a single slot at the new anchor.
    m_rangeEnd = m_rangeAnchor;
    const int y = m_geometry.yOf(m_rangeAnchor);
    // When the anchor is above the view or within 20 pixels of its bottom, it is scrolled to the
    // middle of the page.
    if (y < verticalScrollBar()->value() ||
        y > verticalScrollBar()->value() + verticalScrollBar()->pageStep() - 20)
        verticalScrollBar()->setValue(y - verticalScrollBar()->pageStep() / 2);
    Q_EMIT selectionChanged();
    viewport()->update();
}

std::optional<PlannerProposal> PlannerView::dropProposal(const QPoint& viewportPoint,
                                                         const QString& mime) const {
    // The pending row's data is "id;minutes"; e.g. "42;60" proposes row 42 for one hour, starting
    // at the slot under the pointer. Any other shape, a point outside the columns, or the month
    // view yields no proposal.
    const QStringList parts = mime.split(u';');
    const auto cell = m_geometry.cellAt(toContent(viewportPoint));
    if (parts.size() != 2 || !cell || m_geometry.isMonth())
        return std::nullopt;
    PlannerProposal proposal;
    proposal.kind = PlannerProposal::Drop;
    proposal.itemId = parts[0].toInt();
    proposal.resourceId = cell->resource;
    proposal.start = cell->time;
    proposal.finish = cell->time.addSecs(60LL * parts[1].toInt());
    return proposal;
}

void PlannerView::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying the pending row MIME type are taken. Everything else is left for other
    // widgets.
    if (event->mimeData()->hasFormat(pendingMimeType()))
        event->acceptProposedAction();
}

void PlannerView::dragMoveEvent(QDragMoveEvent* event) {
    const auto proposal = dropProposal(event->position().toPoint(),
                                       QString::fromUtf8(event->mimeData()->data(pendingMimeType())));
    // Each move updates the preview and tells Qt whether a drop here would be taken, so the drag
    // cursor matches the screen's decision.
    const bool accepted = proposal && (!accepts || accepts(*proposal));
    showPreview(proposal, accepted);
    if (proposal && !m_geometry.isMonth())
        Q_EMIT pointerMoved(proposal->start);
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void PlannerView::dragLeaveEvent(QDragLeaveEvent*) {
    showPreview(std::nullopt, false);
}

void PlannerView::dropEvent(QDropEvent* event) {
    const auto proposal = dropProposal(event->position().toPoint(),
                                       QString::fromUtf8(event->mimeData()->data(pendingMimeType())));
    // The proposal is rebuilt and checked again at the drop point rather than reusing the last
    // preview.
    const bool accepted = proposal && (!accepts || accepts(*proposal));
    showPreview(std::nullopt, false);
    if (!accepted) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT proposed(*proposal);
}

bool PlannerView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The tooltip text comes from hintText for the entry under the pointer. The entry's
        // rectangle is passed so the tip hides once the pointer leaves it. The event is always
        // consumed.
        const PlannerGeometry::Laid* laid = m_geometry.itemAt(toContent(help->pos()));
        const QString text = laid && hintText ? hintText(m_items[laid->item].id) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), toViewport(laid->rect));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PlannerView::startCaptionEdit(int itemId) {
    const auto point = viewportPointOf(itemId);
    const PlannerItem* item = itemById(itemId);
    if (!point || !item)
        return;
    // Any earlier editor is removed first, so only one caption editor exists at a time.
    if (m_captionEditor)
        m_captionEditor->deleteLater();
    auto* editor = new QLineEdit(item->caption, viewport());
    editor->setObjectName("edPlannerCaption");
    editor->setMaxLength(250);
    QRect rect;
    for (const PlannerGeometry::Laid& laid : m_geometry.laid()) {
        if (m_items[laid.item].id == itemId) {
            rect = toViewport(laid.rect);
            break;
        }
    }
    // The editor covers the top of the entry's first laid piece and is at least 160 pixels wide,
    // so short columns still leave room to type.
    editor->setGeometry(rect.left(), rect.top(), std::max(rect.width(), 160), editor->sizeHint().height());
    m_captionEditor = editor;
    // editingFinished can come from a replaced editor, so it is ignored unless this editor is
    // still the current one. The editor is deleted later, because this runs inside its own signal.
    connect(editor, &QLineEdit::editingFinished, this, [this, editor, itemId] {
        if (m_captionEditor != editor)
            return;
        m_captionEditor = nullptr;
        const QString text = editor->text();
        editor->deleteLater();
        Q_EMIT captionEdited(itemId, text);
    });
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

} // namespace mirava
