/*
 * Shows the member's notes in an editable grid over its own UYENOTLAR dataset. The grid is
 * reopened with an UYEID filter each time a member is shown. settle commits the grid's pending
 * edit before saving the rows, and leave settles and then closes the dataset.
 */
#include "members/MemberNotesPage.h"

#include "data/TDDSet.h"
#include "datamodule/TFSDM.h"
#include "members/MemberSubRows.h"
#include "screens/TDBGrid.h"

#include <QVBoxLayout>

namespace mirava {

MemberNotesPage::MemberNotesPage(TFSDM& dm, TDDSet& member, QWidget* parent)
    : MemberSubPage(parent), m_notes(std::make_unique<TDDSet>(dm.DB())) {
    m_notes->eTableName = QStringLiteral("UYENOTLAR");
    // Notes that share a date are ordered by id, highest first, so the order stays the same
    // between openings.
    m_notes->eOrder = QStringLiteral("TARIH DESC, UYENOTID DESC");
    MemberSubRows::attach(*m_notes, member);
    auto* layout = new QVBoxLayout(this);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName("DBGNotlar");
    m_grid->setDataset(m_notes.get());
    m_grid->setEditable(true);
    m_grid->setNavigatorVisible(true);
    m_grid->setFilterRowVisible(false);
    m_grid->setShownFields({"TARIH", "YETKILI", "KONU", "NOTLAR", "OZELKOD"});
    for (const auto& [field, caption] : {std::pair{"TARIH", "Tarih"},
                                         {"YETKILI", "Yetkili"},
                                         {"KONU", "Konu"},
                                         {"NOTLAR", "Notlar"},
                                         {"OZELKOD", "Özel Kod"}})
        m_grid->setCaption(field, QString::fromUtf8(caption));
    layout->addWidget(m_grid);
}

MemberNotesPage::~MemberNotesPage() = default;

void MemberNotesPage::setPermitted(int kinds) {
    m_notes->setPermittedUpdateKinds(kinds);
}

void MemberNotesPage::showMember(TDDSet& member) {
    // The previous member's rows are saved and closed before the filter is replaced, so typing is
    // not carried over to the next member.
    leave();
    m_notes->eFilter = "UYEID = " + QString::number(member.value("UYEID").toInt());
    m_notes->open();
}

bool MemberNotesPage::settle() {
    // The cell being edited is handed to the dataset first; otherwise its text would be left out
    // of the save.
    m_grid->commitEdit();
    return MemberSubRows::save(*m_notes);
}

void MemberNotesPage::leave() {
    settle();
    m_notes->close();
}

} // namespace mirava
