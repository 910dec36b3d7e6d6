#pragma once

#include "spa/AgendaEntry.h"

#include <QPair>
#include <QString>
#include <QTime>
#include <QVector>

namespace mirava {

// How an agenda entry looks: colours as 24-bit values with red in the low byte, and the texts the
// planner writes on entries, in the hint panel and in the panel caption.
class EntryLook {
public:
    static constexpr int kClosedColor = 11384465;
    static constexpr int kStaffColumnColor = 11658483;
    static constexpr int kFirstMemberColor = 0xCD7F32;

    // Closed time has its own colour; a booking takes the colour of its state.
    static int color(const AgendaEntry& entry);
    static int stateColor(int durum);
    static const QVector<int>& palette();
    // The colour of the member drawn at `position` (0-based) of the first-drawn order.
    static int memberColor(int position);
    // The position of the member in the first-drawn order, appended when new.
    static int memberPosition(QVector<int>& order, int memberId);
    // White on dark colours, black on light ones.
    static int badgeTextColor(int color);

    static QString stateName(int durum);
    static QString entryText(const AgendaEntry& entry);
    static QString closedText(const QString& location);
    // One letter a line: closed time is written down the entry.
    static QString vertical(const QString& text);

    struct Hint {
        QString heading;
        QVector<QPair<QString, QString>> lines;
        QString text() const;
    };
    static Hint hint(const AgendaEntry& entry);
    static QString amountText(const AgendaEntry& entry);
    // The panel caption while the pointer moves over the planner.
    static QString pointerCaption(const QTime& at, const QTime& selectionStart, const QTime& selectionFinish);
    // The range shown under a pending row while it is dragged.
    static QString dragText(const QTime& start, const QTime& finish);
};

} // namespace mirava
