/*
 * Lets the user group a grid by dragging column headers onto this strip. Drops carrying the
 * grid-column MIME type become a grouping level, computed from the drop position and reported
 * through fieldDropped. setFields rebuilds one chip per grouped field. Each chip is watched by
 * this object's event filter, which starts a drag of that chip's field, and clicking a chip emits
 * fieldRemoved. The static mimeData and fieldOf pair encodes and decodes the field name as UTF-8,
 * so header drags and chip drags are recognised alike.
 */
#include "screens/GroupByBox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

namespace mirava {

GroupByBox::GroupByBox(QWidget* parent) : QFrame(parent) {
    setObjectName("groupByBox");
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_hint = new QLabel(QStringLiteral("Gruplamak istediğiniz kolonun başlığını buraya sürükleyin"), this);
    m_hint->setObjectName("groupByHint");
    m_hint->setEnabled(false);
    m_layout->addWidget(m_hint);
    m_layout->addStretch(1);
    // The hint sits ahead of a stretch, and chips are later inserted before both. The minimum
    // height is taken from the hint, so the strip keeps its height when setFields hides the hint.
    setMinimumHeight(m_hint->sizeHint().height() + 14);
}

QString GroupByBox::mimeType() {
    return QStringLiteral("application/x-mirava-grid-column");
}

QMimeData* GroupByBox::mimeData(const QString& field) {
    auto* mime = new QMimeData;
    mime->setData(mimeType(), field.toUtf8());
    return mime;
}

// Gives an empty string for null data or data without this format, which is how the drag handlers
// reject foreign drags.
QString GroupByBox::fieldOf(const QMimeData* mime) {
    return mime && mime->hasFormat(mimeType()) ? QString::fromUtf8(mime->data(mimeType())) : QString();
}

void GroupByBox::setFields(const QStringList& fields,
                           const std::function<QString(const QString&)>& captionOf) {
    m_fields = fields;
    // Chips are rebuilt from scratch on each call. Press positions recorded for the deleted chips
    // are dropped with them.
    qDeleteAll(m_chips);
    m_chips.clear();
    m_pressed.clear();
    m_hint->setVisible(fields.isEmpty());
    for (const QString& field : fields) {
        auto* chip = new QToolButton(this);
        chip->setObjectName("group_" + field);
        chip->setText(captionOf(field) + QStringLiteral("  ✕"));
        chip->setToolTip(
            QStringLiteral("Gruplamayı kaldırmak için tıklayın, sırasını değiştirmek için sürükleyin"));
        chip->installEventFilter(this);
        connect(chip, &QToolButton::clicked, this, [this, field] { Q_EMIT fieldRemoved(field); });
        // Inserting at the current chip count keeps the chips in field order, ahead of the hint
        // and the stretch.
        m_layout->insertWidget(m_chips.size(), chip);
        m_chips.append(chip);
    }
}

// Counts the chips whose centre lies left of the point. With chip centres at x=40 and x=120, a
// drop at x=80 gives level 1, between the two chips.
int GroupByBox::levelAt(const QPoint& pos) const {
    int level = 0;
    for (const QWidget* chip : m_chips) {
        if (pos.x() > chip->geometry().center().x())
            ++level;
    }
    return level;
}

void GroupByBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!fieldOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void GroupByBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!fieldOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void GroupByBox::dropEvent(QDropEvent* event) {
    const QString field = fieldOf(event->mimeData());
    if (field.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT fieldDropped(field, levelAt(event->position().toPoint()));
}

bool GroupByBox::eventFilter(QObject* watched, QEvent* event) {
    // Events for anything other than a chip, and events that are not mouse events, pass through
    // untouched.
    const int index = m_chips.indexOf(qobject_cast<QWidget*>(watched));
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (index < 0 || !mouse)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_pressed.insert(watched, mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressed.remove(watched);
    } else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) &&
               m_pressed.contains(watched) &&
               (mouse->position().toPoint() - m_pressed.value(watched)).manhattanLength() >=
                   QApplication::startDragDistance()) {
        // The press is forgotten so that one press starts at most one drag. The chip is set back
        // to not-down before the blocking exec, and returning true keeps this move from reaching
        // the button.
        m_pressed.remove(watched);
        const QString field = m_fields.value(index);
        auto* chip = static_cast<QToolButton*>(watched);
        chip->setDown(false);
        auto* drag = new QDrag(chip);
        drag->setMimeData(mimeData(field));
        drag->setPixmap(chip->grab());
        drag->exec(Qt::MoveAction);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace mirava
