/*
 * Lists and edits AJANDA booking rows, with a card of editors bound to the row's fields and a
 * panel of suitable services, rooms, staff and equipment for the row's time. The list query adds
 * service, staff and room names through subselects, and a state name through a CASE built from the
 * same state table the card's state combo uses. BookingDetail holds the row's times and figures:
 * the date and time editors are filled from it, write back through it, and are told by it when the
 * times change. Moving, resetting or editing the row refreshes the times and totals, and a
 * deferred refresh redraws the picker lists.
 */
#include "spa/TFUyeRezervasyon.h"

#include "currency/CurrencyList.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/MemberChooser.h"
#include "screens/CardEditors.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "screens/TDBGrid.h"
#include "spa/BookingDetailRules.h"
#include "spa/FreeResourcePicker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace mirava {

namespace {

using Choices = std::optional<QVector<FreeResourcePicker::Choice>>;

// Ties a picker list to the row field its choice is written to and to its caption. It also names
// the FreeResourcePicker member that lists its options, which refreshPickers calls through the
// member pointer.
struct PickerSpec {
    const char* field;
    const char* title;
    Choices (FreeResourcePicker::*pick)(const FreeResourcePicker::Row&);
};

// This order is the order of the lists in the panel and of the queries run in refreshPickers.
const PickerSpec kPickers[] = {
    {"HIZMETID", "Hizmetler", &FreeResourcePicker::services},
    {"MEKANID", "Mekanlar", &FreeResourcePicker::rooms},
    {"GOREVLIID", "Görevliler", &FreeResourcePicker::staff},
    {"ALETID", "Aletler", &FreeResourcePicker::equipment},
};

// State codes and their names, used both for the list's DURUM_ADI column and for the card's state
// combo, which stores each code as text.
const std::pair<int, const char*> kStates[] = {
    {0, "Opsiyonlu"}, {1, "Kesin"}, {2, "İptal"}, {3, "Başladı"}, {4, "Bitti"}, {9, "Silindi"},
};

// Builds "CASE COALESCE(AJANDA.DURUM, 0) WHEN 0 THEN 'Opsiyonlu' WHEN 1 THEN 'Kesin' … END", so a
// null state is named like state 0. Having no ELSE, a code not in kStates gives NULL.
QString stateNames() {
    QString cases;
    for (const auto& [value, name] : kStates)
        cases += QStringLiteral(" WHEN %1 THEN '%2'").arg(value).arg(QString::fromUtf8(name));
    return "CASE COALESCE(AJANDA.DURUM, 0)" + cases + " END";
}

// Gives one subselect column. For example, nameColumn("KRMEKAN", "MEKANID", "MEKANADI", "MEKANID",
// "MEKAN_ADI") yields ", (SELECT C.MEKANADI FROM KRMEKAN C WHERE C.MEKANID = AJANDA.MEKANID) AS
// MEKAN_ADI"; the leading comma lets calls be appended to the column list.
QString nameColumn(const char* table, const char* id, const char* name, const char* field,
                   const char* alias) {
    return QStringLiteral(", (SELECT C.%1 FROM %2 C WHERE C.%3 = AJANDA.%4) AS %5")
        .arg(QLatin1String(name), QLatin1String(table), QLatin1String(id), QLatin1String(field),
             QLatin1String(alias));
}

// A null or non-numeric field reads as 0.
int idOf(const TDDSet& rows, const char* field) {
    return rows.value(QLatin1String(field)).toInt();
}

} // namespace

