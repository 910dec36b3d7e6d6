/*
 * Builds the membership type screen. It has a list grid of the types and a card with form fields
 * bound by the binder, plus a second data set of dated prices shown as editable record lines under
 * the card. The card also shows the type's entry windows as text; these are read through
 * TypeWindows for the current UTIPID and edited on the separate TFUyeGirisIzin screen. Each time
 * the card page is entered, PCChange reloads the windows text and the currency choices, then
 * refreshes the bound fields. A name for the type is required before a row can be saved.
 */
#include "members/TFUyelikTip.h"

#include "currency/CurrencyList.h"
#include "datamodule/TFSDM.h"
#include "entry/TFUyeGirisIzin.h"
#include "entry/TypeWindows.h"
#include "members/MembershipTypeRules.h"
#include "members/PriceLineDelegate.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"
#include "screens/TDBGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Columns shown in the type list, as field and caption pairs.
const std::pair<const char*, const char*> kTypeColumns[] = {
    {"UTIPID", "K.No"},   {"UYELIKTIPI", "Üyelik Tipi"},   {"ACIKLAMA", "Açıklama"},
    {"SURESI", "Süresi"}, {"GIRISSAYISI", "Giriş Sınırı"}, {"TAKSITSAYISI", "Taksit Sayısı"},
    {"DOVIZ", "Döviz"},   {"DOUBLE", "Duble Üyelik"},
};

// Used for the duration, entry limit and instalment count fields. A spin box keeps values within
// 0–9999, and its size is fixed so that it does not stretch across the form.
QSpinBox* countBox(QWidget* parent, const QString& name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 9999);
    box->setMinimumWidth(90);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}
} // namespace

TFUyelikTip::TFUyelikTip(TFSDM& dm) : TFStdDev(dm, "FUyelikTip", "Üyelik Tip Tanımları") {
    MembershipTypeRules::bindTypes(tDBG());
    tDBG().eOrder = QStringLiteral("UTIPID");
    DBG()->showColumns(kTypeColumns);

    m_prices = new TDDSet(dm.DB(), this);
    m_prices->setObjectName("tFiyat");
    // The price set is bound with the type set passed along, then made the card's record lines,
    // which RDBD() shows.
    MembershipTypeRules::bindPrices(*m_prices, tDBG());
    // Prices are ordered by start date, with FIYATID breaking ties between prices that share a
    // date.
    m_prices->eOrder = QStringLiteral("BASLAMA_TARIHI, FIYATID");
    setRecordLines(m_prices);
    QStringList priceFields;
    for (const auto& [field, caption] : MembershipTypeRules::priceColumns()) {
        priceFields.append(field);
        RDBD()->setCaption(field, caption);
    }
    RDBD()->setShownFields(priceFields);
    RDBD()->setDisplayFormat("TUTAR", QStringLiteral("#,##0.00"));
    RDBD()->setEditable(true);
    // The delegate gets a function instead of a list, so the currency codes are read from
    // CurrencyList again each time it calls that function.
    RDBD()->view()->setItemDelegate(new PriceLineDelegate(
        *m_prices, [this] { return currencyCodes(); }, RDBD()->view()));
    buildCard();
    resize(900, 600);
}

