/*
 * A desk-check dialog built on TFSimple. Its save button is renamed "Tamamla" and rewired from
 * accept to finish, and an "İşlem Gir" button is added. The card box, the member list and the key
 * box all lead to readCard or finish. readCard asks CardCheck for a reading, keeps the member in
 * m_member, and shows it through showMember. finish reads again, may open the transactions screen
 * after a payment question, then lets CardCheck decide on the key number; only an accepted key
 * closes the dialog. CardCheck failures are reported through its lastError. User handlers are
 * wrapped in showingFailure.
 */
#include "entry/TFGiris.h"

#include "account/DeskMemberText.h"
#include "datamodule/TFSDM.h"
#include "foundation/RegionalFormats.h"
#include "members/MemberPhotos.h"
#include "members/PhotoView.h"
#include "screens/CommandButton.h"
#include "screens/ScreenOpener.h"
#include "screens/ShowingFailure.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {
// These are the screen names handed to ScreenOpener for the transactions screen and the member
// card.
const QString kDeskCheckTransactions = QStringLiteral("TFISLEMGIR");
const QString kDeskCheckMemberCard = QStringLiteral("TFUyeKart");

// Dates on this screen are written as day.month.year, for example 05.03.2024.
QString deskCheckDay(const QDate& day) {
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}
} // namespace

TFGiris::TFGiris(TFSDM& dm, QWidget* parent)
    : TFSimple(dm, QStringLiteral("Giriş Çıkış Formu"), parent), m_check(dm.DB(), dm.params()) {
    setObjectName("FGiris");
    buildEditors();
    BtnKaydet()->setText(QStringLiteral("Tamamla"));
    BtnVazgec()->setText(QStringLiteral("&Çık"));
    // Dropping the base accept connection means "Tamamla" can close the dialog only through
    // finish, after the key check.
    disconnect(BtnKaydet(), &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnKaydet(), &QPushButton::clicked, this, showingFailure([this] { finish(); }));
    auto* transactions = new CommandButton(
        QStringLiteral("&İşlem Gir"), [this] { openTransactions(); }, this);
    transactions->setObjectName("BtnIslemGir");
    transactions->setAutoDefault(false);
    // The button row is looked up as the third item of the layout holding "Tamamla". "İşlem Gir"
    // is inserted at position 1 of that row.
    if (auto* buttons = BtnKaydet()->parentWidget()->layout()->itemAt(2)->layout())
        qobject_cast<QHBoxLayout*>(buttons)->insertWidget(1, transactions);
    // With no member yet, this clears every label and disables the name button.
    showMember();
}

void TFGiris::registerScreen() {
    ScreenOpener::registerScreen(QStringLiteral("TFGiris"), [](TFSDM& dm) { return new TFGiris(dm); });
}

