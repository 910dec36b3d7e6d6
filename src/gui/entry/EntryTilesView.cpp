/*
 * Paints the member's tiles itself as full-width push-button bevels stacked at fixed height, with
 * no child widgets. setTiles replaces the list and the time against which each tile's enabled
 * state is judged. It also resets the hover and press state and grows the minimum height so an
 * enclosing scroll area can scroll. Mouse events track the hovered and pressed tile indexes for
 * painting. A left release over an enabled tile emits tileChosen with that tile's index.
 */
#include "entry/EntryTilesView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace mirava {

namespace {
// All sizes are in pixels: tile height, the gap around and between tiles, and the square arrow
// picture.
constexpr int kTileHeight = 118;
constexpr int kGap = 6;
constexpr int kPicture = 64;

QFont sized(const QFont& base, int points, bool bold = false) {
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}
} // namespace

EntryTilesView::EntryTilesView(QWidget* parent) : QWidget(parent) {
    setObjectName("pbUyelikler");
    setMouseTracking(true);
    setMinimumHeight(kTileHeight);
}

void EntryTilesView::setTiles(const QVector<EntryTile>& tiles, const QTime& now) {
    m_tiles = tiles;
    m_now = now;
    // Old hover and press indexes may point past the new list, so both go back to none.
    m_hot = m_pressed = -1;
    // Every running contract gets its tile; beyond what the screen holds, the tiles scroll.
    setMinimumHeight(sizeHint().height() + kGap);
    updateGeometry();
    update();
}

QSize EntryTilesView::sizeHint() const {
    // Even an empty view asks for one tile's height, 124 pixels.
    const int count = qMax(1, int(m_tiles.size()));
    return {560, count * (kTileHeight + kGap)};
}

QRect EntryTilesView::tileRect(int index) const {
    // Tile i starts at y = 6 + i × 124 and spans the width less a gap on each side. For example,
    // tile 1 starts at 130.
    return {kGap, kGap + index * (kTileHeight + kGap), width() - 2 * kGap, kTileHeight};
}

// The gaps between tiles belong to no tile, so a point there gives -1.
int EntryTilesView::tileAt(const QPoint& point) const {
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (tileRect(i).contains(point))
            return i;
    }
    return -1;
}

void EntryTilesView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < m_tiles.size(); ++i)
        paintTile(painter, i);
}

void EntryTilesView::paintTile(QPainter& painter, int index) {
    const EntryTile& tile = m_tiles[index];
    // Enabled is judged at m_now, the time handed to setTiles, not the wall clock. It changes only
    // when setTiles is called again.
    const bool enabled = tile.enabled(m_now);
    const QRect bounds = tileRect(index);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = bounds;
    button.state = QStyle::State_Raised;
    // Disabled tiles never show the hover or sunken look, whatever the mouse does.
    if (enabled)
        button.state |= QStyle::State_Enabled;
    else
        button.state &= ~QStyle::State_Enabled;
    if (enabled && index == m_hot)
        button.state |= QStyle::State_MouseOver;
    if (enabled && index == m_pressed)
        button.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);

    const QColor text = enabled ? palette().color(QPalette::ButtonText)
                                : palette().color(QPalette::Disabled, QPalette::ButtonText);
    const QRect inner = bounds.adjusted(12, 8, -12, -8);
    // A tile whose visit is inside shows a left arrow, others a right arrow. The arrow sits at the
    // right edge, centred vertically.
    const QStyle::StandardPixmap pictureKind = tile.inside() ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight;
    const QRect picture(inner.right() - kPicture, inner.top() + (inner.height() - kPicture) / 2, kPicture,
                        kPicture);
    style()
        ->standardIcon(pictureKind)
        .paint(&painter, picture, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
    // The text area stops 12 pixels short of the arrow.
    const QRect words = inner.adjusted(0, 0, -(kPicture + 12), 0);

    painter.setPen(text);
    painter.setFont(sized(font(), 16, true));
    // The top band holds the type name on the left and the action text on the right in the same
    // rectangle. The note starts 28 pixels down, and the word-wrapped contract note runs from 44
    // pixels down to 24 above the bottom.
    painter.drawText(words.adjusted(0, 0, 0, -78), Qt::AlignLeft | Qt::AlignTop, tile.typeName);
    painter.drawText(words.adjusted(0, 0, 0, -78), Qt::AlignRight | Qt::AlignTop, tile.actionText());
    painter.setFont(sized(font(), 8));
    painter.drawText(words.adjusted(0, 28, 0, 0), Qt::AlignLeft | Qt::AlignTop, tile.typeNote);
    painter.setFont(sized(font(), 12));
    // The contract note is dark red only on enabled tiles. Disabled tiles use the disabled text
    // colour throughout.
    painter.setPen(enabled ? QColor(0x80, 0x00, 0x00) : text);
    painter.drawText(words.adjusted(0, 44, 0, -24), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     tile.contractNote);
    painter.setPen(text);
    painter.setFont(sized(font(), 9));
    painter.drawText(words, Qt::AlignLeft | Qt::AlignBottom, tile.windowText());
    painter.drawText(words, Qt::AlignRight | Qt::AlignBottom, tile.countText());
}

void EntryTilesView::mouseMoveEvent(QMouseEvent* event) {
    // The view repaints only when the hovered tile changes, not on every move within a tile.
    const int hot = tileAt(event->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
}

void EntryTilesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press in a gap stores -1, so no tile shows sunken.
        m_pressed = tileAt(event->position().toPoint());
        update();
    }
}

void EntryTilesView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int released = tileAt(event->position().toPoint());
    m_pressed = -1;
    update();
    // The chosen tile is the one under the release point, not the press point. A press on one tile
    // and a release on another emits the second, and only if it is enabled at m_now.
    if (released >= 0 && m_tiles[released].enabled(m_now))
        Q_EMIT tileChosen(released);
}

// Leaving clears hover and press, so a press dragged out of the view does not stay sunken.
void EntryTilesView::leaveEvent(QEvent* event) {
    m_hot = m_pressed = -1;
    update();
    QWidget::leaveEvent(event);
}

} // namespace mirava
