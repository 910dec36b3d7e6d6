#pragma once

namespace mirava {

class TDDSet;

// The rows a member card's sub-pages keep for the member (notes, health history, visits, ...): each
// belongs to the member shown, and none can be added while the member itself is not yet saved.
class MemberSubRows {
public:
    // A new row takes the member's number (and today, when the rows have a TARIH); adding one to a
    // member still being inserted fails with "Üye Kartını Kaydetmeden İşlem Yapamazsınız".
    static void attach(TDDSet& rows, TDDSet& member);
    static void requireSavedMember(const TDDSet& member);
    // Writes the row being typed. False when the write failed or a rule refused it: the user has been
    // shown why, and the row stays as typed so that it can be saved again.
    static bool save(TDDSet& rows);
};

} // namespace mirava
