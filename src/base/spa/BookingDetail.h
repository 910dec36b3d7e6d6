#pragma once

#include "spa/SpaSettings.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

namespace mirava {

class TDDSet;
class TFSDM;

// The booking detail screen ("Üye Rezervasyon") on its AJANDA rows, without its widgets: what a new
// row starts with; what choosing a member, service, currency, amount or payment kind fills in; the
// save with its checks in order, its questions, the caption and the resource list; the test of the
// staff, room and equipment under lock in the transaction that writes the row; the delete checks.
// The screen's date and start and end times live here and are written into START and FINISH as they
// change, so a row never holds a time the screen does not show.
class BookingDetail {
public:
    struct Times {
        QDate date;
        QTime start{0, 0};
        QTime end{0, 0};
    };

    explicit BookingDetail(TFSDM& dm);

    void attach(TDDSet& rows);

    const Times& times() const { return m_times; }
    // The person changed the date or a time: START and FINISH follow (the row enters edit).
    void setTimes(TDDSet& rows, const Times& times);
    // The current row's times, read anew after a scroll, a reload or a cancel.
    void showRow(const TDDSet& rows);

    // The shown figures of a row: the VAT inside its local amount and what is left to pay.
    double vat(const TDDSet& rows) const;
    static double remainder(const TDDSet& rows);
    // "Kalan Borç : " over every listed row.
    static QString listRemainderText(const TDDSet& rows);

    // Called with the field a refusal is about, so the screen can put the cursor there.
    std::function<void(const QString& field)> focusField;
    // Rules changed the times (choosing a service): the screen shows them again.
    std::function<void()> timesChanged;
    // Whether the spa invoice screen is open: rows posted to the hotel are changed from there.
    std::function<bool()> invoiceScreenOpen;

private:
    SpaSettings settings() const;
    double rateOf(const TDDSet& row, const QString& currency, const SpaSettings& s) const;
    void applyChange(TDDSet& row, const QString& field);
    void memberChosen(TDDSet& row);
    void serviceChosen(TDDSet& row);
    void currencyChosen(TDDSet& row);
    void currencyAmountEntered(TDDSet& row);
    void localAmountEntered(TDDSet& row);
    static void paymentChosen(TDDSet& row);
    void writeTimes(TDDSet& row);
    void beforeSave(TDDSet& row);
    static bool placementChanged(const TDDSet& row);
    void admitPlacement(TDDSet& row);
    void beforeDelete(TDDSet& row);
    // FOLYOCOUNTER and ADSTARIH as the database holds them now (another desk may have posted the row).
    std::pair<QVariant, QVariant> storedMarks(const QVariant& id) const;
    QString nameOf(const char* table, const char* idColumn, const char* nameColumn, const QVariant& id) const;

    TFSDM& m_dm;
    Times m_times;
    bool m_applying = false;
    bool m_roomAccepted = false;
};

} // namespace mirava
