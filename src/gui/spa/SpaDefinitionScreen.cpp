/*
 * Turns one SpaDefinition into a working TFStdDev screen. The constructor points the list data set
 * at the definition's table, filter and order. It uses a column list with one name subquery per
 * choice field, gives the grid its captions and formats, and builds and binds one card editor per
 * field. When the definition asks for them, it also adds the package content button and the
 * point-of-sale stock box. New rows receive the definition's defaults through AfterInsert, with
 * time defaults turned into date-times by defaultValue. registerScreens registers one factory per
 * definition under its class name.
 */
#include "spa/SpaDefinitionScreen.h"

#include "currency/CurrencyList.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CardEditors.h"
#include "screens/CheckListDialog.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/TDBGrid.h"
#include "spa/PackageContent.h"
#include "spa/PosStockLookup.h"
#include "spa/SpaSettings.h"
#include "users/HotelConnectionText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace mirava {

namespace {

using K = SpaField::Kind;

// The choice lists and the columns that name a chosen row in the list.
struct ChoiceSource {
    // When all three members are null, listColumns takes the table, id and name from the
    // definition's resource columns instead.
    const char* table;
    const char* id;
    const char* name;
};

// Only Day, Place and Group have a fixed source. Resource is left out because its table differs
// for each closure screen, and every other kind returns nullopt.
std::optional<ChoiceSource> choiceSource(K kind) {
    switch (kind) {
    case K::Day:
        return ChoiceSource{"KRGUN", "GUNID", "GUN"};
    case K::Place:
        return ChoiceSource{"KRGMEKAN", "GMEKANID", "GMEKAN"};
    case K::Group:
        return ChoiceSource{"KRHIZMETGRUP", "GRUPID", "GRUPADI"};
    default:
        return std::nullopt;
    }
}

} // namespace

SpaDefinitionScreen::SpaDefinitionScreen(TFSDM& dm, const SpaDefinition& definition)
    : TFStdDev(dm, definition.formName, definition.caption), m_definition(definition) {
    TDDSet& list = tDBG();
    list.eTableName = definition.table;
    list.eFilter = definition.filter;
    list.eOrder = definition.order;
    list.eColumns = listColumns();
    // Every default is written on each new row. A default for a Time field becomes a date-time
    // through defaultValue. Any other default, such as TIPI, which is not among the fields, stays
    // a string.
    list.AfterInsert = [this](TDDSet& row) {
        for (const auto& [field, value] : m_definition.defaults)
            row.setValue(field, defaultValue(field, value));
    };
    QVector<std::pair<QString, QString>> shown;
    for (const SpaField& field : definition.fields) {
        // Choice and resource fields show the subquery column FIELD_ADI in the list instead of the
        // stored id. For example, GMEKANID is listed as GMEKANID_ADI.
        const bool named = choiceSource(field.kind) || field.kind == K::Resource;
        const QString column = named ? field.field + QStringLiteral("_ADI") : field.field;
        if (named)
            DBG()->setDataColumn(column, false);
        shown.append({column, field.caption});
        // Amount and Time fields are never named fields, so their list column is the field itself
        // and the display format lands on the shown column.
        if (field.kind == K::Amount)
            DBG()->setDisplayFormat(field.field, QStringLiteral("#,##0.00"));
        if (field.kind == K::Time)
            DBG()->setDisplayFormat(field.field, QStringLiteral("HH:MM"));
    }
    // The list columns follow the order of the definition's fields. Fields without an entry in
    // `fields`, such as the key or TIPI, are left out of the shown set.
    QStringList fields;
    for (const auto& [column, caption] : shown) {
        fields.append(column);
        DBG()->setCaption(column, caption);
    }
    DBG()->setShownFields(fields);

    // The editors go into a form in field order. Each is bound to the real field, not its _ADI
    // column, so a choice editor reads and writes the stored id.
    auto* form = new QFormLayout(cardArea());
    for (const SpaField& field : definition.fields) {
        QWidget* editor = editorFor(field);
        // Object names are "ed" followed by the field, for example "edHIZMETADI", or "edPOSSTOKID"
        // for the stock box.
        editor->setObjectName(QStringLiteral("ed") + field.field);
        form->addRow(field.caption, editor);
        binder().bind(editor, field.field, field.caption);
    }
    // The package button has no caption and no binding. It changes PAKETICERIK only through
    // editPackage.
    if (definition.packagePicker) {
        auto* pick = new CommandButton(
            QStringLiteral("İşlem Ekle/Çıkar"), [this] { editPackage(); }, cardArea());
        pick->setObjectName("BtnPaketIcerik");
        form->addRow(QString(), pick);
    }
    // The box is filled by openPosStock before it is bound, so its items already exist when the
    // binder looks for a row's POSSTOKID among their data.
    if (definition.posStock) {
        m_posStock = new QComboBox(cardArea());
        m_posStock->setObjectName("edPOSSTOKID");
        form->addRow(QStringLiteral("Pos Stok"), m_posStock);
        openPosStock();
        binder().bind(m_posStock, QStringLiteral("POSSTOKID"), QStringLiteral("Pos Stok"));
    }
    resize(900, 600);
}

