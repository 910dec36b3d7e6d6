#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class TMiravaDB;

// How often a member came in a range of days: "… Günde Bir" when less than daily, "Günde … Defa"
// when more often, from the member's entries ("GIRIS" rows of UYEGELIS).
class VisitFrequency {
public:
    struct Figure {
        int entries = 0;
        QString text;
    };

    // Days of the range, both ends included; a range ending the day before it starts counts as one.
    static int days(const QDate& first, const QDate& last);
    static QString text(int entries, int days);

    explicit VisitFrequency(TMiravaDB& db);
    // Counts the member's entries between the two dates (whole days, both included).
    Figure compute(int memberId, const QDate& first, const QDate& last);

private:
    TMiravaDB& m_db;
};

} // namespace mirava
