/*
 * Collects a member for a quick sale in a form and turns it into a member id. The card field takes
 * a proposed number, a member picked from candidates that match the input, or free text. m_chosen
 * holds the id of a picked member and goes back to 0 when the card is retyped or a new number is
 * proposed. accept checks the required fields, then saves through m_quick with m_chosen and keeps
 * the returned id, which ask hands back. ask returns 0 when the hotel settings close the sale or
 * when the person cancels.
 */
#include "spa/QuickSaleDialog.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/ShowingFailure.h"
#include "spa/AgendaSettings.h"
#include "spa/SpaSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {

// Each text field is capped at the length given here, such as 3 characters for the nationality.
QLineEdit* quickSaleField(QWidget* parent, const char* name, int length) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(length);
    return edit;
}

// "Bulunan Kayıtlı Üyeler": one of several members is chosen; -1 when none is.
int chooseAmong(const QVector<MemberPanel::Member>& members, QWidget* parent) {
    // Runs a modal list of the candidates and returns the index into members of the chosen row.
    QDialog dialog(parent);
    dialog.setObjectName("FBulunanUyeler");
    dialog.setWindowTitle(QuickMember::candidatesCaption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(members.size(), 5, &dialog);
    table->setObjectName("grdUyeler");
    table->setHorizontalHeaderLabels({QStringLiteral("Kart No"), QStringLiteral("Adı"),
                                      QStringLiteral("Soyadı"), QStringLiteral("Oda No"),
                                      QStringLiteral("Telefon")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    for (int r = 0; r < members.size(); ++r) {
        const MemberPanel::Member& m = members[r];
        const QString cells[] = {m.cardNumber, m.firstName, m.surname, m.roomNumber, m.mobile};
        for (int c = 0; c < 5; ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first candidate is selected in advance, so "Tamam" without a click takes row 0.
    table->selectRow(0);
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click accepts with the clicked row already current.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    dialog.resize(520, 300);
    // A cancel gives -1; an accept gives the current row, which indexes the same members vector
    // because the rows were filled in its order.
    return dialog.exec() == QDialog::Accepted ? table->currentRow() : -1;
}

} // namespace

QuickSaleDialog::QuickSaleDialog(TFSDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_quick(dm.DB()) {
    setObjectName("FHizliSatis");
    setWindowTitle(QStringLiteral("Hızlı Satış"));
    auto* layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    layout->addLayout(m_form);

    m_card = quickSaleField(this, "edKartNo", 20);
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(m_card, 1);
    auto* propose = new QPushButton(QStringLiteral("..."), this);
    propose->setObjectName("btnKartNo");
    propose->setToolTip(QStringLiteral("Yeni kart numarası"));
    cardRow->addWidget(propose);
    m_form->addRow(QStringLiteral("Kart No :"), cardRow);
    m_firstName = quickSaleField(this, "edAdi", 50);
    m_form->addRow(QStringLiteral("Adı :"), m_firstName);
    m_surname = quickSaleField(this, "edSoyadi", 50);
    m_form->addRow(QStringLiteral("Soyadı :"), m_surname);
    m_room = quickSaleField(this, "edOdaNo", 10);
    m_form->addRow(QStringLiteral("Oda No :"), m_room);
    m_phone = quickSaleField(this, "edTelefon", 20);
    m_form->addRow(QStringLiteral("Telefon No :"), m_phone);
    m_note = quickSaleField(this, "edAciklama", 100);
    m_form->addRow(QStringLiteral("Açıklama :"), m_note);
    m_nationality = quickSaleField(this, "edUyruk", 3);
    m_form->addRow(QStringLiteral("Uyruk :"), m_nationality);
    m_agency = quickSaleField(this, "edAcenta", 50);
    m_form->addRow(QStringLiteral("Acenta :"), m_agency);
    m_gender = new QComboBox(this);
    m_gender->setObjectName("cbCinsiyet");
    // The blank first entry lets the gender stay unset; its empty data, like K and E for the
    // others, is what input() passes on.
    m_gender->addItem(QString(), QString());
    m_gender->addItem(QStringLiteral("Kadın"), QStringLiteral("K"));
    m_gender->addItem(QStringLiteral("Erkek"), QStringLiteral("E"));
    m_form->addRow(QStringLiteral("Cinsiyet :"), m_gender);
    // The room fields need the hotel's guest look-up, which this desk has no connection to.
    m_form->setRowVisible(m_room, false);

    auto* buttons = new QDialogButtonBox(this);
    auto* choose = buttons->addButton(QStringLiteral("Üye Seç..."), QDialogButtonBox::ActionRole);
    choose->setObjectName("btnUyeSec");
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole)->setObjectName("btnTamam");
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QuickSaleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(propose, &QPushButton::clicked, this, showingFailure([this] { proposeCard(); }));
    connect(choose, &QPushButton::clicked, this, showingFailure([this] { chooseMember(); }));
    // A card number typed by hand may belong to a member already.
    connect(m_card, &QLineEdit::textEdited, this, [this] { m_chosen = 0; });
    // Pressing Enter or leaving the card field with a non-blank card and no picked member searches
    // for candidates.
    connect(m_card, &QLineEdit::editingFinished, this, showingFailure([this] {
                if (m_chosen == 0 && !m_card->text().trimmed().isEmpty())
                    chooseMember();
            }));
}

int QuickSaleDialog::ask(TFSDM& dm, QWidget* parent) {
    // When withoutHotel answers Close for these settings, the dialog is never opened and 0 is
    // returned.
    if (QuickMember::withoutHotel(SpaSettings::read(dm).posCollects, AgendaSettings::read(dm).sendToFolio) ==
        QuickMember::HotelAbsence::Close) {
        ShowWarning(QuickMember::noHotelText());
        return 0;
    }
    QuickSaleDialog dialog(dm, parent);
    // 0 stands for no member, and the caller also gets it for a cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.memberId() : 0;
}

QLineEdit* QuickSaleDialog::field(const QString& objectName) const {
    // Finds a field by its object name, such as edKartNo; the result is null when no line edit has
    // that name.
    return findChild<QLineEdit*>(objectName);
}

void QuickSaleDialog::proposeCard() {
    m_card->setText(m_quick.proposeCardNumber());
    // A proposed number is a new card, so any member picked earlier no longer applies.
    m_chosen = 0;
}

void QuickSaleDialog::chooseMember() {
    // Candidates are looked up from everything typed so far, not only from the card.
    const QVector<MemberPanel::Member> found = m_quick.candidates(input());
    if (found.isEmpty())
        return;
    // One match with the very card number typed needs no list.
    if (found.size() == 1 && found.first().cardNumber == m_card->text().trimmed()) {
        take(found.first());
        return;
    }
    // Otherwise the list is shown, even for a single match whose card differs from the typed one;
    // a cancel leaves the form unchanged.
    if (const int row = chooseAmong(found, this); row >= 0)
        take(found[row]);
}

void QuickSaleDialog::take(const MemberPanel::Member& member) {
    // Only the card, names, room and phone are copied, and the note, nationality, agency and
    // gender keep what was typed. setText does not emit textEdited, so the m_chosen set below
    // survives.
    m_card->setText(member.cardNumber);
    m_firstName->setText(member.firstName);
    m_surname->setText(member.surname);
    m_room->setText(member.roomNumber);
    m_phone->setText(member.mobile);
    m_chosen = member.id;
}

QuickMember::Input QuickSaleDialog::input() const {
    // The fields are passed untrimmed, and the gender is the combo item's data, empty for the
    // blank entry.
    return {m_card->text(),        m_firstName->text(), m_surname->text(),
            m_room->text(),        m_phone->text(),     m_note->text(),
            m_nationality->text(), m_agency->text(),    m_gender->currentData().toString()};
}

void QuickSaleDialog::accept() {
    try {
        const QuickMember::Input typed = input();
        // A non-empty refusal is shown as a warning and the dialog stays open for the missing
        // fields.
        if (const QString refusal = QuickMember::requiredRefusal(typed); !refusal.isEmpty()) {
            ShowWarning(refusal);
            return;
        }
        // An m_chosen of 0 means no member was picked; the id that save returns is what ask gives
        // the caller.
        m_memberId = m_quick.save(typed, m_chosen);
    } catch (const MiravaError& e) {
        // A failed save is shown as an error and the dialog stays open; m_memberId is not set by
        // it.
        ShowError(e.text());
        return;
    }
    QDialog::accept();
}

} // namespace mirava