// Only a field listed in the definition with the Time kind is converted. For example, ASAAT
// "07:00:00" becomes 07:00 on the fixed day, while "1" for AKTIF comes back as the string "1".
QVariant SpaDefinitionScreen::defaultValue(const QString& field, const QString& value) const {
    // A time of day is stored on the day times are kept on.
    for (const SpaField& f : m_definition.fields) {
        if (f.field == field && f.kind == K::Time)
            return QDateTime(QDate(1899, 12, 30), QTime::fromString(value, QStringLiteral("HH:mm:ss")));
    }
    return value;
}

// Each factory captures its own copy of the definition and builds a new screen each time it is
// called.
void SpaDefinitionScreen::registerScreens() {
    for (const SpaDefinition& definition : SpaDefinition::all())
        ScreenOpener::registerScreen(definition.className, [definition](TFSDM& dm) {
            return new SpaDefinitionScreen(dm, definition);
        });
}

QString SpaDefinitionScreen::listColumns() const {
    // Names of the rows a field chooses come with the list's rows, so the list shows names, not ids.
    QString columns = m_definition.table + QStringLiteral(".*");
    for (const SpaField& field : m_definition.fields) {
        std::optional<ChoiceSource> source = choiceSource(field.kind);
        // Null members switch to the definition's resource columns. For TFMekanOff this gives
        // "(SELECT C.MEKANADI FROM KRMEKAN C WHERE C.MEKANID = KRMEKANOFF.MEKANID) AS
        // MEKANID_ADI".
        if (field.kind == K::Resource)
            source = ChoiceSource{nullptr, nullptr, nullptr};
        if (!source)
            continue;
        const QString table = source->table ? QString::fromLatin1(source->table) : m_definition.resourceTable;
        const QString id = source->id ? QString::fromLatin1(source->id) : m_definition.resourceId;
        const QString name = source->name ? QString::fromLatin1(source->name) : m_definition.resourceName;
        columns += QStringLiteral(", (SELECT C.%1 FROM %2 C WHERE C.%3 = %4.%5) AS %5_ADI")
                       .arg(name, table, id, m_definition.table, field.field);
    }
    return columns;
}

