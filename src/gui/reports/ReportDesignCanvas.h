#pragma once

#include "reports/ReportDesignDocument.h"

#include <QWidget>
#include <optional>

namespace mirava {

// The designer's drawing area: the bands of the template stacked in design order, each under a
// caption strip with its kind and name, and the objects at their places. The mouse selects (click,
// Shift+click, a rubber band), moves and resizes objects and pulls a band's lower edge; the arrow
// keys move the selection (Shift+arrows resize it). While the mouse pulls, the change is only shown;
// it becomes one undoable step when the button is released.
class ReportDesignCanvas : public QWidget {
    Q_OBJECT
public:
    // A dragged field: "dataset\nfield".
    static inline const QString kFieldMimeType = QStringLiteral("application/x-mirava-report-field");
    static constexpr double kGrid = 1.0;      // millimetres
    static constexpr double kKeyStep = 1.0;   // millimetres per arrow key
    static constexpr int kCaptionHeight = 18; // pixels
    static constexpr int kPad = 16;

    explicit ReportDesignCanvas(ReportDesignDocument& document, QWidget* parent = nullptr);

    static QString kindCaption(ReportBand::Kind kind);

    QSize sizeHint() const override;
    double dotsPerMm() const;
    // Where a band's body is drawn, in pixels of this widget.
    QRectF bandBody(int band) const;
    QRectF objectArea(const ReportObjectRef& object) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };

    const ReportTemplate& shown() const { return m_preview ? *m_preview : m_document.report(); }
    QRectF bandBodyOf(const ReportTemplate& report, int band) const;
    QRectF captionOf(const ReportTemplate& report, int band) const;
    int bandAt(const QPointF& point) const;
    int bandEdgeAt(const QPointF& point) const;
    ReportObjectRef objectAt(const QPointF& point) const;
    QVector<QRectF> handles(const QRectF& area) const;
    bool handleAt(const QPointF& point, ReportObjectRef* object, ReportDesignEdit::Handle* handle) const;
    // The edit the mouse has made since it was pressed.
    void applyDrag(Drag drag, ReportDesignDocument::State& state, const QPointF& point) const;
    void paintBand(QPainter& painter, int band);

    ReportDesignDocument& m_document;
    std::optional<ReportTemplate> m_preview;
    Drag m_drag = Drag::None;
    QPointF m_pressed;
    QRectF m_rubber;
    ReportObjectRef m_dragObject;
    ReportDesignEdit::Handle m_handle = ReportDesignEdit::Handle::BottomRight;
    int m_dragBand = -1;
    bool m_dragAdds = false;
};

} // namespace mirava
