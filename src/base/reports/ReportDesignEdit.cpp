/*
 * Edits a ReportTemplate in place for the designer: objects, addressed by band index and object
 * index, are added, moved, resized, aligned, copied, pasted and removed, and bands are added,
 * moved and removed. Positions snap to a grid when one above zero is given, and new, pasted and
 * moved objects are kept within their band's height and the paper's printable width. References to
 * missing bands or objects are skipped. Generated names are a prefix plus the first number not yet
 * taken, compared ignoring case across all bands.
 */
#include "reports/ReportDesignEdit.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mirava {

namespace {

// Where each kind of band belongs in design order; a child goes after the band it follows instead.
int designRank(ReportBand::Kind kind) {
    using K = ReportBand::Kind;
    // ReportSummary ranks before PageFooter, unlike the enum's order; a Child, absent from the
    // list, ranks 10, after every other kind.
    constexpr std::array<K, 10> order{K::ReportTitle,   K::PageHeader, K::ColumnHeader, K::GroupHeader,
                                      K::MasterData,    K::DetailData, K::GroupFooter,  K::ColumnFooter,
                                      K::ReportSummary, K::PageFooter};
    const auto it = std::find(order.begin(), order.end(), kind);
    return it == order.end() ? static_cast<int>(order.size()) : static_cast<int>(it - order.begin());
}

// The prefix of generated object names, so a new text object becomes "Memo1" and a rectangle
// "Shape1".
QString objectPrefix(ReportObject::Kind kind) {
    switch (kind) {
    case ReportObject::Kind::Text:
        return QStringLiteral("Memo");
    case ReportObject::Kind::Picture:
        return QStringLiteral("Picture");
    case ReportObject::Kind::Line:
        return QStringLiteral("Line");
    case ReportObject::Kind::Rectangle:
        return QStringLiteral("Shape");
    }
    return {};
}

// `taken` holds upper-case names: with MEMO1 and MEMO2 taken, the prefix "Memo" gives "Memo3".
QString firstFreeName(const QString& prefix, const QSet<QString>& taken) {
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!taken.contains(name.toUpper()))
            return name;
    }
}

// Gathered from every band, since an object name must not repeat anywhere in the template.
QSet<QString> objectNames(const ReportTemplate& report) {
    QSet<QString> names;
    for (const ReportBand& band : report.bands)
        for (const ReportObject& object : band.objects)
            names.insert(object.name.toUpper());
    return names;
}

bool validRef(const ReportTemplate& report, const ReportObjectRef& ref) {
    return ref.band >= 0 && ref.band < report.bands.size() && ref.object >= 0 &&
           ref.object < report.bands[ref.band].objects.size();
}

} // namespace

// Rounds to the nearest grid multiple, halves away from zero: 7.4 on a 2.5 grid gives 7.5, and
// 1.25 gives 2.5. A zero or negative grid leaves the value as it is.
double ReportDesignEdit::snap(double value, double grid) {
    if (grid <= 0)
        return value;
    return std::round(value / grid) * grid;
}

double ReportDesignEdit::minimumSize(ReportObject::Kind kind) {
    // A line is drawn corner to corner: zero wide is vertical, zero high is horizontal.
    return kind == ReportObject::Kind::Line ? 0.0 : kMinimumObjectSize;
}

// Only moves the rectangle, never shrinks it: with a printable width of 190, an object 20 wide at
// x 180 goes to x 170, and one wider than the page goes to x 0. `band` must be a valid index; it
// is not checked here.
QRectF ReportDesignEdit::keptInBand(const ReportTemplate& report, int band, QRectF geometry) {
    const double width = report.paper.printableWidth();
    const double height = report.bands[band].height;
    geometry.moveLeft(std::clamp(geometry.x(), 0.0, std::max(0.0, width - geometry.width())));
    geometry.moveTop(std::clamp(geometry.y(), 0.0, std::max(0.0, height - geometry.height())));
    return geometry;
}