// Each editor is parented to the card area. Text length, number range and decimal places come from
// the field's kind and width. Day, Place and Group leave the switch and share the choice code at
// the end.
QWidget* SpaDefinitionScreen::editorFor(const SpaField& field) {
    switch (field.kind) {
    case K::Text: {
        auto* edit = new QLineEdit(cardArea());
        edit->setMaxLength(field.width);
        return edit;
    }
    case K::Number: {
        auto* box = new QSpinBox(cardArea());
        // Numbers cannot go negative and stop at 999999.
        box->setRange(0, 999999);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return box;
    }
    case K::Amount: {
        QDoubleSpinBox* box = CardEditors::amount(cardArea(), 0, 2);
        box->setMinimumWidth(140);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return box;
    }
    case K::Time: {
        auto* edit = new QTimeEdit(cardArea());
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return edit;
    }
    case K::Date: {
        QDateEdit* edit = CardEditors::date(cardArea());
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return edit;
    }
    case K::Flag:
        return new QCheckBox(cardArea());
    case K::Currency: {
        auto* box = new QComboBox(cardArea());
        // The leading empty item with null data lets a row keep no currency. Each currency item's
        // data is its code.
        box->addItem(QString(), QVariant());
        for (const Currency& currency : CurrencyList(m_dm).all())
            box->addItem(currency.code, currency.code);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        return box;
    }
    case K::Resource:
        // Resource choices are ordered by name (%2). The Day, Place and Group choices further down
        // are ordered by id (%1).
        return CardEditors::choices(
            cardArea(), m_dm.DB(),
            QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
                .arg(m_definition.resourceId, m_definition.resourceName, m_definition.resourceTable));
    case K::Day:
    case K::Place:
    case K::Group:
        break;
    }
    // Only Day, Place and Group reach this point, and choiceSource returns a value for each of
    // them.
    const ChoiceSource source = *choiceSource(field.kind);
    return CardEditors::choices(
        cardArea(), m_dm.DB(),
        QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(source.id, source.name, source.table));
}

// Reads the spa settings and the hotel connection text, then lists each stock item as "code -
// name" with the stock id as text data, after an empty item that stands for no stock. The box is
// disabled when the lookup reports it is not enabled, and hidden in that case only on the stock
// screen. Any message from the lookup is shown after the box is filled.
void SpaDefinitionScreen::openPosStock() {
    const PosStockLookup::State state =
        PosStockLookup::open(SpaSettings::read(m_dm), HotelConnectionText(m_dm).read());
    m_posStock->addItem(QString(), QVariant());
    for (const PosStockLookup::Item& item : state.items)
        m_posStock->addItem(item.code + QStringLiteral(" - ") + item.name, QString::number(item.stockId));
    m_posStock->setEnabled(state.enabled);
    if (m_definition.posStockHidden && !state.enabled)
        m_posStock->hide();
    if (!state.message.isEmpty())
        ShowMsg(state.message);
}

void SpaDefinitionScreen::editPackage() {
    TDDSet& service = tDBG();
    // Without an open data set or a current row, the button does nothing.
    if (!service.isOpen() || service.isEmpty())
        return;
    // The picker list is built from the row's package flag and its current PAKETICERIK text. The
    // service id, as text, serves as each entry's key.
    const QVector<PackageContent::Item> items = PackageContent(m_dm.DB()).pickerItems(
        service.value(QStringLiteral("PAKETMI")), service.value(QStringLiteral("PAKETICERIK")).toString());
    QVector<CheckListDialog::Entry> entries;
    for (const PackageContent::Item& item : items)
        entries.append({item.text, QString::number(item.serviceId), item.ticked});
    // A cancelled dialog returns an empty optional, and the row is left untouched.
    const auto chosen = CheckListDialog::choose(this, QStringLiteral("İşlem Ekle/Çıkar"), entries);
    if (!chosen)
        return;
    // The ticks are recomputed from the chosen keys. A service missing from the chosen set ends up
    // unticked, whatever it was before.
    QVector<PackageContent::Item> ticked = items;
    for (PackageContent::Item& item : ticked)
        item.ticked = chosen->contains(QString::number(item.serviceId));
    // Only a row in Browse is switched to edit. A row already being inserted or edited keeps its
    // state, so an unsaved new service can take content too. Posting is left to the screen.
    if (service.state() == TDDSet::State::Browse)
        service.edit();
    service.setValue(QStringLiteral("PAKETICERIK"), PackageContent::join(ticked));
    // The refresh lets the card editors show the new PAKETICERIK text, which was written to the
    // data set rather than through an editor.
    binder().refresh();
}

} // namespace mirava
