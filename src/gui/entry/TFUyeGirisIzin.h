#pragma once

#include "screens/TFStdDev.h"

#include <QVector>

class QCheckBox;

namespace mirava {

// "Üyelik Tipleri Giriş İzinleri Tablosu": the weekdays and hours in which the members of a
// membership type may come in, each valid from a date on. A type without rows admits at any time.
class TFUyeGirisIzin : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUyeGirisIzin(TFSDM& dm);
    static void registerScreen();

    // The short names of the stored day list, "Seçilmedi" for none, as SQL over GUNLER.
    static QString daysShownSql();
    QCheckBox* dayBox(int day) const { return m_days.value(day); }
    // New rows take this membership type (the type card opens the windows of its type).
    void setType(int typeId) { m_type = typeId; }

private:
    void showDays();
    void storeDays();

    // The type's and the days' names are computed by the list's query: a saved row is read again.
    void reread(const QVariant& id);

    QVector<QCheckBox*> m_days;
    bool m_showing = false;
    int m_type = 0;
};

} // namespace mirava
