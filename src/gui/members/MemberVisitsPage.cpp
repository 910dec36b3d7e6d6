/*
 * Shows a member's visit rows from UYEGELIS, newest first, with the row background chosen by visit
 * kind. Two buttons add an entry or an exit through MemberVisits, and a label shows how often the
 * member came between two dates, computed by VisitFrequency. m_member is the card's member row,
 * held by reference and read for its id, state and GIRISMESAJ. showMember reopens the rows with an
 * UYEID filter and recomputes the figure, and adding a visit rereads the rows and recomputes it
 * too.
 */
#include "members/MemberVisitsPage.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/MemberSubRows.h"
#include "members/MemberVisits.h"
#include "members/VisitFrequency.h"
#include "screens/CommandButton.h"
#include "screens/TDBGrid.h"

#include <QBrush>
#include <QColor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

MemberVisitsPage::MemberVisitsPage(TFSDM& dm, TDDSet& member, QWidget* parent)
    : MemberSubPage(parent), m_dm(dm), m_member(member), m_visits(std::make_unique<TDDSet>(dm.DB())) {
    m_visits->eTableName = QStringLiteral("UYEGELIS");
    // Only these columns are read into the grid's dataset.
    m_visits->eColumns = QStringLiteral("UYEGELISID, UYEID, TARIH, SAAT, TIP, MESAJ, ANAHTARNO, CIKISSAAT");
    m_visits->eOrder = QStringLiteral("TARIH DESC, SAAT DESC");
    MemberSubRows::attach(*m_visits, member);
    MemberVisits::protectPast(*m_visits);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // Each pair gives a button's text and whether it adds an entry. entry is copied into the
    // lambda, so each button keeps its own kind.
    const std::pair<const char*, bool> adds[] = {{"Giriş Ekle", true}, {"Çıkış Ekle", false}};
    for (const auto& [text, entry] : adds) {
        auto* button = new CommandButton(
            QString::fromUtf8(text), [this, entry = entry] { addVisit(entry); }, this);
        button->setObjectName(entry ? "btnGirisEkle" : "btnCikisEkle");
        bar->addWidget(button);
    }
    bar->addSpacing(24);
    // Both ends default to today, so the first figure covers only the current day unless setRange
    // or the user changes them.
    m_first = new QDateEdit(QDate::currentDate(), this);
    m_last = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* edit : {m_first, m_last}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat("dd.MM.yyyy");
    }
    m_first->setObjectName("edIlkTarih");
    m_last->setObjectName("edSonTarih");
    bar->addWidget(m_first);
    bar->addWidget(m_last);
    auto* compute = new CommandButton(
        "Hesapla", [this] { computeFrequency(); }, this);
    compute->setObjectName("btnHesapla");
    bar->addWidget(compute);
    m_frequency = new QLabel(this);
    m_frequency->setObjectName("lblSiklik");
    m_entries = new QLabel(this);
    m_entries->setObjectName("lblGirisSayisi");
    QFont bold = m_frequency->font();
    bold.setBold(true);
    m_frequency->setFont(bold);
    bar->addWidget(m_frequency);
    bar->addWidget(m_entries);
    bar->addStretch();

    m_grid = new TDBGrid(this);
    m_grid->setObjectName("DBGGelis");
    m_grid->setDataset(m_visits.get());
    m_grid->setFilterRowVisible(false);
    m_grid->setShownFields({"TARIH", "SAAT", "TIP", "MESAJ", "ANAHTARNO", "CIKISSAAT"});
    m_grid->setEditable(true);
    m_grid->setDisplayFormat("SAAT", "HH:MM");
    m_grid->setDisplayFormat("CIKISSAAT", "HH:MM");
    for (const auto& [field, caption] : {std::pair{"TARIH", "Tarih"},
                                         {"SAAT", "Saat"},
                                         {"TIP", "Tipi"},
                                         {"MESAJ", "Mesaj"},
                                         {"ANAHTARNO", "Anahtar No"},
                                         {"CIKISSAAT", "Çıkış"}})
        m_grid->setCaption(field, QString::fromUtf8(caption));
    // Only the background role is answered. A TIP equal to the entry kind's text gets the first
    // colour, and any other value, including empty, gets the second.
    m_grid->setRowLook([](const TDDSet& visits, int row, int role) -> QVariant {
        if (role != Qt::BackgroundRole)
            return {};
        const bool entry = visits.value(row, visits.fieldIndex("TIP")).toString() ==
                           MemberVisits::kindText(MemberVisits::Entry);
        return QBrush(entry ? QColor(0xDF, 0xF3, 0xE4) : QColor(0xFB, 0xE3, 0xD6));
    });
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);
}

MemberVisitsPage::~MemberVisitsPage() = default;

void MemberVisitsPage::setPermitted(int kinds) {
    m_visits->setPermittedUpdateKinds(kinds);
}

void MemberVisitsPage::setRange(const QDate& first, const QDate& last) {
    m_first->setDate(first);
    m_last->setDate(last);
}

void MemberVisitsPage::showMember(TDDSet& member) {
    leave();
    m_visits->eFilter = "UYEID = " + QString::number(member.value("UYEID").toInt());
    // A failed open is shown, but the figure is still computed, because VisitFrequency reads the
    // database itself rather than this dataset.
    if (!m_visits->open())
        ShowError(m_visits->lastError());
    computeFrequency();
}

bool MemberVisitsPage::settle() {
    m_grid->commitEdit();
    return MemberSubRows::save(*m_visits);
}

void MemberVisitsPage::leave() {
    settle();
    m_visits->close();
}

void MemberVisitsPage::computeFrequency() {
    // A member with no id, or one still being inserted, has no stored visits. Both labels are
    // emptied instead of keeping the previous member's figure.
    if (m_member.value("UYEID").isNull() || m_member.state() == TDDSet::State::Insert) {
        m_frequency->clear();
        m_entries->clear();
        return;
    }
    const VisitFrequency::Figure figure =
        VisitFrequency(m_dm.DB()).compute(m_member.value("UYEID").toInt(), m_first->date(), m_last->date());
    m_frequency->setText(figure.text);
    // For example, a figure with 12 entries shows "(12 Giriş)" next to its text.
    m_entries->setText(QStringLiteral("(%1 Giriş)").arg(figure.entries));
}

QString MemberVisitsPage::frequencyText() const {
    return m_frequency->text();
}

void MemberVisitsPage::addVisit(bool entry) {
    // Both checks run before anything is written. The visit is then written through MemberVisits,
    // with the member's GIRISMESAJ as its message, not through the grid's dataset.
    MemberSubRows::requireSavedMember(m_member);
    m_visits->requirePermitted(TDDSet::ukInsert);
    MemberVisits(m_dm.DB()).add(m_member.value("UYEID").toInt(),
                                entry ? MemberVisits::Entry : MemberVisits::Exit,
                                m_member.value("GIRISMESAJ").toString());
    // The rows are reread so the new visit appears, and the figure is recomputed to count it.
    m_visits->CloseOpen();
    computeFrequency();
}

} // namespace mirava
