/*
 * The desk's main page. A card box and an Oku button hand their text to one program-wide
 * entry-control function. refresh reads today's members inside and shows them both as photo cards
 * and as a table. Buttons open the guest and transaction screens by name. While no entry control
 * is set, the card box and button are disabled, and readCard and askExit do nothing. The inside
 * list is read again after each card, each exit and each transaction screen.
 */
#include "main/EntryPage.h"

#include "account/DeskMemberText.h"
#include "account/TFUYEMISAFIR.h"
#include "datamodule/TFSDM.h"
#include "entry/InsideMembers.h"
#include "foundation/FormatFloat.h"
#include "foundation/RegionalFormats.h"
#include "main/InsideMemberCards.h"
#include "main/QueryResultModel.h"
#include "screens/ScreenOpener.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Screen names looked up in the screen opener. The guest button and the transaction screen are
// used only when these names are registered.
const QString kGuests = QStringLiteral("TFUYEMISAFIR");
const QString kTransactions = QStringLiteral("TFISLEMGIR");
} // namespace

EntryPage::EntryControl& EntryPage::entryControl() {
    // One control for the whole program, made on first use. It is empty until setEntryControl is
    // called.
    static EntryControl control;
    return control;
}

void EntryPage::setEntryControl(EntryControl control) {
    entryControl() = std::move(control);
}

bool EntryPage::hasEntryControl() {
    return static_cast<bool>(entryControl());
}

EntryPage::EntryPage(TFSDM& dm, QWidget* parent) : QWidget(parent), m_dm(dm) {
    setObjectName("EntryPage");
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Kartınızı Okutunuz"), this);
    QFont big = label->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    label->setFont(big);
    m_card = new QLineEdit(this);
    m_card->setObjectName("edCard");
    m_card->setFont(big);
    m_card->setMinimumWidth(260);
    label->setBuddy(m_card);
    m_read = new QPushButton(QStringLiteral("Oku"), this);
    m_read->setObjectName("btnOku");
    auto* refreshButton = new QPushButton(QStringLiteral("Yenile"), this);
    refreshButton->setObjectName("btnYenile");
    bar->addWidget(label);
    bar->addWidget(m_card);
    bar->addWidget(m_read);
    bar->addWidget(refreshButton);
    // The guest button exists only if the guest screen is registered when the page is built.
    if (ScreenOpener::isRegistered(kGuests)) {
        auto* guests = new QPushButton(QStringLiteral("Üye Misafir"), this);
        guests->setObjectName("btnUyeMisafir");
        connect(guests, &QPushButton::clicked, this, &EntryPage::openGuests);
        bar->addWidget(guests);
    }
    bar->addStretch();
    layout->addLayout(bar);

    // The box and button are disabled once, at construction. The entry control must therefore be
    // set before the page is made for cards to be read.
    if (!hasEntryControl()) {
        // Entry control arrives with the entry screen; a read card would otherwise be lost silently.
        const QString why = QStringLiteral("Giriş-çıkış kontrolü bu kurulumda yok.");
        for (QWidget* w : {static_cast<QWidget*>(m_card), static_cast<QWidget*>(m_read)}) {
            w->setEnabled(false);
            w->setToolTip(why);
        }
    }
    connect(m_card, &QLineEdit::returnPressed, this, &EntryPage::readCard);
    connect(m_read, &QPushButton::clicked, this, &EntryPage::readCard);
    connect(refreshButton, &QPushButton::clicked, this, &EntryPage::refresh);

    // The photo cards start hidden. Choosing a member on them opens the transaction entry for that
    // member.
    m_cards = new InsideMemberCards(m_dm, this);
    m_cards->setVisible(false);
    connect(m_cards, &InsideMemberCards::memberChosen, this, &EntryPage::openTransactions);
    layout->addWidget(m_cards);

    m_model = new QueryResultModel(this);
    const QPair<const char*, const char*> captions[] = {{"UYEGELISID", "Giriş No"},
                                                        {"UYEID", "Üye No"},
                                                        {"TARIH", "Tarih"},
                                                        {"SAAT", "Giriş Saati"},
                                                        {"TIP", "Durum"},
                                                        {"MESAJ", "Mesaj"},
                                                        {"ANAHTARNO", "Anahtar No"},
                                                        {"KARTNO", "Kart No"},
                                                        {"ODANO", "Oda No"},
                                                        {"ADISOYADI", "Adı Soyadı"},
                                                        {"TEL", "Telefon"},
                                                        {"CEP", "Cep Telefonu"},
                                                        {"DTARIHI", "Doğum Tarihi"},
                                                        {"EVLILIKT", "Evlilik Tarihi"},
                                                        {"VIPSTATU", "VIP"},
                                                        {"UYELIKBORCU", "Üyelik Borcu"},
                                                        {"EXTRABORCU", "Extra Borcu"},
                                                        {"TOPLAMBORCU", "Toplam Borcu"},
                                                        {"BAKIYE", "Bakiye"}};
    for (const auto& c : captions)
        m_model->setCaption(QString::fromLatin1(c.first), QString::fromUtf8(c.second));
    m_model->setDateFields({"TARIH", "DTARIHI", "EVLILIKT"});
    // SAAT is read as a date-time and only its hours and minutes are shown. A null value shows as
    // blank.
    m_model->setFormatter("SAAT", [](const QVariant& v) {
        return v.isNull() ? QString() : QueryResult::toDateTime(v).time().toString("HH:mm");
    });
    // Makes a formatter for a given number format, trimming the padding. Debts use the debt
    // format, while extra debt and balance use the balance format.
    const auto amount = [](const QString& format) {
        return [format](const QVariant& v) { return FormatFloat(format, v.toDouble()).trimmed(); };
    };
    for (const char* field : {"UYELIKBORCU", "TOPLAMBORCU"})
        m_model->setFormatter(field, amount(InsideMembers::debtFormat()));
    for (const char* field : {"EXTRABORCU", "BAKIYE"})
        m_model->setFormatter(field, amount(InsideMembers::balanceFormat()));

    m_list = new QTableView(this);
    m_list->setObjectName("grdIceridekiler");
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    // A double click asks whether the member on that row should be let out.
    connect(m_list, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { askExit(index.row()); });
    layout->addWidget(m_list, 1);
}

void EntryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // refresh does nothing while the page is hidden, so the list is read each time the page is
    // shown.
    refresh();
}

void EntryPage::refresh() {
    // The list is read only while the page is on screen.
    if (!isVisible())
        return;
    QueryResult rows;
    InsideMembers inside(m_dm.DB());
    // Reads the members inside on today's date. On failure the error is reported and the list
    // keeps its old rows.
    if (!inside.read(QDate::currentDate(), rows)) {
        m_dm.ReportError(inside.lastError());
        return;
    }
    m_model->setRows(rows);
    m_cards->showMembers(rows);
    // The first column of the rows is hidden, but it stays in the model.
    m_list->hideColumn(0);
    m_list->resizeColumnsToContents();
}

void EntryPage::focusCardBox() {
    if (m_card->isEnabled())
        m_card->setFocus();
}

void EntryPage::readCard() {
    const QString card = m_card->text().trimmed();
    if (card.isEmpty() || !hasEntryControl())
        return;
    // Entry control gets the trimmed text. The list is then read again, and the box is cleared for
    // the next card. Empty text does nothing.
    entryControl()(card);
    refresh();
    m_card->clear();
}

void EntryPage::askExit(int row) {
    const QueryResult& rows = m_model->rows();
    if (row < 0 || row >= rows.rowCount() || !hasEntryControl())
        return;
    if (!m_dm.messages().confirm(QStringLiteral("Üye Çıkışı Yapılsın mı ?")))
        return;
    // An exit goes through the same entry control, with the card number of the row that was
    // clicked.
    entryControl()(rows.value(row, "KARTNO").toString());
    refresh();
}

int EntryPage::currentMember() const {
    const QModelIndex index = m_list->currentIndex();
    // Reads UYEID from the model row of the current index, or gives 0 when there is no current
    // index.
    return index.isValid() ? m_model->rows().value(index.row(), "UYEID").toInt() : 0;
}

void EntryPage::openTransactions(int memberId) {
    if (memberId <= 0 || !ScreenOpener::isRegistered(kTransactions))
        return;
    // The member is handed over through DeskMemberText before the transaction screen opens. The
    // list is read again once ShowForm returns.
    DeskMemberText::set(memberId);
    ScreenOpener::ShowForm(m_dm, kTransactions, 0, 0, true);
    refresh();
}

void EntryPage::openGuests() {
    const int member = currentMember();
    // New guests are written for the member whose guests are listed.
    ScreenOpener::ShowForm(m_dm, kGuests, 0, 0, false,
                           member ? QStringLiteral("UYEID=%1").arg(member) : QStringLiteral(" 1=1 "),
                           [member](QWidget& screen) {
                               if (auto* guests = qobject_cast<TFUYEMISAFIR*>(&screen))
                                   guests->setHostMember(member);
                           });
}

} // namespace mirava
