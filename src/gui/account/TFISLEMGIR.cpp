/*
 * Runs the desk entry dialog: one UYEISLEM row is appended in a dataset opened empty, edited
 * through a FieldBinder and a few unbound widgets, and handed as a DeskEntryRow to DeskEntry,
 * which checks, signs and posts it. After each post the dialog starts a fresh row from what
 * DeskEntry returns, so several entries can be made in one sitting. The dataset's change hook
 * keeps the balance labels and the bonus in step with the member and the amount. The member can
 * come from the card number, the key number, the chooser or the main window's member.
 */
#include "account/TFISLEMGIR.h"

#include "account/DeskMemberText.h"
#include "data/QueryResult.h"
#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "foundation/RegionalFormats.h"
#include "members/MemberChooser.h"
#include "screens/CardEditors.h"
#include "screens/CommandButton.h"
#include "screens/FieldBinder.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mirava {

namespace {
// The screen that defines sale transactions; the "..." button opens it and is enabled only when it
// is registered.
const QString kTransactionTypes = QStringLiteral("TFISLEMTANIM");
} // namespace

TFISLEMGIR::TFISLEMGIR(TFSDM& dm, QWidget* parent)
    : TFSimple(dm, DeskEntry::caption(), parent), m_desk(dm), m_row(std::make_unique<TDDSet>(dm.DB())) {
    setObjectName("FISLEMGIR");
    m_row->eTableName = QStringLiteral("UYEISLEM");
    // A condition no row meets: the dataset opens empty and holds only the row startRow appends.
    m_row->eFilter = QStringLiteral(" 1=0 ");
    // Any change of UYEID, from whichever editor, refreshes the balance and bonus labels; a new
    // GELIR recomputes BONUS by the desk's rule.
    m_row->OnChange = [this](TDDSet&, const QString& field, const QVariant&) {
        if (field == QLatin1String("UYEID"))
            showMember();
        else if (field == QLatin1String("GELIR"))
            m_row->setValue(QStringLiteral("BONUS"), m_desk.bonusFor(m_row->value(field).toDouble()));
    };
    if (!m_row->open())
        m_dm.ReportError(m_row->lastError());
    m_binder = new FieldBinder(*m_row, this);
    buildEditors();

    // Kaydet must not close the dialog by itself: save() accepts only after the row was written,
    // and the new slot is wrapped in showingFailure.
    disconnect(BtnKaydet(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnKaydet(), &QPushButton::clicked, this, showingFailure([this] { save(); }));
    m_print = new CommandButton(
        QStringLiteral("Fatura Ya&z"), [this] { saveAndPrint(); }, this);
    m_print->setObjectName("BtnFaturaYaz");
    m_print->setAutoDefault(false);
    // The print button goes into the third item of the layout holding Kaydet's parent, at position
    // 2 among its widgets.
    if (auto* buttons = BtnKaydet()->parentWidget()->layout()->itemAt(2)->layout())
        qobject_cast<QHBoxLayout*>(buttons)->insertWidget(2, m_print);

    // The payment combo is filled after buildEditors creates it and before startRow selects the
    // not-paid entry in it.
    const QStringList kinds = m_desk.paymentKinds();
    m_payment->addItems(kinds);
    reloadTransactions();
    startRow(m_desk.newRow(QDate::currentDate()));
    // DeskMemberText holds the main window's member; done() clears it.
    presetMember(DeskMemberText::member());
}

TFISLEMGIR::~TFISLEMGIR() = default;

void TFISLEMGIR::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFISLEMGIR"), [](TFSDM& dm) { return new TFISLEMGIR(dm); });
}

