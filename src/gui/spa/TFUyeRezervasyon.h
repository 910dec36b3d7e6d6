#pragma once

#include "screens/TFStdDev.h"
#include "spa/BookingDetail.h"

class QDateEdit;
class QLabel;
class QListWidget;
class QTimeEdit;

namespace mirava {

// "Üye Rezervasyon": the spa's bookings and sold services one by one — who, what, when, with whom,
// where, at what price and how it is paid — with the suitable services, rooms, staff and equipment
// for the row's time beside the card. Its rules live in BookingDetail; the screen shows them.
class TFUyeRezervasyon : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUyeRezervasyon(TFSDM& dm);
    static void registerScreen();

    // The lists of "Uygun Seçenekler" by the field a choice writes: HIZMETID, MEKANID, GOREVLIID, ALETID.
    QListWidget* pickerOf(const QString& field) const;
    // Writes the picker's current choice into the row, as a double click or Enter does.
    void choose(const QString& field);
    void refreshPickers();
    BookingDetail& detail() { return m_detail; }

protected:
    FormDefaults defaults() const override;
    void RecordShow() override;

private:
    void buildCard();
    QWidget* buildPickers();
    void showTimes();
    void timesEdited();
    void showFigures();
    void schedulePickers();

    BookingDetail m_detail;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_start = nullptr;
    QTimeEdit* m_end = nullptr;
    QLabel* m_vat = nullptr;
    QLabel* m_remainder = nullptr;
    QLabel* m_listRemainder = nullptr;
    QVector<std::pair<QString, QListWidget*>> m_pickers;
    bool m_showingTimes = false;
    bool m_pickersDue = false;
};

} // namespace mirava
