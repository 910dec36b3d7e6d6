/*
 * Draws a report template as a vertical stack of bands and turns mouse, keyboard and drop input
 * into edits on the shared ReportDesignDocument. Each band has a caption strip above its body and
 * a gap below it, scaled from millimetres to screen dots. bandBodyOf is the single place where
 * band positions are computed; painting, hit tests and drop positions all go through it. While a
 * move, resize or band-height drag is in progress, the edit is applied to a copy of the document's
 * template held in m_preview. On release, the same applyDrag is run once more through the
 * document's change call, as one named change. The document's changed and selectionChanged signals
 * drive resizing and repainting.
 */
#include "reports/ReportDesignCanvas.h"

#include "reports/ReportPageImage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace mirava {

namespace {

// Screen pixels between one band's body and the next band's caption.
constexpr int kBandGap = 6;
// Side length in pixels of each square resize handle.
constexpr double kHandleSize = 6;
// How many pixels above or below a band's bottom edge still grab the edge for a height drag.
constexpr double kEdgeGrip = 3;

} // namespace

ReportDesignCanvas::ReportDesignCanvas(ReportDesignDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    // A change can alter band heights or the paper width, so the widget size is recomputed before
    // repainting.
    connect(&m_document, &ReportDesignDocument::changed, this, [this] {
        resize(sizeHint());
        update();
    });
    connect(&m_document, &ReportDesignDocument::selectionChanged, this, qOverload<>(&QWidget::update));
    resize(sizeHint());
}

QString ReportDesignCanvas::kindCaption(ReportBand::Kind kind) {
    switch (kind) {
    case ReportBand::Kind::ReportTitle:
        return QStringLiteral("Rapor Başlığı");
    case ReportBand::Kind::PageHeader:
        return QStringLiteral("Sayfa Başlığı");
    case ReportBand::Kind::ColumnHeader:
        return QStringLiteral("Sütun Başlığı");
    case ReportBand::Kind::MasterData:
        return QStringLiteral("Ana Veri");
    case ReportBand::Kind::DetailData:
        return QStringLiteral("Detay Veri");
    case ReportBand::Kind::GroupHeader:
        return QStringLiteral("Grup Başlığı");
    case ReportBand::Kind::GroupFooter:
        return QStringLiteral("Grup Sonu");
    case ReportBand::Kind::ColumnFooter:
        return QStringLiteral("Sütun Sonu");
    case ReportBand::Kind::PageFooter:
        return QStringLiteral("Sayfa Sonu");
    case ReportBand::Kind::ReportSummary:
        return QStringLiteral("Rapor Özeti");
    case ReportBand::Kind::Child:
        return QStringLiteral("Alt Bant");
    }
    return {};
}

double ReportDesignCanvas::dotsPerMm() const {
    // Screen dots per millimetre from the logical DPI; for example, 96 dpi gives about 3.78.
    return logicalDpiX() / 25.4;
}

QRectF ReportDesignCanvas::bandBodyOf(const ReportTemplate& report, int band) const {
    const double dpm = dotsPerMm();
    double top = kPad;
    // Adds up the caption, body and gap of every band above. For example, with 4 dots/mm and band
    // 0 at 20 mm, band 1 starts at kPad + kCaptionHeight + 80 + 6, and its body starts one
    // kCaptionHeight lower.
    for (int i = 0; i < band; ++i)
        top += kCaptionHeight + report.bands[i].height * dpm + kBandGap;
    // Every body starts at x = kPad and is as wide as the printable paper width.
    return QRectF(kPad, top + kCaptionHeight, report.paper.printableWidth() * dpm,
                  report.bands[band].height * dpm);
}

QRectF ReportDesignCanvas::captionOf(const ReportTemplate& report, int band) const {
    const QRectF body = bandBodyOf(report, band);
    return QRectF(body.left(), body.top() - kCaptionHeight, body.width(), kCaptionHeight);
}

