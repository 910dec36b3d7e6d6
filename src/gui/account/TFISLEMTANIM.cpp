/*
 * Sets up the İşlem Tanımları screen on the standard list-and-card frame. The list reads ISLEMTIP
 * ordered by name and shows name, kind and price, with the price in a thousands format. The card
 * edits the same three fields through the binder.
 */
#include "account/TFISLEMTANIM.h"

#include "account/TransactionTypes.h"
#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/TDBGrid.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

namespace mirava {

namespace {
const std::pair<const char*, const char*> kTransactionTypeColumns[] = {
    {"ISLEMADI", "İşlem Adı"}, {"TIPI", "Tipi"}, {"FIYAT", "Fiyat"}};
} // namespace

TFISLEMTANIM::TFISLEMTANIM(TFSDM& dm) : TFStdDev(dm, "FISLEMTANIM", "İşlem Tanımları") {
    tDBG().eTableName = QStringLiteral("ISLEMTIP");
    tDBG().eOrder = QStringLiteral("ISLEMADI");
    DBG()->showColumns(kTransactionTypeColumns);
    DBG()->setDisplayFormat("FIYAT", QStringLiteral("#,##0.00"));

    auto* form = new QFormLayout(cardArea());
    auto* name = new QLineEdit(cardArea());
    name->setObjectName("edISLEMADI");
    // The name editor takes its length limit from TransactionTypes, so it accepts no more
    // characters than that helper gives for the name.
    name->setMaxLength(TransactionTypes::nameWidth());
    form->addRow("İşlem Adı", name);
    binder().bind(name, "ISLEMADI", "İşlem Adı");
    auto* kind = new QComboBox(cardArea());
    kind->setObjectName("edTIPI");
    // A blank first item comes before the kinds, so a row with no kind set still has an entry to
    // show.
    kind->addItem(QString());
    kind->addItems(TransactionTypes::kinds());
    kind->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow("Tipi", kind);
    binder().bind(kind, "TIPI", "Tipi");
    QDoubleSpinBox* price = CardEditors::amount(cardArea(), 0, 2);
    price->setObjectName("edFIYAT");
    price->setMinimumWidth(140);
    price->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form->addRow("Fiyat", price);
    binder().bind(price, "FIYAT", "Fiyat");
    resize(640, 460);
}

} // namespace mirava