void TFUyelikTip::buildCard() {
    auto* layout = new QVBoxLayout(cardArea());
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* name = new QLineEdit(cardArea());
    name->setObjectName("edUYELIKTIPI");
    name->setMaxLength(50);
    form->addRow("Üyelik Tipi", name);
    binder().bind(name, "UYELIKTIPI", "Üyelik Tipi");
    auto* description = new QLineEdit(cardArea());
    description->setObjectName("edACIKLAMA");
    description->setMaxLength(100);
    form->addRow("Açıklama", description);
    binder().bind(description, "ACIKLAMA", "Açıklama");

    auto* duration = new QHBoxLayout;
    QSpinBox* length = countBox(cardArea(), "edSURESI");
    auto* unit = new QComboBox(cardArea());
    unit->setObjectName("edSURETURU");
    // Each unit's numeric code is stored as string item data; that data is the value bound to
    // SURETURU.
    for (const auto& [caption, code] : MembershipTypeRules::durationUnits())
        unit->addItem(caption, QString::number(code));
    duration->addWidget(length);
    duration->addWidget(unit);
    duration->addStretch(1);
    form->addRow("Süresi", duration);
    binder().bind(length, "SURESI", "Süresi");
    binder().bind(unit, "SURETURU", "Süre Türü");

    const std::pair<const char*, const char*> counts[] = {{"GIRISSAYISI", "Giriş Sınırı"},
                                                          {"TAKSITSAYISI", "Taksit Sayısı"}};
    // Creates one spin box per field, named "ed" plus the field name; for example GIRISSAYISI
    // gives edGIRISSAYISI.
    for (const auto& [field, caption] : counts) {
        QSpinBox* box = countBox(cardArea(), "ed" + QString::fromLatin1(field));
        form->addRow(QString::fromUtf8(caption), box);
        binder().bind(box, field, QString::fromUtf8(caption));
    }
    m_currency = new QComboBox(cardArea());
    m_currency->setObjectName("edDOVIZ");
    m_currency->setMinimumWidth(90);
    m_currency->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The currency items are loaded before binding, so the combo already holds the codes when the
    // binder sets a row's value.
    loadCurrencies();
    form->addRow("Döviz", m_currency);
    binder().bind(m_currency, "DOVIZ", "Döviz");
    auto* twin = new QCheckBox("Duble Üyelik", cardArea());
    twin->setObjectName("edDOUBLE");
    form->addRow(QString(), twin);
    binder().bind(twin, "DOUBLE", "Duble Üyelik");

    auto* windows = new QHBoxLayout;
    m_windows = new QLabel(cardArea());
    m_windows->setObjectName("lbGirisIzinleri");
    m_windows->setWordWrap(true);
    windows->addWidget(m_windows, 1);
    auto* editWindows = new QPushButton(QStringLiteral("Giriş İzinleri..."), cardArea());
    editWindows->setObjectName("BtnGirisIzinleri");
    editWindows->setAutoDefault(false);
    connect(editWindows, &QPushButton::clicked, this, showingFailure([this] { openWindows(); }));
    windows->addWidget(editWindows, 0, Qt::AlignTop);
    form->addRow(QStringLiteral("Giriş İzinleri"), windows);
    // The windows text is refreshed whenever the current type row changes, not only when the card
    // page is entered.
    connect(&tDBG(), &TDDSet::currentChanged, this, [this] { showWindows(); });

    auto* pricesTitle = new QLabel("Tarihli Fiyatlar", cardArea());
    pricesTitle->setObjectName("lblFiyatlar");
    QFont bold = pricesTitle->font();
    bold.setBold(true);
    pricesTitle->setFont(bold);
    layout->addWidget(pricesTitle);
}

QStringList TFUyelikTip::currencyCodes() const {
    QStringList codes;
    for (const Currency& currency : CurrencyList(m_dm).all())
        codes.append(currency.code);
    return codes;
}

void TFUyelikTip::loadCurrencies() {
    // Codes as the items' data: a row whose currency is not in the list shows none, never the
    // previous row's.
    const QSignalBlocker block(m_currency);
    m_currency->clear();
    m_currency->addItem(QString(), QVariant());
    for (const QString& code : currencyCodes())
        m_currency->addItem(code, code);
}

// Returns 0 when the type set is closed or empty. Callers treat 0 as "no type": showWindows shows
// the default text and openWindows does nothing.
int TFUyelikTip::currentType() {
    TDDSet& types = tDBG();
    return types.isOpen() && !types.isEmpty() ? types.value(QStringLiteral("UTIPID")).toInt() : 0;
}

void TFUyelikTip::showWindows() {
    QStringList lines;
    // With no type, nothing is read and the label falls through to the every-day text.
    if (const int type = currentType()) {
        TypeWindows windows(m_dm.DB());
        const auto read = windows.read(type);
        // When the read fails, the error is reported and the label keeps its previous text,
        // because the return comes before setText.
        if (!read) {
            m_dm.ReportError(windows.lastError());
            return;
        }
        for (const EntryWindow& window : *read)
            lines.append(TypeWindows::describe(window));
    }
    // An empty list means the type has no entry windows, shown as "Her gün, her saat". Two windows
    // give two lines joined by a newline.
    m_windows->setText(lines.isEmpty() ? QStringLiteral("Her gün, her saat") : lines.join('\n'));
}

void TFUyelikTip::openWindows() {
    const int type = currentType();
    if (type <= 0)
        return;
    // Opens the entry window screen filtered with UTIPIID set to the type, and hands the type to
    // the screen through setType once it is created.
    ScreenOpener::ShowForm(m_dm, QStringLiteral("TFUyeGirisIzin"), 0, 0, true,
                           QStringLiteral("UTIPIID=%1").arg(type), [type](QWidget& screen) {
                               if (auto* windows = qobject_cast<TFUyeGirisIzin*>(&screen))
                                   windows->setType(type);
                           });
    // The windows are read again after ShowForm returns, so the label reflects what is stored at
    // that point.
    showWindows();
}

void TFUyelikTip::PCChange() {
    // The order matters here. loadCurrencies clears the currency combo, so binder().refresh() must
    // come after it to select the current row's currency among the reloaded items.
    if (currentPage() == TSR) {
        showWindows();
        loadCurrencies();
        binder().refresh();
    }
    TFStdDev::PCChange();
}

FormDefaults TFUyelikTip::defaults() const {
    FormDefaults d = TFStdDev::defaults();
    // The required-column list is kept as a comma-terminated string, as given here.
    d.requiredColumns = QStringLiteral("UYELIKTIPI,");
    return d;
}

} // namespace mirava
