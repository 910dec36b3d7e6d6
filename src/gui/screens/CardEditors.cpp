/*
 * Builds the editor widgets that cards share. One is a calendar date edit whose lowest date reads
 * blank. Another is an amount spin box in Turkish number format. The last is a combo box filled
 * from a two-column query, with a leading empty item.
 */
#include "screens/CardEditors.h"

#include "data/QueryResult.h"
#include "data/TMiravaDB.h"
#include "datamodule/Messages.h"

#include <QComboBox>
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
    // The minimum date is also the special value, so 1 January 1900 is what displays as the blank
    // text.
    date->setMinimumDate(QDate(1900, 1, 1));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return date;
}

QDoubleSpinBox* CardEditors::amount(QWidget* parent, double minimum, int decimals) {
    auto* spin = new QDoubleSpinBox(parent);
    // Only the lower bound comes from the caller; the upper bound is always one billion.
    spin->setRange(minimum, 1e9);
    spin->setDecimals(decimals);
    spin->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    return spin;
}

QComboBox* CardEditors::choices(QWidget* parent, TMiravaDB& db, const QString& sql) {
    auto* box = new QComboBox(parent);
    // The empty item carries an invalid QVariant, so choosing it stores no value.
    box->addItem(QString(), QVariant());
    QueryResult rows;
    if (!db.run(sql, {}, &rows)) {
        ShowError(db.lastError());
        return box;
    }
    for (int r = 0; r < rows.rowCount(); ++r)
        box->addItem(rows.value(r, 1).toString(), rows.value(r, 0).toString());
    return box;
}

} // namespace mirava