QRectF ReportDesignCanvas::bandBody(int band) const {
    return bandBodyOf(shown(), band);
}

QRectF ReportDesignCanvas::objectArea(const ReportObjectRef& object) const {
    const ReportTemplate& report = shown();
    const QRectF body = bandBodyOf(report, object.band);
    const QRectF g = report.bands[object.band].objects[object.object].geometry;
    const double dpm = dotsPerMm();
    // Object geometry is in millimetres relative to its band's body. For example, at 4 dots/mm an
    // object at (10, 5) mm sits 40 px right of and 20 px below the body's top-left corner.
    return QRectF(body.left() + g.x() * dpm, body.top() + g.y() * dpm, g.width() * dpm, g.height() * dpm);
}

QSize ReportDesignCanvas::sizeHint() const {
    const ReportTemplate& report = shown();
    const double width = report.paper.printableWidth() * dotsPerMm() + 2 * kPad;
    double height = 2 * kPad;
    // Without bands the height is just the two paddings; otherwise it reaches the last body's
    // bottom plus kPad.
    if (!report.bands.isEmpty())
        height = bandBodyOf(report, static_cast<int>(report.bands.size()) - 1).bottom() + kPad;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

int ReportDesignCanvas::bandAt(const QPointF& point) const {
    const ReportTemplate& report = shown();
    for (int i = 0; i < report.bands.size(); ++i) {
        const QRectF body = bandBodyOf(report, i);
        // A band's hit range covers its caption, its body and the gap below, so a point in a gap
        // belongs to the band above. The result is -1 above the first band or below the last.
        if (point.y() >= body.top() - kCaptionHeight && point.y() < body.bottom() + kBandGap)
            return i;
    }
    return -1;
}

int ReportDesignCanvas::bandEdgeAt(const QPointF& point) const {
    const ReportTemplate& report = shown();
    for (int i = 0; i < report.bands.size(); ++i) {
        const QRectF body = bandBodyOf(report, i);
        // Only within the body's width and within kEdgeGrip pixels of its bottom line; the first
        // such band is returned.
        if (point.x() >= body.left() && point.x() <= body.right() &&
            std::abs(point.y() - body.bottom()) <= kEdgeGrip)
            return i;
    }
    return -1;
}

ReportObjectRef ReportDesignCanvas::objectAt(const QPointF& point) const {
    const int band = bandAt(point);
    if (band < 0)
        return {};
    const auto& objects = shown().bands[band].objects;
    // The object drawn last lies on top; flat lines are grabbed a little around them.
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i)
        if (objectArea({band, i}).adjusted(-2, -2, 2, 2).contains(point))
            return {band, i};
    return {};
}

QVector<QRectF> ReportDesignCanvas::handles(const QRectF& area) const {
    // In the order of ReportDesignEdit::Handle.
    const QPointF points[] = {area.topLeft(),     QPointF(area.center().x(), area.top()),
                              area.topRight(),    QPointF(area.right(), area.center().y()),
                              area.bottomRight(), QPointF(area.center().x(), area.bottom()),
                              area.bottomLeft(),  QPointF(area.left(), area.center().y())};
    QVector<QRectF> rects;
    for (const QPointF& p : points)
        rects.append(QRectF(p.x() - kHandleSize / 2, p.y() - kHandleSize / 2, kHandleSize, kHandleSize));
    return rects;
}

bool ReportDesignCanvas::handleAt(const QPointF& point, ReportObjectRef* object,
                                  ReportDesignEdit::Handle* handle) const {
    for (const ReportObjectRef& ref : m_document.selection()) {
        const QVector<QRectF> rects = handles(objectArea(ref));
        for (int h = 0; h < rects.size(); ++h) {
            // Handles get 1 px of extra reach. The first handle hit on the first selected object
            // is reported.
            if (rects[h].adjusted(-1, -1, 1, 1).contains(point)) {
                *object = ref;
                *handle = static_cast<ReportDesignEdit::Handle>(h);
                return true;
            }
        }
    }
    return false;
}