TFUyeRezervasyon::TFUyeRezervasyon(TFSDM& dm)
    : TFStdDev(dm, "FUyeRezervasyon", "Üye Rezervasyon"), m_detail(dm) {
    TDDSet& list = tDBG();
    list.eTableName = QStringLiteral("AJANDA");
    // Closed time is kept in the same table; it is no booking and is handled on the agenda.
    list.eFilter = QStringLiteral("COALESCE(AJANDA.OPTIONS, 0) <> 2");
    list.eOrder = QStringLiteral("ID");
    list.eColumns = "AJANDA.*" + nameColumn("KRHIZMET", "HIZMETID", "HIZMETADI", "HIZMETID", "HIZMET_ADI") +
                    nameColumn("KRGOREVLI", "GOREVLIID", "GOREVLIADI", "GOREVLIID", "GOREVLI_ADI") +
                    nameColumn("KRMEKAN", "MEKANID", "MEKANADI", "MEKANID", "MEKAN_ADI") + ", " +
                    stateNames() + " AS DURUM_ADI";
    // BookingDetail is attached to the list dataset and calls back here to focus a field's editor
    // and to redraw the time editors when it changes the times.
    m_detail.attach(list);
    m_detail.focusField = [this](const QString& field) {
        if (QWidget* editor = binder().editorOf(field))
            editor->setFocus();
    };
    m_detail.timesChanged = [this] { showTimes(); };

    const std::pair<const char*, const char*> shown[] = {
        {"START", "Başlangıç"},    {"FINISH", "Bitiş"},           {"ADSOYAD", "Misafir Adı"},
        {"HIZMET_ADI", "Hizmet"},  {"GOREVLI_ADI", "Görevli"},    {"MEKAN_ADI", "Mekan"},
        {"DURUM_ADI", "Durum"},    {"UCRET", "TL Tutar"},         {"ODEME", "Ödeme"},
        {"ODEMES", "Ödeme Şekli"}, {"DOVIZTUTAR", "Döviz Tutar"}, {"DOVIZKODU", "Döviz"},
        {"EVRAKNO", "Ads No"},
    };
    QStringList fields;
    for (const auto& [field, caption] : shown) {
        fields.append(QLatin1String(field));
        DBG()->setCaption(QLatin1String(field), QString::fromUtf8(caption));
    }
    for (const char* name : {"HIZMET_ADI", "GOREVLI_ADI", "MEKAN_ADI", "DURUM_ADI"})
        DBG()->setDataColumn(QLatin1String(name), false);
    for (const char* money : {"UCRET", "ODEME", "DOVIZTUTAR"})
        DBG()->setDisplayFormat(QLatin1String(money), QStringLiteral("#,##0.00"));
    DBG()->setShownFields(fields);

    m_listRemainder = new QLabel(this);
    m_listRemainder->setObjectName("lblKalanBorc");
    m_listRemainder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The whole list's outstanding total is added under the grid on the child page named TSG, if
    // there is one; that page's layout is cast to a QVBoxLayout.
    if (auto* listPage = findChild<QWidget*>(QStringLiteral("TSG")))
        static_cast<QVBoxLayout*>(listPage->layout())->addWidget(m_listRemainder);

    buildCard();
    // Shared refresh for a new current row or a reset. The detail is shown first because the time
    // editors and the figures read from it.
    const auto rowMoved = [this] {
        m_detail.showRow(tDBG());
        showTimes();
        showFigures();
        schedulePickers();
    };
    connect(&list, &TDDSet::currentChanged, this, rowMoved);
    connect(&list, &TDDSet::dataReset, this, rowMoved);
    // Going back to Browse reloads everything from the row; entering any other state only redraws
    // the times.
    connect(&list, &TDDSet::stateChanged, this, [this, rowMoved] {
        if (tDBG().state() == TDDSet::State::Browse)
            rowMoved();
        else
            showTimes();
    });
    // A field change keeps the current row, so only the figures and the picker lists follow it.
    connect(&list, &TDDSet::rowChanged, this, [this] {
        showFigures();
        schedulePickers();
    });
    connect(&list, &TDDSet::rowRemoved, this, [this] { showFigures(); });
    resize(1180, 680);
}

void TFUyeRezervasyon::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFUyeRezervasyon"),
                                 [](TFSDM& dm) { return new TFUyeRezervasyon(dm); });
}

FormDefaults TFUyeRezervasyon::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    d.dateColumn = QStringLiteral("START");
    d.periodCode = 1;
    return d;
}