void ReportDesignEdit::move(ReportTemplate& report, const QList<ReportObjectRef>& objects, QPointF delta,
                            double grid) {
    // The delta is snapped first and clamped afterwards, so a clamped move need not land on the
    // grid.
    double dx = snap(delta.x(), grid);
    double dy = snap(delta.y(), grid);
    // The objects move as one: the delta stops where the first of them would leave its band.
    double minDx = -std::numeric_limits<double>::infinity(), maxDx = std::numeric_limits<double>::infinity();
    double minDy = minDx, maxDy = maxDx;
    for (const ReportObjectRef& ref : objects) {
        if (!validRef(report, ref))
            continue;
        const QRectF g = report.bands[ref.band].objects[ref.object].geometry;
        // minDx is the tightest leftward limit and maxDx the tightest rightward one: objects at x
        // 5 and x 50 moved by -10 both move only -5.
        minDx = std::max(minDx, -g.x());
        maxDx = std::min(maxDx, report.paper.printableWidth() - g.right());
        minDy = std::max(minDy, -g.y());
        maxDy = std::min(maxDy, report.bands[ref.band].height - g.bottom());
    }
    // Zero always stays inside the range, so an object already past an edge is kept from going
    // further but is not pushed back; when no single delta keeps them all inside, that axis is
    // left unclamped.
    if (minDx <= maxDx)
        dx = std::clamp(dx, std::min(0.0, minDx), std::max(0.0, maxDx));
    if (minDy <= maxDy)
        dy = std::clamp(dy, std::min(0.0, minDy), std::max(0.0, maxDy));
    for (const ReportObjectRef& ref : objects)
        if (validRef(report, ref))
            report.bands[ref.band].objects[ref.object].geometry.translate(dx, dy);
}

// Grows each object from its top-left corner by the raw delta, without snapping or keeping it in
// its band, but never below its kind's minimum size.
void ReportDesignEdit::resize(ReportTemplate& report, const QList<ReportObjectRef>& objects, QSizeF delta) {
    for (const ReportObjectRef& ref : objects) {
        if (!validRef(report, ref))
            continue;
        ReportObject& object = report.bands[ref.band].objects[ref.object];
        const double minimum = minimumSize(object.kind);
        object.geometry.setWidth(std::max(minimum, object.geometry.width() + delta.width()));
        object.geometry.setHeight(std::max(minimum, object.geometry.height() + delta.height()));
    }
}