void ReportDesignCanvas::paintBand(QPainter& painter, int band) {
    const ReportTemplate& report = shown();
    const ReportBand& data = report.bands[band];
    const QRectF body = bandBodyOf(report, band);
    const QRectF caption = captionOf(report, band);
    const bool current = m_document.currentBand() == band;
    // The document's current band gets a stronger caption tint.
    painter.fillRect(caption, current ? QColor(0x9f, 0xc5, 0xe8) : QColor(0xd9, 0xe2, 0xec));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    QString title = QStringLiteral("%1: %2").arg(kindCaption(data.kind), data.name);
    if (data.isData() && !data.dataset.isEmpty())
        title += QStringLiteral("  [%1]").arg(data.dataset);
    if (!data.visible)
        title += QStringLiteral("  (gizli)");
    painter.drawText(caption.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft, title);

    // The objects are drawn as they print, texts showing their expressions.
    PreparedPage page;
    // The band is wrapped as a one-page PreparedPage, printable width by band height, so
    // ReportPageImage renders it like printed output.
    page.size = QSizeF(report.paper.printableWidth(), data.height);
    for (const ReportObject& object : data.objects) {
        PreparedItem item;
        item.object = &object;
        item.rect = object.geometry;
        item.text = object.text;
        if (object.kind == ReportObject::Kind::Picture)
            item.picture = !object.picture.isNull() ? object.picture : QImage(object.pictureFile);
        page.items.append(item);
    }
    painter.drawImage(body.topLeft(), ReportPageImage::render(page, dotsPerMm()));

    painter.setPen(QPen(QColor(0xe6, 0xe6, 0xe6), 0));
    const double step = 5 * dotsPerMm();
    // Small tick marks every 5 mm along the top of the body serve as a ruler.
    for (double x = body.left() + step; x < body.right(); x += step)
        painter.drawLine(QPointF(x, body.top()), QPointF(x, body.top() + 2));
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0, Qt::DotLine));
    for (int i = 0; i < data.objects.size(); ++i) {
        const ReportObject& object = data.objects[i];
        const QRectF area = objectArea({band, i});
        painter.drawRect(area);
        // A picture with no embedded image and no existing file gets its name drawn, so it is
        // still visible and can be found.
        if (object.kind == ReportObject::Kind::Picture && object.picture.isNull() &&
            !QFileInfo::exists(object.pictureFile))
            painter.drawText(area, Qt::AlignCenter, object.name);
    }
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 0));
    painter.drawRect(body);
}

void ReportDesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    for (int band = 0; band < shown().bands.size(); ++band)
        paintBand(painter, band);
    painter.setPen(QPen(QColor(0x1e, 0x5a, 0xb4), 0));
    for (const ReportObjectRef& ref : m_document.selection()) {
        // Selection entries that point outside the shown template are skipped instead of being
        // indexed.
        if (ref.band >= shown().bands.size() || ref.object >= shown().bands[ref.band].objects.size())
            continue;
        const QRectF area = objectArea(ref);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        painter.setBrush(QColor(0x1e, 0x5a, 0xb4));
        for (const QRectF& handle : handles(area))
            painter.drawRect(handle);
    }
    if (m_drag == Drag::Rubber) {
        painter.setBrush(QColor(0x1e, 0x5a, 0xb4, 40));
        painter.setPen(QPen(QColor(0x1e, 0x5a, 0xb4), 0, Qt::DashLine));
        painter.drawRect(m_rubber);
    }
}

