/*
 * Maps the member list's tabs to captions and SQL conditions on SPAUYE and ODANO, and decides when
 * a tab's condition replaces the list's fixed filter.
 */
#include "members/MemberKinds.h"

namespace mirava {

const QStringList& MemberKinds::captions() {
    static const QStringList list{"Hepsi", "Üye", "Misafir", "Konaklayan"};
    return list;
}

QString MemberKinds::condition(Tab tab) {
    switch (tab) {
    case Member:
        return QStringLiteral(" SPAUYE = 0 ");
    case Guest:
        return QStringLiteral(" SPAUYE = 1 AND ODANO IS NULL");
    case Staying:
        return QStringLiteral(" SPAUYE = 1 AND ODANO IS NOT NULL");
    case All:
        break;
    }
    return {};
}

QString MemberKinds::fixedFilter(const QString& current, Tab tab) {
    // The comparison is exact text, blanks included, so the same condition written differently
    // counts as the opener's filter and is kept. The All tab turns a kind condition into an empty
    // filter.
    const bool kindCondition = current.trimmed().isEmpty() || current == condition(Member) ||
                               current == condition(Guest) || current == condition(Staying);
    return kindCondition ? condition(tab) : current;
}

} // namespace mirava
