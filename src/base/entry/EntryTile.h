#pragma once

#include "entry/EntryWindow.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace mirava {

// One contract on which a member can come in or leave at the desk, as its tile shows it; or an open
// visit of the member that no contract tile carries (written at the member card without a contract,
// or on a contract since deleted or no longer his), which the tile only lets him leave on.
struct EntryTile {
    int contractId = 0;   // UUYELIKID
    int memberId = 0;     // whose visit it records: the holder, or the second member of a double contract
    int typeId = 0;       // UTIPID
    QString typeName;     // UYELIKTIPI
    QString typeNote;     // the type's ACIKLAMA
    QString contractNote; // GIRISCIKISACK
    bool contractActive = false;
    QString cardStatus; // the member card's AKTIF: "P" is passive
    bool runsToday = false;
    // The member's open visit on this contract (UYEGELISID); 0 when the member is outside on it.
    int openVisitId = 0;
    bool restricted = false;           // the type has entry windows
    std::optional<EntryWindow> window; // the window of now, when one applies today
    int quota = 0;                     // entries a month; below 1 is unlimited
    int entriesThisMonth = 0;
    bool openVisitOnly = false; // the tile of an open visit without a contract of the member

    bool inside() const { return openVisitId != 0; }
    bool cardPassive() const { return cardStatus == QLatin1String("P"); }
    bool quotaUsedUp() const { return quota >= 1 && entriesThisMonth >= quota; }

    // Whether the tile takes a click at `time`: a member inside can always leave; one outside may
    // come in on a running, active contract of an active card, within the window of restricted types.
    // The monthly quota leaves the tile enabled, so the click can say why nobody comes in.
    bool enabled(const QTime& time) const;
    // Why a member outside cannot come in now, in the desk's words (the quota included); empty when he can.
    QString entryRefusal(const QTime& time) const;

    // "Giriş" or "Çıkış".
    QString actionText() const;
    // "Giriş/Çıkış Saati : 09:00/12:00" for a restricted type with a window today, else empty.
    QString windowText() const;
    // "Giriş : 8/3" with a quota, else "Sınırsız Giriş. Toplam Giriş : 3"; empty for an open visit's tile.
    QString countText() const;

    static QString quotaUsedUpText() { return QStringLiteral("Toplam giriş sayınız dolmuş."); }
    // The texts of an open visit's tile: its name, and when the visit began.
    static QString openVisitName() { return QStringLiteral("Üyeliksiz Giriş"); }
    static QString openVisitNote(const QDateTime& began);
    static QString openVisitEntryText() {
        return QStringLiteral("Üyeliğe bağlı olmayan kayıtla giriş yapılamaz.");
    }

private:
    // Why the tile of a member outside is disabled at `time`; empty when it is enabled.
    QString closedText(const QTime& time) const;
};

} // namespace mirava
