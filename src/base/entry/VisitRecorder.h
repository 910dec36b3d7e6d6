#pragma once

#include "entry/EntryTile.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace mirava {

struct EntryMember;
class TMiravaDB;

// What a desk asks for on a tile: the entry it showed ("Giriş") or the exit ("Çıkış"); or what a card
// read at a turnstile asks for, which only the state under the lock can tell.
struct VisitRequest {
    enum Action {
        Enter,
        Leave,
        // The entry when the member is outside on the contract, the exit when he is inside.
        CardRead
    };

    int memberId = 0;
    int contractId = 0; // 0 for the tile of an open visit without a contract
    int visitId = 0;    // that open visit
    Action action = Enter;
    QDateTime now;
    QString keyNumber; // ANAHTARNO of an entry
    // A card read within this many seconds of the member's last entry or exit on the contract does
    // nothing: the turnstile read the card twice. 0 turns the guard off.
    int repeatSeconds = 0;
};

struct VisitOutcome {
    enum Kind {
        Entered,
        Left,
        Refused,  // the rules or another desk's visit stand against it; nothing was written
        Repeated, // a card read again within the guard's seconds; nothing was written
        Failed    // the database could not be read or written; nothing was written
    };

    Kind kind = Failed;
    QString reason;  // why it was refused or failed, in the desk's words
    int visitId = 0; // the visit written or closed

    bool recorded() const { return kind == Entered || kind == Left; }
};

// Records an entry or an exit at the desk as one transaction that first locks the contract, so two
// desks working on the same contract take turns and each decides on what the other wrote: the
// member's open visit and the month's entries are read again under the lock, and so is the choice
// between entry and exit of a card read. An entry must still be open to the member at that moment
// (card, contract, window, quota); an exit is never refused while the member is inside, and closes
// his open visit exactly once. An open visit without a contract is closed by one statement that
// re-checks that it is open.
class VisitRecorder {
public:
    explicit VisitRecorder(TMiravaDB& db);

    VisitOutcome record(const VisitRequest& request);

    static QString alreadyInsideText() { return QStringLiteral("Üye bu üyelikle zaten içeride."); }
    static QString alreadyLeftText() { return QStringLiteral("Üyenin çıkışı zaten yapılmış."); }
    static QString noContractText() { return QStringLiteral("Üyenin bugün geçerli böyle bir üyeliği yok."); }
    static QString keyTooLongText() { return QStringLiteral("Anahtar no en çok 15 karakter olabilir."); }
    // ANAHTARNO's size: a longer key is refused rather than cut.
    static constexpr int kKeyNumberSize = 15;

private:
    // The tile the request acts on, read under the lock; nothing, with `failure` set when the
    // database failed, when there is none.
    std::optional<EntryTile> lockedTile(const VisitRequest& request, QString& failure);
    // When the member last came in or left on the contract; nothing when never.
    std::optional<QDateTime> lastPassage(const EntryTile& tile, QString& failure);
    VisitOutcome enter(const VisitRequest& request, const EntryTile& tile, const EntryMember& member);
    VisitOutcome leave(const VisitRequest& request, const EntryTile& tile, const EntryMember& member);
    VisitOutcome failed(const QString& reason) const;

    TMiravaDB& m_db;
};

} // namespace mirava
