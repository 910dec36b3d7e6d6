#pragma once

#include "screens/TFStdDev.h"

namespace mirava {

// "Gunluk Kur Girisi": the daily rates, newest first, typed in their list or imported from the
// central bank; a day's rates can be copied to today or to the next day.
class TFKurGir2 : public TFStdDev {
    Q_OBJECT
public:
    explicit TFKurGir2(TFSDM& dm);

    void copyToToday();
    void importFromBank();
    void copyToNextDay();
    QDate firstDay() const;

protected:
    FormDefaults defaults() const override;

private:
    void requireAddRight() const;
    void reread();
};

} // namespace mirava