void ReportDesignCanvas::mousePressEvent(QMouseEvent* event) {
    // Anything but the left button gets the default handling.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    const QPointF point = event->position();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    m_pressed = point;
    // Press targets are tried in this order: resize handle, band edge, object, empty space. Shift
    // skips handles and band edges, so a shift-press always toggles an object or starts an adding
    // rubber band.
    if (!shift && handleAt(point, &m_dragObject, &m_handle)) {
        m_drag = Drag::Resize;
        return;
    }
    const int edge = bandEdgeAt(point);
    if (edge >= 0 && !shift) {
        // Grabbing a band edge clears the object selection and makes that band current.
        m_document.select({}, edge);
        m_drag = Drag::BandHeight;
        m_dragBand = edge;
        return;
    }
    const ReportObjectRef hit = objectAt(point);
    if (hit.band >= 0) {
        QList<ReportObjectRef> selection = m_document.selection();
        if (shift) {
            // removeOne returns false when the object was not selected, in which case it is added;
            // a shift-click therefore toggles.
            if (!selection.removeOne(hit))
                selection.append(hit);
            m_document.select(selection, hit.band);
            return;
        }
        // Pressing an object that is already selected keeps the whole selection, so all selected
        // objects move together.
        if (!selection.contains(hit))
            m_document.select({hit}, hit.band);
        m_drag = Drag::Move;
        return;
    }
    const int band = bandAt(point);
    // Outside every band, bandAt gives -1, and that is passed on as the current band.
    if (!shift)
        m_document.select({}, band);
    m_drag = Drag::Rubber;
    m_dragAdds = shift;
    m_rubber = QRectF(point, point);
}

void ReportDesignCanvas::applyDrag(Drag drag, ReportDesignDocument::State& state,
                                   const QPointF& point) const {
    // The offset from the press point in millimetres; for example, 40 px to the right at 4 dots/mm
    // is 10 mm.
    const QPointF delta = (point - m_pressed) / dotsPerMm();
    switch (drag) {
    case Drag::Move:
        ReportDesignEdit::move(state.report, state.selection, delta, kGrid);
        break;
    case Drag::Resize: {
        // The resize starts from the object's geometry in the given state, which is fresh from the
        // document, so the delta is measured from the press and never accumulates.
        const ReportObject& object = state.report.bands[m_dragObject.band].objects[m_dragObject.object];
        ReportDesignEdit::setGeometry(
            state.report, m_dragObject,
            ReportDesignEdit::resized(object.geometry, m_handle, delta, kGrid, object.kind));
        break;
    }
    case Drag::BandHeight:
        // The new height is the band's height in the state plus the vertical offset, with kGrid
        // passed along.
        ReportDesignEdit::setBandHeight(state.report, m_dragBand,
                                        state.report.bands[m_dragBand].height + delta.y(), kGrid);
        break;
    case Drag::None:
    case Drag::Rubber:
        break;
    }
}

void ReportDesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    // With no drag in progress, a move only updates the cursor; handles take precedence over band
    // edges.
    if (m_drag == Drag::None) {
        ReportObjectRef object;
        ReportDesignEdit::Handle handle;
        if (handleAt(point, &object, &handle))
            setCursor(Qt::SizeAllCursor);
        else if (bandEdgeAt(point) >= 0)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    if (m_drag == Drag::Rubber) {
        m_rubber = QRectF(m_pressed, point).normalized();
        update();
        return;
    }
    // The state is copied from the document on every move, and the drag is applied from the press
    // point. The result goes into m_preview for painting, leaving the document untouched until
    // release.
    ReportDesignDocument::State state{m_document.report(), m_document.selection(), m_document.currentBand()};
    applyDrag(m_drag, state, point);
    m_preview = std::move(state.report);
    resize(sizeHint());
    update();
}

void ReportDesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The drag mode is reset and the preview dropped before committing, so painting uses the
    // document's template again.
    const Drag drag = std::exchange(m_drag, Drag::None);
    m_preview.reset();
    const QPointF point = event->position();
    if (drag == Drag::Rubber) {
        // A shift rubber band adds to the current selection; otherwise it replaces it.
        QList<ReportObjectRef> selection = m_dragAdds ? m_document.selection() : QList<ReportObjectRef>();
        const ReportTemplate& report = m_document.report();
        for (int band = 0; band < report.bands.size(); ++band)
            for (int object = 0; object < report.bands[band].objects.size(); ++object)
                if (m_rubber.intersects(objectArea({band, object}).adjusted(-1, -1, 1, 1)) &&
                    !selection.contains(ReportObjectRef{band, object}))
                    selection.append({band, object});
        m_document.select(selection, m_document.currentBand());
        update();
        return;
    }
    // A press released on the same spot, such as a plain click that only selected something, makes
    // no document change.
    if (drag == Drag::None || point == m_pressed) {
        update();
        return;
    }
    // The change is named after the kind of drag.
    const QString text = drag == Drag::Move     ? QStringLiteral("Taşı")
                         : drag == Drag::Resize ? QStringLiteral("Boyutlandır")
                                                : QStringLiteral("Bant Yüksekliği");
    // The same applyDrag that produced the preview runs on the document's state, so the committed
    // result matches what was shown during the drag.
    m_document.change(
        text, [this, drag, point](ReportDesignDocument::State& state) { applyDrag(drag, state, point); });
    resize(sizeHint());
    update();
}

void ReportDesignCanvas::keyPressEvent(QKeyEvent* event) {
    QPointF direction;
    switch (event->key()) {
    case Qt::Key_Left:
        direction = QPointF(-1, 0);
        break;
    case Qt::Key_Right:
        direction = QPointF(1, 0);
        break;
    case Qt::Key_Up:
        direction = QPointF(0, -1);
        break;
    case Qt::Key_Down:
        direction = QPointF(0, 1);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    // Arrow keys with nothing selected do nothing, and the key is not passed on.
    if (m_document.selection().isEmpty())
        return;
    // The step is kKeyStep in millimetres. A plain move passes 0 as the grid, where a mouse drag
    // passes kGrid; Shift resizes by the step instead.
    const QPointF step = direction * kKeyStep;
    if (event->modifiers().testFlag(Qt::ShiftModifier))
        m_document.change(QStringLiteral("Boyutlandır"), [step](ReportDesignDocument::State& state) {
            ReportDesignEdit::resize(state.report, state.selection, QSizeF(step.x(), step.y()));
        });
    else
        m_document.change(QStringLiteral("Taşı"), [step](ReportDesignDocument::State& state) {
            ReportDesignEdit::move(state.report, state.selection, step, 0);
        });
}

void ReportDesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
    // Only field drags from the data tree are accepted.
    if (event->mimeData()->hasFormat(kFieldMimeType))
        event->acceptProposedAction();
}

void ReportDesignCanvas::dragMoveEvent(QDragMoveEvent* event) {
    // The drop is offered only while the pointer is over a band, including its caption and the gap
    // below it.
    if (event->mimeData()->hasFormat(kFieldMimeType) && bandAt(event->position()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ReportDesignCanvas::dropEvent(QDropEvent* event) {
    const QStringList parts =
        QString::fromUtf8(event->mimeData()->data(kFieldMimeType)).split(QLatin1Char('\n'));
    const int band = bandAt(event->position());
    // The payload must split into exactly a dataset and a field; for example, "Members\nName"
    // gives two parts.
    if (parts.size() != 2 || band < 0)
        return event->ignore();
    const QRectF body = bandBody(band);
    // The drop point becomes millimetres relative to the band's body, the same frame as object
    // geometry.
    const QPointF at = (event->position() - body.topLeft()) / dotsPerMm();
    m_document.change(QStringLiteral("Alan Ekle"), [&](ReportDesignDocument::State& state) {
        const ReportObjectRef added =
            ReportDesignEdit::addField(state.report, band, parts[0], parts[1], at, kGrid);
        // The added field becomes the only selected object, and its band becomes current.
        state.selection = {added};
        state.band = band;
    });
    event->acceptProposedAction();
}

} // namespace mirava
