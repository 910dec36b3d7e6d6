#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// Taking a booking off the planner back to the member's pending list, and deleting a pending row
// from the member panel. The user's rights are checked here, whatever screen or command asks.
class AgendaUnscheduling {
public:
    explicit AgendaUnscheduling(TFSDM& dm);

    // Why the booking in `durum` may not be unscheduled by this user; empty when the reason may be asked.
    QString refusal(int durum);
    // Unschedules the row with the reason in one transaction that also writes the deletion log;
    // every check is made again on the row as stored. Empty when done; otherwise why nothing changed.
    QString unschedule(int id, const QString& reason);

    // Why this user may not delete the pending row; empty when the reason may be asked.
    QString pendingRefusal(bool billed);
    // Deletes the pending row with the reason (state 9 and the deletion log).
    QString deletePending(int id, const QString& reason);

    static QString startedText() {
        return QStringLiteral("\"Başlamış\" veya \"Bitmiş\" olan rezervasyonları silemezsiniz!");
    }
    static QString rightText() { return QStringLiteral("Rezervasyon silme yetkiniz yok!"); }
    static QString missingText() { return QStringLiteral("Planlama bulunamadı!"); }
    static QString serviceRightText() { return QStringLiteral("Hizmet silme yetkiniz yok!"); }
    static QString billedText() { return QStringLiteral("Adisyon Var  Kayıt Silinemez !"); }
    static QString notPendingText() {
        return QStringLiteral("Yalnız planlanmamış hizmetler buradan silinebilir.");
    }
    // The state a booking returns to the pending list with: "Kesin" and "İptal" keep theirs.
    static int stateAfter(int durum) { return durum > 2 ? 0 : durum; }

private:
    TFSDM& m_dm;
};

} // namespace mirava
