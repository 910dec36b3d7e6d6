#include "screens/CardEditors.h"

#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLocale>

namespace mirava {

QDateEdit* CardEditors::date(QWidget* parent) {
    auto* date = new QDateEdit(parent);
    date->setCalendarPopup(true);
    // The lowest date stands for "no date" and is shown blank.
    date->setSpecialValueText(QStringLiteral(" "));
    date->setMinimumDate(QDate(1900, 1, 1));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return date;
}

QDoubleSpinBox* CardEditors::amount(QWidget* parent, double minimum, int decimals) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setRange(minimum, 1e9);
    spin->setDecimals(decimals);
    spin->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    return spin;
}

} // namespace mirava
