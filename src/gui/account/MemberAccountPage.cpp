/*
 * Shows a member's UYEISLEM rows in an editable grid on the member card. The page owns its
 * dataset, tied to the member through MemberSubRows and to the account rules through
 * MemberAccountRows, and reopens it filtered by UYEID whenever another member is shown. Leaving or
 * switching members saves pending edits first and then closes the dataset.
 */
#include "account/MemberAccountPage.h"

#include "account/AccountKindDelegate.h"
#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/MemberSubRows.h"
#include "screens/TDBGrid.h"

#include <QTableView>
#include <QVBoxLayout>

namespace mirava {

MemberAccountPage::MemberAccountPage(TFSDM& dm, TDDSet& member, QWidget* parent)
    : MemberSubPage(parent), m_dm(dm), m_member(member), m_rules(dm),
      m_rows(std::make_unique<TDDSet>(dm.DB())) {
    m_rows->eTableName = QStringLiteral("UYEISLEM");
    m_rows->eColumns = MemberAccountRows::columns();
    m_rows->eOrder = QStringLiteral("TARIH");
    MemberSubRows::attach(*m_rows, member);
    // The currency is read from the member each time the rules call the lambda, so it follows the
    // member currently shown.
    m_rules.attach(*m_rows, [this] { return m_member.value(QStringLiteral("UYEDOVIZ")).toString(); });

    auto* layout = new QVBoxLayout(this);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName("DBGHesap");
    m_grid->setDataset(m_rows.get());
    m_grid->setFilterRowVisible(false);
    m_grid->setDataColumn(QStringLiteral("ETKI"), false);
    m_grid->showColumns(
        std::initializer_list<std::pair<const char*, const char*>>{{"TARIH", "Tarih"},
                                                                   {"EVRAKNO", "Evrak No"},
                                                                   {"ACIKLAMA", "Açıklama"},
                                                                   {"GELIR", "Tahakkuk Eden"},
                                                                   {"TAHSILAT", "Ödenen"},
                                                                   {"FATURALANAN", "Faturalanan"},
                                                                   {"GERCEK", "Gerçekleşti"},
                                                                   {"KUR", "Kur"},
                                                                   {"SABITKUR", "S.Kur"},
                                                                   {"ISLEM", "Tipi"},
                                                                   {"ETKI", "Bakiye Etkisi"}});
    for (const char* amount : {"GELIR", "TAHSILAT", "FATURALANAN", "ETKI"})
        m_grid->setDisplayFormat(QString::fromLatin1(amount), QStringLiteral("###,###.##"));
    m_grid->setEditable(true);
    m_grid->setAutoColumnWidth(true);
    // The view parents the delegate, so Qt deletes it with the view; the delegate reads field
    // names from m_rows to find the kind column.
    m_grid->view()->setItemDelegate(new AccountKindDelegate(*m_rows, m_grid->view()));
    layout->addWidget(m_grid, 1);
}

// Defined here, where TDDSet is a complete type, as the unique_ptr member needs.
MemberAccountPage::~MemberAccountPage() = default;

void MemberAccountPage::setPermitted(int kinds) {
    m_rows->setPermittedUpdateKinds(kinds);
}

void MemberAccountPage::showMember(TDDSet& member) {
    // Pending edits of the previous member are saved before the filter changes.
    leave();
    m_rows->eFilter = MemberAccountRows::memberCondition(member.value(QStringLiteral("UYEID")).toInt());
    if (!m_rows->open())
        ShowError(m_rows->lastError());
}

bool MemberAccountPage::settle() {
    // A value still open in a cell editor reaches the dataset only after commitEdit, so saving
    // first would leave it out.
    m_grid->commitEdit();
    return MemberSubRows::save(*m_rows);
}

void MemberAccountPage::leave() {
    // The dataset is closed whatever settle returns.
    settle();
    m_rows->close();
}

} // namespace mirava
