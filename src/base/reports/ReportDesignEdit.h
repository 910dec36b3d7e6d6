#pragma once

#include "reports/ReportTemplate.h"

#include <QList>
#include <QPointF>
#include <QRectF>

namespace mirava {

// An object of a template by its place: the band's index and the object's index in that band.
struct ReportObjectRef {
    int band = -1;
    int object = -1;
    bool operator==(const ReportObjectRef&) const = default;
};

// The editing rules of the report designer, apart from any window: moving and sizing objects on a
// grid inside their band, aligning them, naming new objects and bands and keeping bands in an order
// that prints as designed. Every length is in millimetres.
class ReportDesignEdit {
public:
    enum class Alignment { Left, Right, Top, Bottom, SameWidth, SameHeight };
    // The grip of a selected object the mouse pulls: its corners and the middles of its sides.
    enum class Handle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    static constexpr double kMinimumObjectSize = 1.0;
    static constexpr double kMinimumBandHeight = 2.0;

    // The nearest multiple of the grid; the value itself when there is no grid.
    static double snap(double value, double grid);

    // Moves the objects together by the delta (snapped to the grid), each kept inside its band.
    static void move(ReportTemplate& report, const QList<ReportObjectRef>& objects, QPointF delta,
                     double grid);
    // Grows (or shrinks) the objects' width and height, never below the smallest size of their kind.
    static void resize(ReportTemplate& report, const QList<ReportObjectRef>& objects, QSizeF delta);
    // The geometry after pulling one handle by the delta: the pulled sides land on the grid.
    static QRectF resized(const QRectF& geometry, Handle handle, QPointF delta, double grid,
                          ReportObject::Kind kind);
    // Lines up the objects with the first of them.
    static void align(ReportTemplate& report, const QList<ReportObjectRef>& objects, Alignment alignment);
    static void setGeometry(ReportTemplate& report, const ReportObjectRef& object, const QRectF& geometry);

    static void setBandHeight(ReportTemplate& report, int band, double height, double grid);
    // Adds a band of the kind where it prints in design order (a child right after the band it
    // follows) and returns its index. Data bands read "frDB"; a detail band belongs to the last master
    // band and reads "frDB2".
    static int addBand(ReportTemplate& report, ReportBand::Kind kind, int after = -1);
    // Moves a band to another place in design order; false when either index is out of range.
    static bool moveBand(ReportTemplate& report, int from, int to);
    static void removeBand(ReportTemplate& report, int band);

    // "Memo1", "Picture1", "Line1", "Shape1", … : the first number no object of the template uses.
    static QString newObjectName(const ReportTemplate& report, ReportObject::Kind kind);
    static QString newBandName(const ReportTemplate& report, ReportBand::Kind kind);

    // Adds an object of the kind with its usual size at the point of the band.
    static ReportObjectRef addObject(ReportTemplate& report, int band, ReportObject::Kind kind, QPointF at,
                                     double grid);
    // A text showing a field of a dataset, placed where the field was dropped.
    static ReportObjectRef addField(ReportTemplate& report, int band, const QString& dataset,
                                    const QString& field, QPointF at, double grid);
    static QList<ReportObject> copy(const ReportTemplate& report, const QList<ReportObjectRef>& objects);
    // Pastes copies into the band under new names where theirs are taken; a copy landing exactly on
    // an object of the band is shifted so that both stay visible.
    static QList<ReportObjectRef> paste(ReportTemplate& report, int band, QList<ReportObject> objects);
    static void remove(ReportTemplate& report, QList<ReportObjectRef> objects);

private:
    static QRectF keptInBand(const ReportTemplate& report, int band, QRectF geometry);
    static double minimumSize(ReportObject::Kind kind);
};

} // namespace mirava
