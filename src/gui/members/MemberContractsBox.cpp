/*
 * Shows a member's contracts that are active today in a read-only table, with a freeze label and a
 * "Yeni Sözleşme Oluştur" button above it. setMember reloads only when the id changes. reload asks
 * MemberContracts for the contracts active on the current date and fills one row per contract in
 * the column order of kContractColumns. It shows the freeze label when any contract has a
 * non-empty freeze text. The button appears only for a real member with no active contracts, and a
 * click is passed on as newContractRequested; shownText, frozenMarkShown and newContractOffered
 * read back what is on screen.
 */
#include "members/MemberContractsBox.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "screens/CommandButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Header captions; their order must match the texts array built in reload, because both are
// indexed by the same column number.
const char* const kContractColumns[] = {"Sözleşme No", "Üyelik Tipi",  "Başlangıç", "Bitiş",   "Üye",
                                        "Duble Üye",   "Fatura Üyesi", "Referans",  "İndirim", "Dondurma"};
}

MemberContractsBox::MemberContractsBox(TFSDM& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_table(new QTableWidget(this)), m_frozen(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    m_frozen->setObjectName("lblDondurma");
    m_frozen->setText("DONDURULDU");
    m_frozen->setStyleSheet("color: white; background: #2f6fb3; font-weight: bold; padding: 2px 8px;");
    m_frozen->setVisible(false);
    bar->addWidget(m_frozen);
    m_new = new CommandButton(
        "Yeni Sözleşme Oluştur", [this] { Q_EMIT newContractRequested(); }, this);
    m_new->setObjectName("btnYeniSozlesme");
    m_new->setVisible(false);
    bar->addWidget(m_new);
    bar->addStretch();
    layout->addLayout(bar);
    m_table->setObjectName("gridAktifSozlesmeler");
    m_table->setColumnCount(int(std::size(kContractColumns)));
    QStringList headers;
    for (const char* caption : kContractColumns)
        headers.append(QString::fromUtf8(caption));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumHeight(110);
    layout->addWidget(m_table);
}

void MemberContractsBox::setMember(int memberId) {
    // Setting the same id again runs no query; call reload directly to refresh the same member.
    if (memberId == m_member)
        return;
    m_member = memberId;
    reload();
}

void MemberContractsBox::reload() {
    // Cleared first so that member 0 or a failed query leaves an empty table rather than the
    // previous member's rows.
    m_contracts.clear();
    if (m_member != 0) {
        try {
            m_contracts = MemberContracts(m_dm.DB()).active(m_member, QDate::currentDate());
        } catch (const MiravaError& e) {
            // After an error the list stays empty, so no rows are shown and, for a nonzero member,
            // the new-contract button is offered.
            ShowError(e.text());
        }
    }
    m_table->setRowCount(int(m_contracts.size()));
    bool frozen = false;
    for (int r = 0; r < m_contracts.size(); ++r) {
        const MemberContracts::Contract& c = m_contracts.at(r);
        const QString texts[] = {c.number,
                                 c.type,
                                 c.start.toString("dd.MM.yyyy"),
                                 c.end.toString("dd.MM.yyyy"),
                                 c.member,
                                 c.second,
                                 c.payer,
                                 c.referrer,
                                 c.discount,
                                 c.frozen};
        for (int column = 0; column < int(std::size(texts)); ++column)
            m_table->setItem(r, column, new QTableWidgetItem(texts[column]));
        // One contract with a freeze text is enough: with three contracts where only the second
        // has one, the label is still shown.
        frozen = frozen || !c.frozen.isEmpty();
    }
    m_table->resizeColumnsToContents();
    m_frozen->setVisible(frozen);
    // Member 0 never gets the button, so a card still being added cannot offer a contract.
    m_new->setVisible(m_member != 0 && m_contracts.isEmpty());
}

QString MemberContractsBox::shownText(int row, int column) const {
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

bool MemberContractsBox::frozenMarkShown() const {
    // isHidden reflects only this label's own flag, so the answer holds even while the box itself
    // is not on screen.
    return !m_frozen->isHidden();
}

bool MemberContractsBox::newContractOffered() const {
    return !m_new->isHidden();
}

} // namespace mirava