// Moves only the edges the handle pulls, snapping each edge's new position rather than the delta:
// left 10, right 40, grid 5, Left handle and delta 3.2 give left 15. An edge stops at the opposite
// edge minus the minimum size, so a line's edges may meet but never cross; the result is not kept
// in the band.
QRectF ReportDesignEdit::resized(const QRectF& geometry, Handle handle, QPointF delta, double grid,
                                 ReportObject::Kind kind) {
    const double minimum = minimumSize(kind);
    double left = geometry.left(), top = geometry.top(), right = geometry.right(), bottom = geometry.bottom();
    const bool pullsLeft =
        handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool pullsRight =
        handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
    const bool pullsTop = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
    const bool pullsBottom =
        handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    if (pullsLeft)
        left = std::min(snap(left + delta.x(), grid), right - minimum);
    if (pullsRight)
        right = std::max(snap(right + delta.x(), grid), left + minimum);
    if (pullsTop)
        top = std::min(snap(top + delta.y(), grid), bottom - minimum);
    if (pullsBottom)
        bottom = std::max(snap(bottom + delta.y(), grid), top + minimum);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void ReportDesignEdit::align(ReportTemplate& report, const QList<ReportObjectRef>& objects,
                             Alignment alignment) {
    // The first reference is the anchor; when it is missing, nothing is aligned, not even the
    // valid others.
    if (objects.isEmpty() || !validRef(report, objects.first()))
        return;
    const QRectF anchor = report.bands[objects.first().band].objects[objects.first().object].geometry;
    for (const ReportObjectRef& ref : objects) {
        if (!validRef(report, ref))
            continue;
        QRectF& g = report.bands[ref.band].objects[ref.object].geometry;
        switch (alignment) {
        case Alignment::Left:
            g.moveLeft(anchor.left());
            break;
        case Alignment::Right:
            g.moveRight(anchor.right());
            break;
        case Alignment::Top:
            g.moveTop(anchor.top());
            break;
        case Alignment::Bottom:
            g.moveBottom(anchor.bottom());
            break;
        // QRectF::setWidth and setHeight keep the left and top edges, so same-size alignment grows
        // rightwards and downwards.
        case Alignment::SameWidth:
            g.setWidth(anchor.width());
            break;
        case Alignment::SameHeight:
            g.setHeight(anchor.height());
            break;
        }
    }
}

// Takes the position as given, with no snapping or band limits, and raises width and height to the
// kind's minimum.
void ReportDesignEdit::setGeometry(ReportTemplate& report, const ReportObjectRef& object,
                                   const QRectF& geometry) {
    if (!validRef(report, object))
        return;
    ReportObject& target = report.bands[object.band].objects[object.object];
    const double minimum = minimumSize(target.kind);
    target.geometry = QRectF(geometry.x(), geometry.y(), std::max(minimum, geometry.width()),
                             std::max(minimum, geometry.height()));
}

void ReportDesignEdit::setBandHeight(ReportTemplate& report, int band, double height, double grid) {
    if (band < 0 || band >= report.bands.size())
        return;
    // Snapped first, then raised to kMinimumBandHeight, so even a snap to zero leaves a band of
    // the minimum height.
    report.bands[band].height = std::max(kMinimumBandHeight, snap(height, grid));
}

int ReportDesignEdit::addBand(ReportTemplate& report, ReportBand::Kind kind, int after) {
    ReportBand band;
    band.kind = kind;
    band.name = newBandName(report, kind);
    // Data bands start 6 high, every other kind 10.
    band.height = kind == ReportBand::Kind::MasterData || kind == ReportBand::Kind::DetailData ? 6 : 10;
    int at = report.bands.size();
    // A child with a valid `after` goes right behind that band and becomes its child only when it
    // has none yet; a child without a valid `after` is appended at the end, unlinked.
    if (kind == ReportBand::Kind::Child && after >= 0 && after < report.bands.size()) {
        at = after + 1;
        if (report.bands[after].child.isEmpty())
            report.bands[after].child = band.name;
    } else if (kind != ReportBand::Kind::Child) {
        // Otherwise the band goes behind the last non-child band ranked at or before it: in
        // ReportTitle, PageHeader, MasterData, PageFooter, a new ColumnHeader or GroupHeader lands
        // at index 2, ahead of MasterData.
        const int rank = designRank(kind);
        at = 0;
        for (int i = 0; i < report.bands.size(); ++i)
            if (report.bands[i].kind != ReportBand::Kind::Child && designRank(report.bands[i].kind) <= rank)
                at = i + 1;
        // A band's children travel with it.
        while (at < report.bands.size() && report.bands[at].kind == ReportBand::Kind::Child)
            ++at;
    }
    if (kind == ReportBand::Kind::MasterData) {
        band.dataset = QStringLiteral("frDB");
    } else if (kind == ReportBand::Kind::DetailData) {
        band.dataset = QStringLiteral("frDB2");
        // A detail band reads "frDB2" and is tied to the nearest MasterData above its insertion
        // point; with none above, masterBand stays empty.
        for (int i = at - 1; i >= 0; --i) {
            if (report.bands[i].kind == ReportBand::Kind::MasterData) {
                band.masterBand = report.bands[i].name;
                break;
            }
        }
    }
    report.bands.insert(at, band);
    return at;
}

// Moves the one band with QList::move, without its children or regard to design order; a bad index
// changes nothing and returns false.
bool ReportDesignEdit::moveBand(ReportTemplate& report, int from, int to) {
    if (from < 0 || from >= report.bands.size() || to < 0 || to >= report.bands.size())
        return false;
    report.bands.move(from, to);
    return true;
}

void ReportDesignEdit::removeBand(ReportTemplate& report, int band) {
    if (band < 0 || band >= report.bands.size())
        return;
    const QString name = report.bands[band].name;
    report.bands.removeAt(band);
    // No band may go on naming a band that is gone as its child.
    for (ReportBand& other : report.bands)
        if (other.child.compare(name, Qt::CaseInsensitive) == 0)
            other.child.clear();
}

QString ReportDesignEdit::newObjectName(const ReportTemplate& report, ReportObject::Kind kind) {
    return firstFreeName(objectPrefix(kind), objectNames(report));
}

QString ReportDesignEdit::newBandName(const ReportTemplate& report, ReportBand::Kind kind) {
    QSet<QString> names;
    for (const ReportBand& band : report.bands)
        names.insert(band.name.toUpper());
    return firstFreeName(bandKindName(kind), names);
}

ReportObjectRef ReportDesignEdit::addObject(ReportTemplate& report, int band, ReportObject::Kind kind,
                                            QPointF at, double grid) {
    if (band < 0 || band >= report.bands.size())
        return {};
    ReportObject object;
    object.kind = kind;
    object.name = newObjectName(report, kind);
    QSizeF size(30, 5);
    if (kind == ReportObject::Kind::Picture || kind == ReportObject::Kind::Rectangle)
        size = QSizeF(20, 20);
    else if (kind == ReportObject::Kind::Line)
        size = QSizeF(40, 0);
    object.geometry = keptInBand(report, band, QRectF(QPointF(snap(at.x(), grid), snap(at.y(), grid)), size));
    report.bands[band].objects.append(object);
    return {band, static_cast<int>(report.bands[band].objects.size() - 1)};
}

ReportObjectRef ReportDesignEdit::addField(ReportTemplate& report, int band, const QString& dataset,
                                           const QString& field, QPointF at, double grid) {
    const ReportObjectRef ref = addObject(report, band, ReportObject::Kind::Text, at, grid);
    // The text binds the field, so dataset "frDB" and field "ADI" give "[frDB.ADI]".
    if (ref.band >= 0)
        report.bands[ref.band].objects[ref.object].text = QStringLiteral("[%1.%2]").arg(dataset, field);
    return ref;
}

// Copies by value in the order given and leaves out missing references, so later edits to the
// template do not change the copies.
QList<ReportObject> ReportDesignEdit::copy(const ReportTemplate& report,
                                           const QList<ReportObjectRef>& objects) {
    QList<ReportObject> copies;
    for (const ReportObjectRef& ref : objects)
        if (validRef(report, ref))
            copies.append(report.bands[ref.band].objects[ref.object]);
    return copies;
}

QList<ReportObjectRef> ReportDesignEdit::paste(ReportTemplate& report, int band,
                                               QList<ReportObject> objects) {
    QList<ReportObjectRef> pasted;
    if (band < 0 || band >= report.bands.size())
        return pasted;
    constexpr double kPasteShift = 2.0;
    // If any pasted object sits exactly on an object already in the band, all of them shift 2
    // right and 2 down together, keeping their layout.
    bool landsOnAnother = false;
    for (const ReportObject& object : objects)
        for (const ReportObject& existing : report.bands[band].objects)
            landsOnAnother = landsOnAnother || existing.geometry == object.geometry;
    for (ReportObject& object : objects) {
        // Names are checked against the template as it grows, so pasting Memo1 where Memo1 and
        // Memo2 exist gives Memo3, and two pasted copies never share a name.
        if (objectNames(report).contains(object.name.toUpper()) || object.name.isEmpty())
            object.name = newObjectName(report, object.kind);
        if (landsOnAnother)
            object.geometry.translate(kPasteShift, kPasteShift);
        object.geometry = keptInBand(report, band, object.geometry);
        report.bands[band].objects.append(object);
        pasted.append({band, static_cast<int>(report.bands[band].objects.size() - 1)});
    }
    return pasted;
}

// Sorted by band, then by object, both from the highest, and duplicates are then dropped so that
// no index is removed twice.
void ReportDesignEdit::remove(ReportTemplate& report, QList<ReportObjectRef> objects) {
    // From the back, so the indexes still to remove stay valid.
    std::sort(objects.begin(), objects.end(), [](const ReportObjectRef& a, const ReportObjectRef& b) {
        return a.band != b.band ? a.band > b.band : a.object > b.object;
    });
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (const ReportObjectRef& ref : objects)
        if (validRef(report, ref))
            report.bands[ref.band].objects.removeAt(ref.object);
}

} // namespace mirava