void TFGiris::buildEditors() {
    auto* columns = new QHBoxLayout(contentArea());
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);

    auto* reading = new QFormLayout;
    m_card = new QLineEdit(contentArea());
    m_card->setObjectName("edKartNo");
    reading->addRow(QStringLiteral("Kartı Okutunuz :"), m_card);
    m_choice = new QComboBox(contentArea());
    m_choice->setObjectName("cbUyeListesi");
    m_choice->setEditable(true);
    m_choice->setInsertPolicy(QComboBox::NoInsert);
    reading->addRow(QStringLiteral("veya Listeden Seçiniz :"), m_choice);
    left->addLayout(reading);
    // Enter in the card box runs the whole finish, not just a read. Enter on an empty box is
    // ignored.
    connect(m_card, &QLineEdit::returnPressed, this, showingFailure([this] {
                if (!m_card->text().isEmpty())
                    finish();
            }));
    // The chosen item's data, the card number stored by loadChoices, is copied into the card box,
    // and then the card is read.
    connect(m_choice, &QComboBox::activated, this, showingFailure([this] {
                m_card->setText(m_choice->currentData().toString());
                readCard();
            }));

    auto* data = new QGroupBox(contentArea());
    auto* form = new QFormLayout(data);
    // Each call adds a captioned row holding a named label and returns that label for later
    // filling.
    const auto value = [&](const QString& caption, const char* name) {
        auto* label = new QLabel(data);
        label->setObjectName(name);
        form->addRow(caption, label);
        return label;
    };
    // The name is a flat button that opens the member card. showMember enables it only while a
    // member is held.
    m_name = new QPushButton(data);
    m_name->setObjectName("lbAdi");
    m_name->setFlat(true);
    m_name->setAutoDefault(false);
    m_name->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold;"));
    connect(m_name, &QPushButton::clicked, this, showingFailure([this] { openMemberCard(); }));
    form->addRow(QStringLiteral("Adı :"), m_name);
    m_surname = value(QStringLiteral("Soyadı :"), "lbSoyadi");
    m_message = value(QStringLiteral("Mesaj :"), "lbMesaj");
    m_period = value(QStringLiteral("Üyelik Süresi :"), "lbDonem");
    m_type = value(QStringLiteral("Üyelik Tipi :"), "lbUyeTipi");
    m_personType = value(QStringLiteral("Kişi Tipi :"), "lbKisiTipi");
    m_balance = value(QStringLiteral("Bakiye :"), "lbBorcu");
    m_extraBalance = value(QStringLiteral("Ekstra Bakiyeniz :"), "lbEkstraBorcu");
    m_quota = value(QStringLiteral("Toplam Kontür"), "lbToplamKontur");
    m_used = value(QStringLiteral("Kullanılan Kontür"), "lbKullanilanKontur");
    m_hours = value(QStringLiteral("Saat Aralığı"), "lbSaatAraligi");
    left->addWidget(data);

    auto* last = new QGroupBox(QStringLiteral("Önceki Geçiş Bilgileri"), contentArea());
    auto* lastLayout = new QVBoxLayout(last);
    m_lastVisit = new QLabel(last);
    m_lastVisit->setObjectName("lbOncekiGecis");
    lastLayout->addWidget(m_lastVisit);
    left->addWidget(last);

    auto* keyLine = new QHBoxLayout;
    m_mode = new QLabel(QStringLiteral("Giriş"), contentArea());
    m_mode->setObjectName("lbMod");
    m_mode->setStyleSheet(QStringLiteral("font-weight: bold; color: green;"));
    keyLine->addWidget(m_mode);
    keyLine->addStretch();
    keyLine->addWidget(new QLabel(QStringLiteral("Anahtar No :"), contentArea()));
    m_key = new QLineEdit(contentArea());
    m_key->setObjectName("edAnahtarNo");
    m_key->setMaximumWidth(120);
    keyLine->addWidget(m_key);
    left->addLayout(keyLine);
    // Enter in the key box with text also runs finish; Enter on an empty box is ignored.
    connect(m_key, &QLineEdit::returnPressed, this, showingFailure([this] {
                if (!m_key->text().isEmpty())
                    finish();
            }));

    m_photo = new PhotoView(contentArea());
    m_photo->setObjectName("imFoto");
    m_photo->setPlaceholderText(QStringLiteral("Fotoğraf yok"));
    columns->addWidget(m_photo);
    resize(720, 520);
}

// The member list is reloaded every time the dialog is shown, after the base class has handled the
// event, and the focus starts in the key box.
void TFGiris::showEvent(QShowEvent* event) {
    TFSimple::showEvent(event);
    loadChoices();
    m_key->setFocus();
}

// On failure the list stays as it was and the error is reported. On success it is rebuilt with
// names shown and card numbers as item data. The index is set to -1 so the editable combo starts
// with nothing chosen.
void TFGiris::loadChoices() {
    const auto choices = m_check.choices();
    if (!choices) {
        m_dm.ReportError(m_check.lastError());
        return;
    }
    m_choice->clear();
    for (const CardChoice& choice : *choices)
        m_choice->addItem(choice.name, choice.cardNumber);
    m_choice->setCurrentIndex(-1);
}

// The list selection is used only when the card box is empty. The box is disabled while CardCheck
// reads it, and m_member is cleared before the outcome is looked at, so a failed read leaves no
// member.
void TFGiris::readCard() {
    if (m_card->text().isEmpty() && m_choice->currentIndex() >= 0)
        m_card->setText(m_choice->currentData().toString());
    const QString card = m_card->text();
    if (card.isEmpty())
        return;
    m_card->setEnabled(false);
    const auto reading = m_check.read(card, QDateTime::currentDateTime());
    m_card->setEnabled(true);
    m_member.reset();
    if (!reading) {
        showMember();
        m_dm.ReportError(m_check.lastError());
        return;
    }
    // A notice is shown whatever the reading holds, before the member is looked at.
    if (!reading->notice.isEmpty())
        m_dm.messages().showMsg(reading->notice);
    if (reading->member) {
        m_member = reading->member;
        showMember();
        // With a refusal, the labels keep showing the refused member so the clerk can see why.
        // m_member is emptied, so finish stops after its readCard.
        if (!reading->refusal.isEmpty()) {
            m_member.reset();
            m_dm.messages().showError(reading->refusal);
        }
        return;
    }
    // A reading with no member and no error clears the labels.
    showMember();
}

