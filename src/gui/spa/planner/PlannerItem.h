#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace mirava {

// One column of the planner: a staff member, a room or a piece of equipment.
struct PlannerResource {
    int id = 0;
    QString name;
    bool bold = false;
};

// One entry as the planner draws it; what it means is the screen's business.
struct PlannerItem {
    int id = 0;
    QVector<int> resources; // the columns it is shown under
    QDateTime start;
    QDateTime finish;
    QColor colour;
    QColor memberColour; // invalid: no member strip and badge
    QString text;
    QString caption;     // what in-place editing changes
    QString badge;       // drawn in the member colour's circle
    bool closed = false; // closed time: its text is written vertically
    bool billed = false;
    bool vip = false;
};

// What a drag, a resize or a drop of a pending row would do, for the screen to accept or refuse.
struct PlannerProposal {
    enum Kind { Move, Resize, Drop };
    Kind kind = Move;
    int itemId = 0; // the pending row's id for a drop
    int resourceId = 0;
    QDateTime start;
    QDateTime finish;
};

} // namespace mirava
