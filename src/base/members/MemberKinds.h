#pragma once

#include <QString>
#include <QStringList>

namespace mirava {

// The member kinds of the member list's tab strip: club members (SPAUYE 0) apart from spa customers
// and hotel guests (SPAUYE 1), the guests told apart by the room number they stay in.
class MemberKinds {
public:
    enum Tab { All, Member, Guest, Staying };

    static const QStringList& captions();
    static QString condition(Tab tab);
    // The list's fixed filter for a tab: the kind condition replaces an empty filter or another
    // kind's condition; a filter the opener set is left as it is.
    static QString fixedFilter(const QString& current, Tab tab);
};

} // namespace mirava