// Every "Tamamla" reads the card box again, so it works from what the box holds now, not from an
// earlier read.
void TFGiris::finish() {
    readCard();
    if (!m_member)
        return;
    const QString question = m_check.paymentQuestion(*m_member);
    // The question is asked only when CardCheck gives one. After the transactions screen the card
    // is read again, so payments made there are seen. Declining the question goes straight on to
    // the key check.
    if (!question.isEmpty() && m_dm.messages().confirm(question)) {
        openTransactions();
        readCard();
        if (!m_member)
            return;
    }
    // If the key check fails, the error is reported and the dialog stays open.
    const auto decision = m_check.checkKey(m_key->text(), true);
    if (!decision) {
        m_dm.ReportError(m_check.lastError());
        return;
    }
    switch (*decision) {
    // Needing a key sends the focus to the key box and leaves the dialog open for another try.
    case CardCheck::KeyDecision::NeedsKey:
        m_key->setFocus();
        return;
    case CardCheck::KeyDecision::InUse:
        m_dm.messages().showError(CardCheck::keyInUseText());
        return;
    case CardCheck::KeyDecision::Accepted:
        // The key box is rewritten to the form CardCheck stores before the dialog closes, so
        // anything reading the box after accept sees that form.
        m_key->setText(CardCheck::storedKey(m_key->text()));
        accept();
        return;
    }
}

// A default CardMember stands for no member, so one path fills or clears every label. Figures are
// blank rather than zero when there is no member. Hours show when either end is set, and the
// last-visit line shows only for a valid date.
void TFGiris::showMember() {
    const CardMember none;
    const CardMember& m = m_member ? *m_member : none;
    m_name->setText(m.firstName);
    m_name->setEnabled(m_member.has_value());
    m_surname->setText(m.surname);
    m_message->setText(m.entryMessage);
    m_period->setText(m_member ? deskCheckDay(m.start) + QStringLiteral(" - ") + deskCheckDay(m.end)
                               : QString());
    m_type->setText(m.typeName);
    m_personType->setText(m.personType);
    m_balance->setText(m_member ? RegionalFormats::formatNumber(m.balance, 2) : QString());
    m_extraBalance->setText(m_member ? RegionalFormats::formatNumber(m.extraBalance, 2) : QString());
    m_quota->setText(m_member ? QString::number(m.quota) : QString());
    m_used->setText(m_member ? QString::number(m.visitsInPeriod) : QString());
    m_hours->setText(m.fromHour.isEmpty() && m.toHour.isEmpty()
                         ? QString()
                         : m.fromHour + QStringLiteral(" - ") + m.toHour);
    m_lastVisit->setText(m.lastVisitDate.isValid()
                             ? QStringLiteral("Tarih : %1   Saat : %2   Anahtar No : %3   %4")
                                   .arg(deskCheckDay(m.lastVisitDate),
                                        m.lastVisitTime.time().toString("HH:mm"), m.lastVisitKey,
                                        m.lastVisitKind)
                             : QString());
    // With no member the byte array is empty, and the photo view gets a null image.
    const QByteArray picture = m_member ? MemberPhotos(m_dm.DB()).firstPhoto(m.id) : QByteArray();
    m_photo->setImage(QImage::fromData(picture));
}

void TFGiris::openTransactions() {
    // If the transactions screen is not registered, this does nothing, and finish still reads the
    // card again afterwards.
    if (!ScreenOpener::isRegistered(kDeskCheckTransactions))
        return;
    // The member id is handed over through DeskMemberText before the screen opens, with 0 when no
    // member is held.
    DeskMemberText::set(m_member ? m_member->id : 0);
    ScreenOpener::ShowForm(m_dm, kDeskCheckTransactions, 0, 0, true);
}

void TFGiris::openMemberCard() {
    // The member card opens filtered to this member's UYEID, and only when a member is held.
    if (m_member)
        ScreenOpener::ShowForm(m_dm, kDeskCheckMemberCard, 1, 0, false,
                               QStringLiteral("UYEID=%1").arg(m_member->id));
}

} // namespace mirava
