/*
 * Ties a sub-page dataset to the member dataset through hooks. BeforeInsert refuses a row while
 * the member is unsaved, and OnNewRecord fills in the member's number and today. save posts
 * pending edits and shows errors to the user instead of throwing.
 */
#include "members/MemberSubRows.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"

#include <QDate>
#include <QDateTime>

namespace mirava {

void MemberSubRows::requireSavedMember(const TDDSet& member) {
    // A member in Insert state counts as unsaved even if UYEID is already filled; a browsed row
    // with a null UYEID does as well.
    if (member.state() == TDDSet::State::Insert || member.value("UYEID").isNull())
        throw MiravaError(QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız"));
}

void MemberSubRows::attach(TDDSet& rows, TDDSet& member) {
    // The hooks keep a reference to member, which must outlive their use on rows.
    rows.BeforeInsert = [&member](TDDSet&) { requireSavedMember(member); };
    rows.OnNewRecord = [&member](TDDSet& row) {
        row.setValue("UYEID", member.value("UYEID"));
        if (row.hasField("TARIH"))
            row.setValue("TARIH", QDate::currentDate().startOfDay());
    };
}

bool MemberSubRows::save(TDDSet& rows) {
    // A closed set, or one that is not editing, has nothing to write and counts as success.
    if (!rows.isOpen() || rows.state() == TDDSet::State::Browse)
        return true;
    try {
        if (rows.post())
            return true;
        ShowError(rows.lastError());
    } catch (const MiravaError& e) {
        ShowError(e.text());
    }
    return false;
}

} // namespace mirava