void TFUyeRezervasyon::buildCard() {
    auto* columns = new QHBoxLayout(cardArea());
    auto* who = new QFormLayout;
    auto* money = new QFormLayout;
    columns->addLayout(who, 3);
    columns->addLayout(money, 2);
    columns->addWidget(buildPickers(), 3);

    // Each bound editor gets the object name "ed" plus its field, e.g. edADSOYAD, a form row with
    // its caption and a binding to the field.
    const auto add = [this](QFormLayout* form, QWidget* editor, const char* field, const char* caption) {
        editor->setObjectName(QStringLiteral("ed") + QLatin1String(field));
        form->addRow(QString::fromUtf8(caption), editor);
        binder().bind(editor, QLatin1String(field), QString::fromUtf8(caption));
    };
    const auto text = [this](int width) {
        auto* edit = new QLineEdit(cardArea());
        edit->setMaxLength(width);
        return edit;
    };
    // Builds a choice editor from "SELECT id, name FROM table<condition> ORDER BY name". Every
    // call here passes an empty condition.
    const auto choices = [this](const char* table, const char* id, const char* name,
                                const QString& condition) {
        return CardEditors::choices(
            cardArea(), m_dm.DB(),
            QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %2")
                .arg(QLatin1String(id), QLatin1String(name), QLatin1String(table), condition));
    };

    // The member chooser binds UYEID itself, so it is added to the form directly rather than
    // through add.
    auto* member =
        new MemberChooser(m_dm, tDBG(), binder(), QStringLiteral("UYEID"), QStringLiteral("Üye"), cardArea());
    member->setObjectName("edUYEID");
    who->addRow(QStringLiteral("Üye"), member);
    add(who, text(65), "ADSOYAD", "I.  Misafir Adı");
    add(who, text(65), "ADSOYAD2", "II. Misafir Adı");
    add(who, text(65), "ADSOYAD3", "III. Misafir Adı");
    add(who, text(65), "ADSOYAD4", "IV. Misafir Adı");
    add(who, text(30), "IRTTEL", "İrtibat Tel");
    add(who, choices("KRHIZMET", "HIZMETID", "HIZMETADI", {}), "HIZMETID", "Hizmet");

    m_date = CardEditors::date(cardArea());
    m_date->setObjectName("edTarih");
    m_start = new QTimeEdit(cardArea());
    m_start->setObjectName("edBaslangic");
    m_end = new QTimeEdit(cardArea());
    m_end->setObjectName("edBitis");
    auto* when = new QHBoxLayout;
    when->addWidget(m_date);
    for (QTimeEdit* time : {m_start, m_end}) {
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        when->addWidget(time);
    }
    when->addStretch(1);
    who->addRow(QStringLiteral("Tarih / Saat"), when);
    // All three editors share one handler; timesEdited ignores the changes that showTimes makes
    // itself.
    const auto edited = showingFailure([this] { timesEdited(); });
    connect(m_date, &QDateEdit::dateChanged, this, edited);
    connect(m_start, &QTimeEdit::timeChanged, this, edited);
    connect(m_end, &QTimeEdit::timeChanged, this, edited);
    add(who, choices("KRGOREVLI", "GOREVLIID", "GOREVLIADI", {}), "GOREVLIID", "I.  Görevli");
    add(who, choices("KRGOREVLI", "GOREVLIID", "GOREVLIADI", {}), "GOREVLIID2", "II. Görevli");
    add(who, choices("KRMEKAN", "MEKANID", "MEKANADI", {}), "MEKANID", "Mekan");
    add(who, choices("KRALET", "ALETID", "ALETADI", {}), "ALETID", "Alet");
    auto* state = new QComboBox(cardArea());
    // The combo's data is the state code as text, e.g. "9" for Silindi.
    for (const auto& [value, name] : kStates)
        state->addItem(QString::fromUtf8(name), QString::number(value));
    add(who, state, "DURUM", "Durum");
    add(who, text(255), "MESSAGE", "Ek Not");
    add(who, text(50), "IPTALACIKLAMA", "İptal Açıklama");

    const SpaSettings settings = SpaSettings::read(m_dm);
    auto* currency = new QComboBox(cardArea());
    // An empty first entry with null data lets a row have no currency.
    currency->addItem(QString(), QVariant());
    for (const Currency& c : CurrencyList(m_dm).all())
        currency->addItem(c.code, c.code);
    add(money, currency, "DOVIZKODU", "Döviz");
    add(money, CardEditors::amount(cardArea(), -1e9, 2), "DOVIZTUTAR", "Döviz Tutar");
    QDoubleSpinBox* local = CardEditors::amount(cardArea(), -1e9, 2);
    add(money, local, "UCRET", "TL Tutar");
    // Whether the TL amount, the payment and the commission can be typed in comes from the spa
    // settings read once above.
    local->setReadOnly(settings.localAmountReadOnly);
    auto* payment = new QComboBox(cardArea());
    for (const char* kind : {"Peşin", "Oda Kredi", "Ödenmez", "Bonus"})
        payment->addItem(QString::fromUtf8(kind));
    add(money, payment, "ODEMES", "Ödeme Şekli");
    QDoubleSpinBox* paid = CardEditors::amount(cardArea(), -1e9, 2);
    add(money, paid, "ODEME", "Ödeme");
    paid->setReadOnly(settings.paidAmountReadOnly);
    m_remainder = new QLabel(cardArea());
    m_remainder->setObjectName("lblKalan");
    money->addRow(QStringLiteral("Kalan"), m_remainder);
    m_vat = new QLabel(cardArea());
    m_vat->setObjectName("lblKDV");
    money->addRow(QStringLiteral("KDV"), m_vat);
    QDoubleSpinBox* commission = CardEditors::amount(cardArea(), -1e9, 2);
    add(money, commission, "PRIM", "Prim");
    commission->setReadOnly(!settings.commissionEditable);
    add(money, CardEditors::amount(cardArea(), 0, 2), "INDORAN", "İndirim %");
    add(money, choices("KRSATAN", "SATANID", "SATANADI", {}), "SATANID", "Satış Temsilcisi");
    auto* room = new QSpinBox(cardArea());
    room->setRange(0, 999999999);
    add(money, room, "KNO", "Oda KNo");
    QLineEdit* bill = text(50);
    add(money, bill, "EVRAKNO", "Ads No");
    // The bill number is shown on the card but cannot be typed in.
    bill->setReadOnly(true);
}

