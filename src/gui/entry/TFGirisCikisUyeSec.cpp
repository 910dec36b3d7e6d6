/*
 * Builds the member choice dialog: one read-only table row per found member, in the order given,
 * with the first row selected so that an immediate OK picks the first member. OK, a double click
 * on a row and Cancel each end the dialog. Afterwards the caller reads currentMember, which maps
 * the table's current row back to the member vector by position.
 */
#include "entry/TFGirisCikisUyeSec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirava {

TFGirisCikisUyeSec::TFGirisCikisUyeSec(const QVector<EntryMember>& members, QWidget* parent)
    : QDialog(parent), m_members(members), m_list(new QTableWidget(int(members.size()), 4, this)) {
    setObjectName("FGirisCikisUyeSec");
    setWindowTitle(QStringLiteral("Üye Seç"));
    m_list->setObjectName("grdUyeler");
    m_list->setHorizontalHeaderLabels({QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                       QStringLiteral("TC.Kimlik No"), QStringLiteral("Kart No")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Row r of the table holds members[r]. currentMember depends on this, and sorting is not
    // turned on here, so the two orders stay the same.
    for (int r = 0; r < members.size(); ++r) {
        const EntryMember& m = members[r];
        const QString cells[] = {m.firstName, m.surname, m.identityNumber, m.cardNumber};
        for (int c = 0; c < 4; ++c)
            m_list->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    m_list->resizeColumnsToContents();
    // With no members there is no row to select, and currentMember then returns 0.
    if (!members.isEmpty())
        m_list->selectRow(0);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&Tamam"), this);
    ok->setObjectName("btnTamam");
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    cancel->setObjectName("btnVazgec");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 320);
}

int TFGirisCikisUyeSec::currentMember() const {
    const int row = m_list->currentRow();
    // Guards against there being no current row, where currentRow gives -1. 0 stands for no
    // member.
    return row >= 0 && row < m_members.size() ? m_members[row].id : 0;
}

} // namespace mirava
