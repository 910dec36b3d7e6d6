#pragma once

#include "entry/EntryTile.h"

#include <QTime>
#include <QVector>
#include <QWidget>

namespace mirava {

// The contracts and open visits of the member on the entry screen as full-width button tiles stacked
// from the top: a click on an enabled tile asks for the entry or the exit on it. It paints what it is
// given and tells which tile was released on; it decides nothing.
class EntryTilesView : public QWidget {
    Q_OBJECT
public:
    explicit EntryTilesView(QWidget* parent = nullptr);

    // The tiles as they stand at `now`: enabled or not, and their texts.
    void setTiles(const QVector<EntryTile>& tiles, const QTime& now);
    const QVector<EntryTile>& tiles() const { return m_tiles; }
    // The tile at a point of the view, -1 for none.
    int tileAt(const QPoint& point) const;
    QRect tileRect(int index) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void tileChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintTile(QPainter& painter, int index);

    QVector<EntryTile> m_tiles;
    QTime m_now;
    int m_hot = -1;
    int m_pressed = -1;
};

} // namespace mirava