void TFISLEMGIR::buildEditors() {
    auto* form = new QFormLayout(contentArea());

    auto* cards = new QHBoxLayout;
    m_card = new QLineEdit(contentArea());
    m_card->setObjectName("edKartNo");
    m_key = new QLineEdit(contentArea());
    m_key->setObjectName("edAnahtarNo");
    m_key->setMaximumWidth(90);
    cards->addWidget(m_card, 1);
    cards->addWidget(new QLabel(QStringLiteral("Anahtar No"), contentArea()));
    cards->addWidget(m_key);
    form->addRow(QStringLiteral("Kart No"), cards);
    // A card reader types the number and then Enter: each key press looks the text up, so the
    // member is there by the time Enter arrives.
    connect(m_card, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Card text that matches no member leaves the row's member unchanged.
        if (const auto member = m_desk.memberByCard(text.trimmed()))
            m_row->setValue(QStringLiteral("UYEID"), *member);
    });
    // The key number is looked up only on Enter, unlike the card number.
    connect(m_key, &QLineEdit::returnPressed, this, showingFailure([this] {
                if (const auto member = m_desk.memberByKey(m_key->text().trimmed()))
                    m_row->setValue(QStringLiteral("UYEID"), *member);
            }));

    m_member = new MemberChooser(m_dm, *m_row, *m_binder, QStringLiteral("UYEID"),
                                 QStringLiteral("Adı Soyadı"), contentArea());
    auto* memberLabel = new QLabel(QStringLiteral("<a href=\"#\">Adı Soyadı</a>"), contentArea());
    memberLabel->setObjectName("lblAdiSoyadi");
    connect(memberLabel, &QLabel::linkActivated, this, [this] {
        // The link presses the chooser's own pick button, found by its object name.
        if (auto* choose = m_member->findChild<QPushButton*>(QStringLiteral("btnSecUYEID")))
            choose->click();
    });
    form->addRow(memberLabel, m_member);

    m_balance = new QLabel(contentArea());
    m_balance->setObjectName("lblBakiye");
    m_bonus = new QLabel(contentArea());
    m_bonus->setObjectName("lblBonus");
    QFont strong = m_balance->font();
    strong.setBold(true);
    m_balance->setFont(strong);
    auto* figures = new QHBoxLayout;
    figures->addWidget(m_balance, 1);
    figures->addWidget(m_bonus);
    form->addRow(QString(), figures);

    auto* date = CardEditors::date(contentArea());
    date->setObjectName("edTARIH");
    m_binder->bind(date, QStringLiteral("TARIH"), QStringLiteral("Tarih"));
    auto* document = new QLineEdit(contentArea());
    document->setObjectName("edEVRAKNO");
    document->setMaximumWidth(120);
    m_binder->bind(document, QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"));
    auto* dateLine = new QHBoxLayout;
    dateLine->addWidget(date);
    dateLine->addWidget(new QLabel(QStringLiteral("Evrak No"), contentArea()));
    dateLine->addWidget(document);
    dateLine->addStretch(1);
    form->addRow(QStringLiteral("Tarih"), dateLine);

    m_paymentOnly = new QCheckBox(QStringLiteral("Sadece Ödeme"), contentArea());
    m_paymentOnly->setObjectName("cbSadeceOdeme");
    connect(m_paymentOnly, &QCheckBox::toggled, this, [this] { paymentOnlyChanged(); });
    form->addRow(QString(), m_paymentOnly);

    m_transactionLine = new QWidget(contentArea());
    auto* transactionLayout = new QHBoxLayout(m_transactionLine);
    transactionLayout->setContentsMargins(0, 0, 0, 0);
    m_transaction = new QComboBox(m_transactionLine);
    m_transaction->setObjectName("edISLEM");
    m_transaction->setMinimumContentsLength(20);
    transactionLayout->addWidget(m_transaction, 1);
    auto* types = new CommandButton(
        "...", [this] { chooseTransaction(); }, m_transactionLine);
    types->setObjectName("btnIslemTanim");
    types->setFixedWidth(28);
    types->setEnabled(ScreenOpener::isRegistered(kTransactionTypes));
    transactionLayout->addWidget(types);
    // Picking a sale sets ISLEM and its price as GELIR; the GELIR change recomputes BONUS through
    // OnChange, and refresh shows both.
    connect(m_transaction, &QComboBox::textActivated, this, showingFailure([this] {
                const QString name = m_transaction->currentText();
                m_row->setValue(QStringLiteral("ISLEM"), name);
                m_row->setValue(QStringLiteral("GELIR"), m_desk.priceOf(name));
                m_binder->refresh();
            }));
    form->addRow(QStringLiteral("Satış"), m_transactionLine);

    auto* amount = CardEditors::amount(contentArea(), -1e9, 2);
    amount->setObjectName("edGELIR");
    m_binder->bind(amount, QStringLiteral("GELIR"), QStringLiteral("Tutar"));
    auto* bonus = CardEditors::amount(contentArea(), -1e9, 2);
    bonus->setObjectName("edBONUS");
    m_binder->bind(bonus, QStringLiteral("BONUS"), QStringLiteral("Bonus"));
    auto* amountLine = new QHBoxLayout;
    amountLine->addWidget(amount, 1);
    amountLine->addWidget(new QLabel(QStringLiteral("Bonus"), contentArea()));
    amountLine->addWidget(bonus);
    form->addRow(QStringLiteral("Tutar"), amountLine);

    auto* kind = new QComboBox(contentArea());
    kind->setObjectName("edISLEMTIPI");
    kind->addItem(QStringLiteral("0 : Extra"), QStringLiteral("0"));
    kind->addItem(QStringLiteral("1 : Üyelik"), QStringLiteral("1"));
    m_binder->bind(kind, QStringLiteral("ISLEMTIPI"), QStringLiteral("Tipi"));
    auto* realised = new QCheckBox(QStringLiteral("Gerçekleşti"), contentArea());
    realised->setObjectName("edGERCEK");
    m_binder->bind(realised, QStringLiteral("GERCEK"), QStringLiteral("Gerçekleşti"));
    auto* kindLine = new QHBoxLayout;
    kindLine->addWidget(kind);
    kindLine->addWidget(realised);
    kindLine->addStretch(1);
    form->addRow(QStringLiteral("Tipi"), kindLine);

    auto* description = new QLineEdit(contentArea());
    description->setObjectName("edACIKLAMA");
    description->setMaxLength(100);
    m_binder->bind(description, QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    form->addRow(QStringLiteral("Açıklama"), description);

    // The payment kind is bound to no field: entered() reads it straight from the combo.
    m_payment = new QComboBox(contentArea());
    m_payment->setObjectName("edODEME");
    form->addRow(QStringLiteral("Ödeme"), m_payment);
}

void TFISLEMGIR::startRow(const DeskEntryRow& fresh) {
    // A row left unsaved, including one just posted, is cancelled so append starts clean.
    if (m_row->state() != TDDSet::State::Browse)
        m_row->cancel();
    if (!m_row->append()) {
        m_dm.ReportError(m_row->lastError());
        return;
    }
    m_row->setValue(QStringLiteral("EVRAKNO"), fresh.documentNo);
    m_row->setValue(QStringLiteral("GERCEK"), 1);
    m_row->setValue(QStringLiteral("YETKILI"), fresh.clerk);
    // The date is stored as midnight of the given day.
    m_row->setValue(QStringLiteral("TARIH"), fresh.date.startOfDay());
    m_row->setValue(QStringLiteral("ISLEMTIPI"), fresh.kind);
    // The payment and sale combos are reset by hand, as neither is bound to the row.
    m_payment->setCurrentText(DeskEntry::notPaid());
    m_transaction->setCurrentIndex(-1);
    m_card->clear();
    m_key->clear();
    m_binder->refresh();
    // startRow sets no UYEID; showMember blanks the labels while memberId() is 0 or less.
    showMember();
}

void TFISLEMGIR::presetMember(int memberId) {
    if (memberId > 0)
        m_row->setValue(QStringLiteral("UYEID"), memberId);
    m_binder->refresh();
}

int TFISLEMGIR::memberId() const {
    return m_row->value(QStringLiteral("UYEID")).toInt();
}

void TFISLEMGIR::reloadTransactions() {
    // The shown sale is kept by its text; if it is gone after the reload, findText gives -1 and
    // nothing is selected.
    const QString shown = m_transaction->currentText();
    m_transaction->clear();
    m_transaction->addItems(m_desk.saleTransactions());
    m_transaction->setCurrentIndex(m_transaction->findText(shown));
}

void TFISLEMGIR::chooseTransaction() {
    ScreenOpener::ShowSelectForm(m_dm, kTransactionTypes);
    // Reloading after the types screen closes makes new or renamed sales appear.
    reloadTransactions();
}

void TFISLEMGIR::showMember() {
    const int member = memberId();
    m_balance->setText(member > 0 ? m_desk.balanceText(member) : QString());
    m_bonus->setText(member > 0 ? QStringLiteral("Kazanılan Bonus : ") +
                                      RegionalFormats::formatNumber(m_desk.earnedBonus(member), 2)
                                : QString());
}

void TFISLEMGIR::paymentOnlyChanged() {
    m_transactionLine->setVisible(!m_paymentOnly->isChecked());
}

DeskEntryRow TFISLEMGIR::entered() const {
    DeskEntryRow row;
    row.memberId = memberId();
    row.date = QueryResult::toDateTime(m_row->value(QStringLiteral("TARIH"))).date();
    row.documentNo = m_row->value(QStringLiteral("EVRAKNO")).toString();
    row.paymentOnly = m_paymentOnly->isChecked();
    // A payment-only entry sends no sale even when ISLEM still holds one chosen before the box was
    // ticked.
    row.transaction = row.paymentOnly ? QString() : m_row->value(QStringLiteral("ISLEM")).toString();
    row.amount = m_row->value(QStringLiteral("GELIR")).toDouble();
    row.bonus = m_row->value(QStringLiteral("BONUS")).toDouble();
    row.description = m_row->value(QStringLiteral("ACIKLAMA")).toString();
    row.kind = m_row->value(QStringLiteral("ISLEMTIPI")).toInt();
    row.payment = m_payment->currentText();
    row.realised = m_row->value(QStringLiteral("GERCEK")).toInt() != 0;
    row.clerk = m_row->value(QStringLiteral("YETKILI")).toString();
    return row;
}

QString TFISLEMGIR::memberName(int member) const {
    QueryResult rows;
    m_dm.DB().run(QStringLiteral("SELECT ADI, SOYADI FROM UYEKART WHERE UYEID = ?"), {member}, &rows);
    // Trimmed so an empty surname leaves no trailing space; an unknown member gives an empty name.
    return rows.rowCount() ? (rows.value(0, 0).toString() + ' ' + rows.value(0, 1).toString()).trimmed()
                           : QString();
}

bool TFISLEMGIR::write(bool print) {
    // A disabled Kaydet stops both saving and printing.
    if (!BtnKaydet()->isEnabled())
        return false;
    DeskEntryRow row = entered();
    const QString refusal = m_desk.refusal(row);
    if (!refusal.isEmpty()) {
        m_dm.messages().showMsg(refusal);
        return false;
    }
    // The signed amount and bonus are written back and shown before the confirmation, so the user
    // confirms the figures that will be posted.
    row = m_desk.signedForSaving(row);
    m_row->setValue(QStringLiteral("GELIR"), row.amount);
    m_row->setValue(QStringLiteral("BONUS"), row.bonus);
    m_binder->refresh();
    if (!m_dm.messages().confirm(DeskEntry::confirmation(memberName(row.memberId), row)))
        return false;
    // DeskEntry::post does the writing and returns the next entry's starting values; startRow then
    // cancels the edited dataset row and appends a new one.
    startRow(m_desk.post(row, print, QDate::currentDate()));
    return true;
}

void TFISLEMGIR::save() {
    // The dialog closes only after a successful write.
    if (write(false))
        accept();
}

void TFISLEMGIR::saveAndPrint() {
    // Printing keeps the dialog open for the next entry.
    write(true);
}

void TFISLEMGIR::showEvent(QShowEvent* event) {
    TFSimple::showEvent(event);
    // Printing saves first, so it follows the save right.
    m_print->setEnabled(BtnKaydet()->isEnabled());
}

void TFISLEMGIR::done(int result) {
    // The main window's member is cleared whenever the dialog closes.
    DeskMemberText::clear();
    // An unsaved row is dropped so closing never leaves the dataset in edit.
    if (m_row->state() != TDDSet::State::Browse)
        m_row->cancel();
    TFSimple::done(result);
}

} // namespace mirava
