/*
 * Lists the member's payment cards in a read-only table filled from PaymentCards, which reads them
 * with the configured SecretBox. m_cards stays row-aligned with the table, so the current row
 * indexes it directly. Adding and changing open a modal dialog whose result goes to saveCard, and
 * saving or deleting ends in reload, which rebuilds the list and the notice. m_secretsVisible
 * decides masking, m_writable gates every change, and the notice label reports a missing phrase or
 * unreadable cards.
 */
#include "members/PaymentCardsBox.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/PaymentCards.h"
#include "screens/CommandButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace mirava {

namespace {
// shownText indexes this order: columns 0 to 3 (number, holder, expiry, CVV2) are blanked for an
// unreadable card, and any column past 5 shows the type.
const QStringList kColumns{"Kart No", "Kart Sahibi", "Son Kullanma", "CVV2", "Varsayılan", "Banka", "Tipi"};

// Refusals travel as MiravaError to whoever catches them, such as the activated handler or
// saveCard's own try.
void refuse(const QString& text) {
    throw MiravaError(text);
}
} // namespace

PaymentCardsBox::PaymentCardsBox(TFSDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_notice = new QLabel(this);
    m_notice->setObjectName("lblKartUyari");
    m_notice->setWordWrap(true);
    m_notice->setVisible(false);
    m_table = new QTableWidget(0, int(kColumns.size()), this);
    m_table->setObjectName("tblKrediKartlari");
    m_table->setHorizontalHeaderLabels(kColumns);
    // Cells are never edited in place; changes go only through the dialog in editCard.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    // Enter and a double click both open the row for changing.
    connect(m_table, &QTableWidget::activated, this, [this] {
        try {
            // A refusal from editCard is shown as a warning instead of leaving the slot.
            editCard(false);
        } catch (const MiravaError& e) {
            ShowWarning(e.text());
        }
    });
    auto* bar = new QHBoxLayout;
    // The first button opens an empty card, the second the current row, and the third deletes the
    // current row.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Kart Ekle", [this] { editCard(true); }},
        {"Kartı Düzelt", [this] { editCard(false); }},
        {"Kartı Sil", [this] { removeCurrent(); }}};
    for (const auto& [text, command] : commands)
        bar->addWidget(new CommandButton(QString::fromUtf8(text), command, this));
    bar->addStretch();
    layout->addWidget(m_notice);
    layout->addWidget(m_table, 1);
    layout->addLayout(bar);
}

void PaymentCardsBox::setMember(int uyeid) {
    // The card page asks on every change of the member row's state; the cards change only with the member.
    if (uyeid == m_uyeid && m_loaded)
        return;
    m_uyeid = uyeid;
    reload();
}

void PaymentCardsBox::setWritable(bool writable) {
    // Takes effect at the next command; the list is not redrawn.
    m_writable = writable;
}

