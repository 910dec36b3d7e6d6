#pragma once

#include <QDate>
#include <QString>

namespace mirava {

class TFSDM;

// The agenda's printouts. "Yazdır" prints the booking slip "SPARez.fr3" of the selected entry: frDB is
// the entry with its member, service, staff, room and amounts, frDB2 the member's card, and the
// variables AKTIFREZID and AKTIFUYEID give their ids. "Günlük Rapor" lists the bookings of one day
// by start in "GÜNLÜK RAPOR.fr3", a list report over those rows. A template that is missing opens
// in the designer under its name.
class AgendaPrinting {
public:
    explicit AgendaPrinting(TFSDM& dm) : m_dm(dm) {}

    // Raises a MiravaError when no entry is chosen or it is no longer on the planner.
    void printBooking(int entryId);
    // The day's bookings (closed time left out), without the optional ones when `withoutOptional`.
    void printDay(const QDate& day, bool withoutOptional = false);

    static QString bookingTemplate() { return QStringLiteral("SPARez.fr3"); }
    static QString dailyTemplate() { return QStringLiteral("GÜNLÜK RAPOR.fr3"); }
    static QString noEntryText() { return QStringLiteral("Yazdırmak için planda bir kayıt seçiniz."); }
    static QString missingText() { return QStringLiteral("Kayıt bulunamadı!!"); }

private:
    TFSDM& m_dm;
};

} // namespace mirava
