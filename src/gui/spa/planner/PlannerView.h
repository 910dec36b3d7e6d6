#pragma once

#include "spa/planner/PlannerGeometry.h"
#include "spa/planner/PlannerItem.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

class QLineEdit;

namespace mirava {

// The spa's planner: one column per resource (and per day in the week views) or a month of days,
// a time ruler, the entries with their colours, member strips and badges, selection of time ranges
// and entries, moving and resizing entries, dropping pending rows from outside and editing a caption
// in place. It decides nothing: every change is proposed to the screen, which accepts or refuses it
// by the booking rules and reloads the entries it wrote. Only what is visible is painted, from a
// layout kept until the entries, the view or the size change.
class PlannerView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The mime type of a pending row dragged onto the planner: "id;minutes".
    static QString pendingMimeType() { return QStringLiteral("application/x-mirava-pending-entry"); }

    explicit PlannerView(QWidget* parent = nullptr);

    void setSettings(const PlannerGeometry::Settings& settings);
    const PlannerGeometry::Settings& settings() const { return m_settings; }
    void setResources(const QVector<PlannerResource>& resources);
    const QVector<PlannerResource>& resources() const { return m_resources; }
    void setItems(const QVector<PlannerItem>& items);
    const QVector<PlannerItem>& items() const { return m_items; }
    const PlannerGeometry& geometry() const { return m_geometry; }
    // Columns left out while a pending row is dragged (the unsuitable resources).
    void setHiddenResources(const QSet<int>& ids);
    void setShowClock(bool on);
    void setNow(const QDateTime& now);

    // The screen's judgement of a proposal while the pointer moves, and of whether a drag may begin.
    std::function<bool(const PlannerProposal&)> accepts;
    std::function<bool(int itemId)> canDrag;
    std::function<QString(int itemId)> hintText;
    // The colour of the resource names (the staff columns have their own).
    QColor headerColour;

    QVector<int> selectedItems() const { return m_selected; }
    void selectItems(const QVector<int>& ids);
    // The selected time range and its column's resource; no range while none is selected.
    std::optional<PlannerProposal> selectedRange() const;
    // Scrolls so that the time is in sight (the work start on opening).
    void scrollToTime(const QTime& time);
    // Scrolls the week views so that the day's columns come first in sight.
    void scrollToDay(const QDate& day);
    // Content point of an entry's rectangle centre in the viewport, for tests and keyboard moves.
    std::optional<QPoint> viewportPointOf(int itemId, int column = -1) const;
    QPoint viewportPointOf(const QDateTime& time, int resourceId) const;

Q_SIGNALS:
    void proposed(const PlannerProposal& proposal);
    void itemActivated(int itemId);
    void emptyActivated(const PlannerProposal& range);
    void contextMenuRequested(int itemId, const QPoint& globalPos);
    void captionEdited(int itemId, const QString& caption);
    void selectionChanged();
    void pointerMoved(const QDateTime& time);
    void deleteRequested();
    void dragStateChanged(bool dragging, int itemId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Gesture { None, Selecting, Pressing, Moving, ResizingTop, ResizingBottom };

    void relayout();
    QVector<PlannerResource> shownResources() const;
    QPoint toContent(const QPoint& viewportPoint) const;
    QRect toViewport(const QRect& contentRect) const;
    const PlannerItem* itemById(int id) const;
    std::optional<PlannerProposal> dropProposal(const QPoint& viewportPoint, const QString& mime) const;
    std::optional<PlannerProposal> gestureProposal(const QPoint& viewportPoint) const;
    void showPreview(const std::optional<PlannerProposal>& proposal, bool accepted);
    void startCaptionEdit(int itemId);
    void moveSelection(int columns, int slots);

    PlannerGeometry::Settings m_settings;
    QVector<PlannerResource> m_resources;
    QSet<int> m_hidden;
    QVector<PlannerItem> m_items;
    PlannerGeometry m_geometry;
    QVector<int> m_selected;
    // The selected range: a column and the slots from anchor to end.
    int m_rangeColumn = -1;
    QDateTime m_rangeAnchor;
    QDateTime m_rangeEnd;
    Gesture m_gesture = Gesture::None;
    int m_gestureItem = 0;
    QPoint m_pressPoint;
    PlannerGeometry::Cell m_pressCell;
    Gesture m_pressEdge = Gesture::Moving; // what dragging the pressed entry does
    std::optional<PlannerProposal> m_preview;
    bool m_previewAccepted = false;
    bool m_showClock = false;
    QDateTime m_now;
    QPointer<QLineEdit> m_captionEditor;
};

} // namespace mirava
