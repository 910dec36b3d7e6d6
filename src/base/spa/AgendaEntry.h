#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace mirava {

// One entry of the planner as the agenda draws it: a booking or a closed-time entry with what its
// text, colours and hint panel need, read in one go.
struct AgendaEntry {
    int id = 0;
    QDateTime start;
    QDateTime finish;
    int options = 0; // 2: closed time
    int durum = 0;   // a missing state counts as 0
    int ops = 0;
    int staffId = 0;
    int secondStaffId = 0;
    int roomId = 0;
    int equipmentId = 0;
    int serviceId = 0;
    int memberId = 0;
    QString resourcesId;
    QString caption;
    QString location; // the closure kind of a closed-time entry
    QString message;  // the note
    QString phone;    // ADSOYAD2, the member's mobile number once scheduled here
    QString currency;
    double amount = 0;      // DOVIZTUTAR
    double localAmount = 0; // TL_TUTAR
    QString billNumber;     // EVRAKNO
    bool billed = false;    // ADSTARIH set
    int processCount = 0;   // ISLEMADET: the member's rows up to this one
    QString firstName;
    QString surname;
    QString cardNumber;
    bool vip = false;
    QDate checkIn;
    QDate checkOut;
    QString serviceName;
    QString staffName;
    QString secondStaffName;
    QString roomName;
    QString equipmentName;

    bool closed() const { return options == 2; }
    // The staff columns it appears under: those of RESOURCESID, else its first and second staff.
    QVector<int> staffColumns() const;
};

} // namespace mirava