QWidget* TFUyeRezervasyon::buildPickers() {
    auto* box = new QGroupBox(QStringLiteral("Uygun Seçenekler"), cardArea());
    box->setObjectName("grpUygunSecenekler");
    auto* layout = new QVBoxLayout(box);
    // Each spec gets a caption and a list; activating an item writes its id into the spec's field
    // through choose.
    for (const PickerSpec& spec : kPickers) {
        layout->addWidget(new QLabel(QString::fromUtf8(spec.title), box));
        auto* list = new QListWidget(box);
        const QString field = QLatin1String(spec.field);
        list->setObjectName(QStringLiteral("lst") + field);
        connect(list, &QListWidget::itemActivated, this, showingFailure([this, field] { choose(field); }));
        layout->addWidget(list, 1);
        m_pickers.append({field, list});
    }
    return box;
}

QListWidget* TFUyeRezervasyon::pickerOf(const QString& field) const {
    for (const auto& [name, list] : m_pickers) {
        if (name == field)
            return list;
    }
    return nullptr;
}

void TFUyeRezervasyon::RecordShow() {
    TFStdDev::RecordShow();
    m_detail.showRow(tDBG());
    showTimes();
    showFigures();
    refreshPickers();
}

void TFUyeRezervasyon::showTimes() {
    const BookingDetail::Times& times = m_detail.times();
    // The flag is held while the editors are set, so their change signals do not write the shown
    // values back into the row.
    m_showingTimes = true;
    // A row with no date shows the editor's minimum date, which timesEdited turns back into no
    // date.
    m_date->setDate(times.date.isValid() ? times.date : m_date->minimumDate());
    m_start->setTime(times.start);
    m_end->setTime(times.end);
    m_showingTimes = false;
}

