#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QRubberBand;

namespace mirava {

// Shows a picture scaled to fit, keeping its aspect; a selectable view lets the user draw a
// rectangle over it with the mouse.
class PhotoView : public QWidget {
    Q_OBJECT
public:
    explicit PhotoView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    void setPlaceholderText(const QString& text);

    void setSelectable(bool selectable);
    // The selected rectangle in picture pixels; empty when nothing is selected.
    QRect selection() const { return m_selection; }
    void setSelection(const QRect& pictureRect);
    void clearSelection();

    QSize sizeHint() const override { return {180, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the picture is drawn inside the widget.
    QRect pictureArea() const;
    QPoint toPicture(const QPoint& widgetPoint) const;
    QRect toWidget(const QRect& pictureRect) const;
    void placeRubberBand();
    void dragTo(const QPoint& widgetPoint);

    QImage m_image;
    QString m_placeholder;
    bool m_selectable = false;
    QRect m_selection;
    QPoint m_anchor;
    bool m_dragging = false;
    QRubberBand* m_band = nullptr;
};

} // namespace mirava
