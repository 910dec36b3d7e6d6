/*
 * Item delegate for a price-line grid that picks the editor by the upper-cased name of the
 * column's field in the price TDDSet. The two date fields get a calendar date editor, DOVIZ gets a
 * combo box filled from the currencies callback, and every other column falls back to
 * GridItemDelegate. setEditorData and setModelData tell the editors apart by widget type, not by
 * field.
 */
#include "members/PriceLineDelegate.h"

#include "data/QueryResult.h"
#include "data/TDDSet.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>

namespace mirava {

PriceLineDelegate::PriceLineDelegate(const TDDSet& prices, std::function<QStringList()> currencies,
                                     QObject* parent)
    : GridItemDelegate(parent), m_prices(prices), m_currencies(std::move(currencies)) {}

QString PriceLineDelegate::fieldOf(const QModelIndex& index) const {
    const int column = index.column();
    // A column outside the data set's fields gives an empty name, so the base editor is used.
    return column >= 0 && column < m_prices.fieldCount() ? m_prices.fieldInfo(column).name.toUpper()
                                                         : QString();
}

QWidget* PriceLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const QString field = fieldOf(index);
    if (field == QLatin1String("BASLAMA_TARIHI") || field == QLatin1String("BITIS_TARIHI")) {
        auto* date = new QDateEdit(parent);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setCalendarPopup(true);
        return date;
    }
    if (field == QLatin1String("DOVIZ")) {
        auto* currency = new QComboBox(parent);
        // The callback is called each time a cell opens, so a changed currency list shows without
        // rebuilding the delegate.
        currency->addItems(m_currencies());
        return currency;
    }
    return GridItemDelegate::createEditor(parent, option, index);
}

void PriceLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        const QDateTime shown = QueryResult::toDateTime(value);
        // A value that does not convert to a valid date and time, such as null, opens the editor
        // on today.
        date->setDate(shown.isValid() ? shown.date() : QDate::currentDate());
    } else if (auto* currency = qobject_cast<QComboBox*>(editor)) {
        const int at = currency->findText(value.toString());
        // A currency not in the list gives index -1, which leaves no item chosen.
        currency->setCurrentIndex(at);
    } else {
        GridItemDelegate::setEditorData(editor, index);
    }
}

void PriceLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    // The date is written as a QDateTime at the start of that day.
    if (auto* date = qobject_cast<QDateEdit*>(editor))
        model->setData(index, date->date().startOfDay());
    else if (auto* currency = qobject_cast<QComboBox*>(editor))
        model->setData(index, currency->currentText());
    else
        GridItemDelegate::setModelData(editor, model, index);
}

} // namespace mirava
