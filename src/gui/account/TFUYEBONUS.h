#pragma once

#include "screens/TFStdDev.h"

#include <functional>
#include <optional>

class QComboBox;

namespace mirava {

// "Üye İşlem Sepeti": the free uses of services granted to members. "Se&ç" spends a use of the
// current row on the booking that is current on the reservation screen; without a reservation screen
// there is no booking to pay and it does nothing.
class TFUYEBONUS : public TFStdDev {
    Q_OBJECT
public:
    // The booking current on the reservation screen at the moment it is asked; nothing when none is.
    using CurrentReservation = std::function<std::optional<int>()>;

    explicit TFUYEBONUS(TFSDM& dm);

    // Set by whoever opens the basket from the reservation screen.
    void setCurrentReservation(CurrentReservation current) { m_currentReservation = std::move(current); }
    // Spends a use of the current row on the current booking, after the checks and the user's yes.
    void useBonus();
    // Counts every row's uses again from the bookings.
    void recountUses();

private:
    void newRow(TDDSet& basket);
    void loadServices();
    QVariant openCardMember() const;

    CurrentReservation m_currentReservation;
    QComboBox* m_service = nullptr;
};

} // namespace mirava
