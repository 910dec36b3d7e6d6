/*
 * Lists every contract of one member, newest start date first, in a grid whose rows and columns
 * are fixed for this page and which has no filter row. The dataset is created closed, and its
 * filter is set from the member each time showMember is called. leave closes it again when the
 * page is left. The destructor is defined here, where TDDSet is a complete type, as the unique_ptr
 * needs.
 */
#include "members/MemberContractHistoryPage.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/ContractStore.h"
#include "members/MemberContracts.h"
#include "screens/TDBGrid.h"

#include <QVBoxLayout>

namespace mirava {

MemberContractHistoryPage::MemberContractHistoryPage(TFSDM& dm, QWidget* parent)
    : MemberSubPage(parent), m_contracts(std::make_unique<TDDSet>(dm.DB())) {
    m_contracts->eTableName = QStringLiteral("KRUYEUYELIK");
    m_contracts->eColumns = ContractStore::contractColumns();
    // Descending order on the start date puts the latest contract first.
    m_contracts->eOrder = QStringLiteral("BTARIH DESC");
    m_contracts->eAllowedUpdateKinds = 0;
    auto* layout = new QVBoxLayout(this);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName("DBGGecmis");
    m_grid->setDataset(m_contracts.get());
    m_grid->setFilterRowVisible(false);
    // Columns are shown with these captions in this order.
    const std::pair<const char*, const char*> columns[] = {{"SOZLESMENO", "Sözleşme No"},
                                                           {"SOZLESMETARIHI", "Sözleşme Tarihi"},
                                                           {"UYELIKTIPI", "Üyelik Tipi"},
                                                           {"BTARIH", "Başlangıç"},
                                                           {"STARIH", "Bitiş"},
                                                           {"FIILI_BTARIH", "Fiili Bitiş"},
                                                           {"UYEADI", "Üye"},
                                                           {"DOUBLE_ADI", "Duble Üye"},
                                                           {"FATURA_ADI", "Fatura Üyesi"},
                                                           {"REFERANS_ADI", "Referans"},
                                                           {"TUTAR", "Tutar"},
                                                           {"DOVIZ", "Döviz"},
                                                           {"AKTIF", "Aktif"}};
    m_grid->showColumns(columns);
    // Amounts show thousands grouping and two decimals, e.g. 1234.5 as 1,234.50 with the
    // separators of that format.
    m_grid->setDisplayFormat("TUTAR", QStringLiteral("###,##0.00"));
    layout->addWidget(m_grid);
}

MemberContractHistoryPage::~MemberContractHistoryPage() = default;

void MemberContractHistoryPage::showMember(TDDSet& member) {
    // The dataset is closed before the filter changes, so the new filter is applied when open
    // runs.
    m_contracts->close();
    m_contracts->eFilter = MemberContracts::ofMember(member.value("UYEID").toInt());
    // A failed open shows the dataset's error, and the grid stays empty.
    if (!m_contracts->open())
        ShowError(m_contracts->lastError());
}

void MemberContractHistoryPage::leave() {
    // Closing drops the rows, and the next showMember opens them again with a fresh filter.
    m_contracts->close();
}

} // namespace mirava
