#pragma once

#include <QString>

namespace mirava {

class DataEnvironment;
class TDDSet;
class TMiravaDB;

// The member card's rules that read or write the database: the reserved spa membership type, card
// numbers taken by another member, the defaults of a new member and dependant cards.
class MemberCardStore {
public:
    explicit MemberCardStore(DataEnvironment& dm);

    // Membership type 0 ("SPA") marks spa customers; the card's member kinds need it to exist.
    void ensureSpaType();
    // A row the member dataset has just inserted: status, period, daily window, mailing marks and
    // the card number a new member starts with.
    void applyNewMemberDefaults(TDDSet& member);
    // Before a member row is written: an empty card number takes its member number's substitute, and
    // a card number — typed or substitute — held by another member stops the save with
    // "Bu Kartno Kullanılmaktadır".
    void checkBeforePost(TDDSet& member);
    // "Yeni Kart Aç": a new card beside the member's, for the spouse or a child named on it, with the
    // member's surname and the member as its main member. False when the member dataset refused it.
    static bool startDependant(TDDSet& member, const QString& firstName);
    // A discount reason chosen on the card brings its rate (KRUYEINDIRIM.INDORAN) into INDORAN.
    void applyDiscountReason(TDDSet& member, const QVariant& reasonId);
    // The name shown for a dependant's main member ("ADI SOYADI"), empty without one.
    QString mainMemberName(const QVariant& mainMemberId);

private:
    void requireFreeCardNumber(const QString& cardNumber, int memberId);

    DataEnvironment& m_dm;
    TMiravaDB& m_db;
};

} // namespace mirava
