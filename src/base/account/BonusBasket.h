#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace mirava {

class TDDSet;
class TMiravaDB;

// A booking as the service basket sees it.
struct BasketReservation {
    int id = 0;
    QVariant member;  // UYEID
    QVariant service; // HIZMETID
    QVariant bonusId; // BONUSID: the basket row whose free use paid for it
    QVariant folio;   // FOLYOCOUNTER: non-zero once posted to the hotel folio
};

// The member service basket (UYEBONUS): free uses of a service granted to a member and spent on
// spa bookings. A use marks the booking as paid by the bonus and counts one use on the basket row,
// both or neither; two desks spending the last use of one row at once cannot both succeed.
// Refusals and database failures are thrown as MiravaError with the text for the user.
class BonusBasket {
public:
    explicit BonusBasket(TMiravaDB& db);

    static QString confirmText();
    static QString recountCaption();

    // A new basket row: dated today, for the booking's member and service when a booking is at
    // hand, else for `cardMember` (the member of the open member card, when there is one).
    static void applyNewRowDefaults(TDDSet& basket, const QDate& today,
                                    const std::optional<BasketReservation>& reservation,
                                    const QVariant& cardMember);

    // The booking, or nothing when it does not exist.
    std::optional<BasketReservation> reservation(int reservationId);
    // Why the basket row cannot pay for the booking, checked in the order the desk is told; empty
    // when it can.
    QString refusal(int basketId, int reservationId);
    // Spends one use of the basket row on the booking, checking again inside the transaction.
    void use(int basketId, int reservationId);
    // Every basket row's uses counted again from the bookings that are not cancelled.
    void recount();

private:
    QString refusal(int basketId, int reservationId, bool locking);

    TMiravaDB& m_db;
};

} // namespace mirava
