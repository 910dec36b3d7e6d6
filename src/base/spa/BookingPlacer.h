#pragma once

#include "spa/SpaSettings.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace mirava {

class TMiravaDB;

// Where and when an agenda row is to be: a pending row placed, or a booking moved or resized.
struct BookingPlacement {
    int entryId = 0;
    QDateTime start;
    QDateTime finish; // invalid: the start plus the service's agenda minutes
    int staffId = 0;
    int secondStaffId = 0;
    int roomId = 0;
    int equipmentId = 0;
    bool overCapacityAccepted = false; // the person answered "yes" to the capacity question
    QDateTime now;
};

struct PlacementOutcome {
    enum Kind {
        Placed,
        Refused,          // the rules or another desk's booking stand against it; nothing was written
        CapacityQuestion, // the room is full: ask `reason`, and place again with the answer
        Failed            // the database could not be read or written; nothing was written
    };

    Kind kind = Failed;
    QString reason;
    QDateTime start;
    QDateTime finish;

    bool placed() const { return kind == Placed; }
};

// Places an agenda row as one transaction that first locks the row and then its resources (staff
// in id order, the room, the equipment; on the embedded engine the immediate transaction locks them
// all), and then tests, against what every desk has written, that no other live entry of those
// staff members (as first or second staff) or of that equipment meets the range and that the room
// is neither closed nor, without the person's consent, over its capacity. So two desks booking the
// same therapist at the same moment never both succeed, however many desks there are.
class BookingPlacer {
public:
    BookingPlacer(TMiravaDB& db, const SpaSettings& settings);

    PlacementOutcome place(const BookingPlacement& placement);
    // For a caller that writes the row itself inside its open transaction (the booking detail
    // screen's save): locks and tests the resources for [start, finish] as place() does and writes
    // nothing; Placed means the row may be written. The agenda's time locks are left to the caller,
    // whose own checks on past entries apply.
    PlacementOutcome admit(const BookingPlacement& placement);

    static QString staffBusyText(const QString& name);
    static QString roomBusyText(const QString& name);
    static QString equipmentBusyText(const QString& name);
    static QString capacityQuestion(const QString& room, int capacity, int usage);
    static QString serviceMissingText() { return QStringLiteral("Hizmet bulunamadı!!"); }
    static QString entryMissingText() { return QStringLiteral("Rezervasyon kaydı bulunamadı."); }
    static QString lockedText() { return QStringLiteral("Bu kaydın zamanı değiştirilemez."); }
    static QString rangeText() { return QStringLiteral("Bitiş zamanı başlangıçtan sonra olmalı."); }
    static QString resourceMissingText() {
        return QStringLiteral("Seçilen görevli, mekan veya alet bulunamadı.");
    }

private:
    PlacementOutcome refused(const QString& reason) const {
        return {PlacementOutcome::Refused, reason, {}, {}};
    }
    PlacementOutcome failed(const QString& reason) const {
        return {PlacementOutcome::Failed, reason, {}, {}};
    }
    // Locks one resource row; its name, or nothing with m_error set (empty when it does not exist).
    std::optional<QString> lockResource(const char* table, const char* idColumn, const char* nameColumn,
                                        int id, QVariant* capacity = nullptr);
    PlacementOutcome placeLocked(const BookingPlacement& placement);
    PlacementOutcome lockAndTest(const BookingPlacement& placement, const QDateTime& start,
                                 const QDateTime& finish);

    TMiravaDB& m_db;
    SpaSettings m_settings;
    QString m_error;
};

} // namespace mirava
