#pragma once

#include <QString>

namespace mirava {

class TDDSet;
class TMiravaDB;

// The visits (UYEGELIS rows) shown on a member's card: entries and exits added at the card, and the
// rule that the past stays as it was recorded.
class MemberVisits {
public:
    enum Kind { Entry, Exit };

    static QString kindText(Kind kind);
    // A visit dated before today cannot be changed or deleted.
    static void protectPast(TDDSet& visits);

    explicit MemberVisits(TMiravaDB& db);
    // "Giriş Ekle" / "Çıkış Ekle": a row of the kind for the member, today at the current time, with
    // the member's entry message.
    void add(int memberId, Kind kind, const QString& message);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