void TFUyeRezervasyon::timesEdited() {
    if (m_showingTimes)
        return;
    TDDSet& rows = tDBG();
    // With no open list, no row, or a card that cannot be edited, the edit is undone by showing
    // the row's times again.
    if (!rows.isOpen() || rows.isEmpty() || !cardEditable()) {
        showTimes();
        return;
    }
    const QDate date = m_date->date() == m_date->minimumDate() ? QDate() : m_date->date();
    try {
        // Writes the three values through BookingDetail. If it throws MiravaError, the row and the
        // editors are shown again before the error is rethrown to the caller.
        m_detail.setTimes(rows, {date, m_start->time(), m_end->time()});
    } catch (const MiravaError&) {
        // The row refused the change (no right to edit it): the editors show the row again.
        m_detail.showRow(rows);
        showTimes();
        throw;
    }
}

void TFUyeRezervasyon::showFigures() {
    const TDDSet& rows = tDBG();
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // VAT and the remainder need a current row; the list remainder needs only an open list.
    // Amounts use Turkish formatting with two decimals, e.g. 1234.5 shows as 1.234,50.
    const bool row = rows.isOpen() && !rows.isEmpty();
    m_vat->setText(row ? turkish.toString(m_detail.vat(rows), 'f', 2) : QString());
    m_remainder->setText(row ? turkish.toString(BookingDetail::remainder(rows), 'f', 2) : QString());
    m_listRemainder->setText(rows.isOpen() ? BookingDetail::listRemainderText(rows) : QString());
}

void TFUyeRezervasyon::schedulePickers() {
    // A choice changes several fields one after another; the lists are read once they are all set.
    if (m_pickersDue || currentPage() != TSR)
        return;
    m_pickersDue = true;
    // A zero-delay timer runs once control is back in the event loop, so several field writes from
    // one choice lead to one refresh.
    QTimer::singleShot(0, this, [this] {
        m_pickersDue = false;
        refreshPickers();
    });
}

void TFUyeRezervasyon::refreshPickers() {
    const TDDSet& rows = tDBG();
    FreeResourcePicker::Row row;
    // With no row every field keeps its default, so row.start is invalid and each list is only
    // cleared.
    if (rows.isOpen() && !rows.isEmpty()) {
        row.id = idOf(rows, "ID");
        row.serviceId = idOf(rows, "HIZMETID");
        row.roomId = idOf(rows, "MEKANID");
        row.staffId = idOf(rows, "GOREVLIID");
        row.equipmentId = idOf(rows, "ALETID");
        row.start = QueryResult::toDateTime(rows.value(QStringLiteral("START")));
        row.finish = QueryResult::toDateTime(rows.value(QStringLiteral("FINISH")));
    }
    FreeResourcePicker picker(m_dm.DB(), SpaSettings::read(m_dm));
    for (const PickerSpec& spec : kPickers) {
        QListWidget* list = pickerOf(QLatin1String(spec.field));
        list->clear();
        if (!row.start.isValid())
            continue;
        const Choices choices = (picker.*spec.pick)(row);
        // A failed query shows the picker's error and stops, which leaves the remaining lists
        // cleared.
        if (!choices) {
            ShowError(picker.lastError());
            return;
        }
        for (const FreeResourcePicker::Choice& choice : *choices) {
            auto* item = new QListWidgetItem(choice.name, list);
            item->setData(Qt::UserRole, choice.id);
        }
    }
}

void TFUyeRezervasyon::choose(const QString& field) {
    QListWidget* list = pickerOf(field);
    TDDSet& rows = tDBG();
    if (!list || !list->currentItem() || !rows.isOpen() || rows.isEmpty())
        return;
    // A row shown only to be looked at is not changed by a choice; the rights are the dataset's to hold.
    if (!cardEditable())
        return;
    // The chosen id is written into the field the list belongs to, then the binder redraws the
    // card editors from the row.
    rows.setValue(field, list->currentItem()->data(Qt::UserRole).toInt());
    binder().refresh();
}

} // namespace mirava