void PaymentCardsBox::reload() {
    // The list is emptied before reading, so member 0 or a failed read leaves it empty.
    m_cards.clear();
    m_table->setRowCount(0);
    m_loaded = true;
    // Rights are read again at each reload, so a change of rights shows the next time the list is
    // loaded.
    m_secretsVisible = PaymentCards::secretsVisible(m_dm);
    const std::optional<SecretBox> box = PaymentCards::configuredBox(m_dm);
    // Without a configured box the notice carries the no-phrase text; with one it starts empty.
    m_notice->setText(box ? QString() : PaymentCards::noPhraseText());
    if (m_uyeid > 0) {
        try {
            // A read error is shown and the list stays empty.
            m_cards = PaymentCards(m_dm.DB(), box).of(m_uyeid);
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
    }
    m_table->setRowCount(int(m_cards.size()));
    for (int r = 0; r < m_cards.size(); ++r) {
        for (int c = 0; c < kColumns.size(); ++c) {
            auto* item = new QTableWidgetItem(shownText(r, c));
            // An unreadable card gets the tooltip and the disabled text colour in every column.
            if (!m_cards.at(r).readable) {
                item->setToolTip(PaymentCards::unreadableText());
                item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
            }
            m_table->setItem(r, c, item);
        }
    }
    // The unreadable notice replaces the empty text only when a box is configured; with no box the
    // no-phrase text stays.
    if (box &&
        std::any_of(m_cards.begin(), m_cards.end(), [](const PaymentCard& card) { return !card.readable; }))
        m_notice->setText(unreadableNotice());
    // The label is shown only when one of the two texts was set.
    m_notice->setVisible(!m_notice->text().isEmpty());
}

QString PaymentCardsBox::shownText(int row, int column) const {
    const PaymentCard& card = m_cards.at(row);
    const bool secrets = m_secretsVisible;
    // For example, an unreadable card shows unreadableMark() in column 0 and empty cells in
    // columns 1 to 3, while default, bank and type still show.
    if (!card.readable && column <= 3)
        return column == 0 ? unreadableMark() : QString();
    switch (column) {
    case 0:
        return secrets ? card.number : PaymentCards::masked(card.number);
    case 1:
        return card.holder;
    case 2:
        return card.expiry;
    case 3:
        // An empty CVV2 stays empty even when hidden, so a blank cell means the card has none.
        return secrets ? card.cvv2 : (card.cvv2.isEmpty() ? QString() : QStringLiteral("***"));
    case 4:
        return card.isDefault ? QStringLiteral("Evet") : QString();
    case 5:
        return card.bank;
    default:
        // visaMaster 1 shows Master and any other value shows Visa, matching the dialog's combo
        // indexes 0 and 1.
        return card.visaMaster == 1 ? QStringLiteral("Master") : QStringLiteral("Visa");
    }
}

// The card is taken by value, and its memberId is overwritten with the shown member whatever the
// caller set. Rights are checked before the saved member, and the list reloads only after a
// successful save.
bool PaymentCardsBox::saveCard(PaymentCard card) {
    try {
        if (!m_writable)
            refuse(QStringLiteral("Kayıt değiştirme yetkiniz yok!"));
        if (m_uyeid <= 0)
            refuse(QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız"));
        card.memberId = m_uyeid;
        PaymentCards(m_dm.DB(), PaymentCards::configuredBox(m_dm)).save(card);
    } catch (const MiravaError& e) {
        ShowWarning(e.text());
        return false;
    }
    reload();
    return true;
}

bool PaymentCardsBox::removeCurrent() {
    const int row = m_table->currentRow();
    // No current row means no deletion and no message.
    if (row < 0 || row >= m_cards.size())
        return false;
    if (!m_writable)
        refuse(QStringLiteral("Kayıt silme yetkiniz yok!"));
    if (!Confirm("Seçili kart silinecektir. Emin misiniz ?"))
        return false;
    // Readability is not checked here, so an unreadable card can still be deleted.
    PaymentCards(m_dm.DB(), PaymentCards::configuredBox(m_dm)).remove(m_cards.at(row).id.toInt());
    reload();
    return true;
}

void PaymentCardsBox::editCard(bool adding) {
    if (!m_writable)
        refuse(QStringLiteral("Kayıt değiştirme yetkiniz yok!"));
    const int row = m_table->currentRow();
    // Changing with no current row ends silently.
    if (!adding && (row < 0 || row >= m_cards.size()))
        return;
    if (!adding && !m_cards.at(row).readable)
        refuse(PaymentCards::unreadableText());
    // Changing a stored card shows its secrets: only to whom may see them.
    if (!adding && !PaymentCards::secretsVisible(m_dm))
        refuse(QStringLiteral("Kart bilgilerini görme yetkiniz yok!"));
    // Adding starts from a default-built card; a changed card keeps its id, so the save updates
    // that same stored card.
    PaymentCard card = adding ? PaymentCard{} : m_cards.at(row);
    QDialog dialog(this);
    dialog.setWindowTitle("Kredi Kartı");
    auto* form = new QFormLayout(&dialog);
    auto* number = new QLineEdit(card.number, &dialog);
    auto* holder = new QLineEdit(card.holder, &dialog);
    auto* expiry = new QLineEdit(card.expiry, &dialog);
    auto* cvv2 = new QLineEdit(card.cvv2, &dialog);
    // The CVV2 is typed hidden.
    cvv2->setEchoMode(QLineEdit::Password);
    auto* bank = new QLineEdit(card.bank, &dialog);
    auto* kind = new QComboBox(&dialog);
    kind->addItems({"Visa", "Master"});
    // The combo index is the stored visaMaster value.
    kind->setCurrentIndex(card.visaMaster);
    auto* isDefault = new QCheckBox(&dialog);
    isDefault->setChecked(card.isDefault);
    form->addRow("Kart No", number);
    form->addRow("Kart Sahibi", holder);
    form->addRow("Son Kullanma", expiry);
    form->addRow("CVV2", cvv2);
    form->addRow("Banka", bank);
    form->addRow("Tipi", kind);
    form->addRow("Varsayılan", isDefault);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Every text field is trimmed before saving.
    card.number = number->text().trimmed();
    card.holder = holder->text().trimmed();
    card.expiry = expiry->text().trimmed();
    card.cvv2 = cvv2->text().trimmed();
    card.bank = bank->text().trimmed();
    card.visaMaster = kind->currentIndex();
    card.isDefault = isDefault->isChecked();
    // The result is dropped; saveCard shows its own warning when it refuses.
    saveCard(card);
}

} // namespace mirava
