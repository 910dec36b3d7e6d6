#pragma once

#include "members/MemberContracts.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace mirava {

class TFSDM;

// The member's active contracts on the card's general page, with the freeze mark while one of them is
// frozen today, and "Yeni Sözleşme Oluştur" while the member has none.
class MemberContractsBox : public QWidget {
    Q_OBJECT
public:
    explicit MemberContractsBox(TFSDM& dm, QWidget* parent = nullptr);

    // 0: no member (or one still being added).
    void setMember(int memberId);
    void reload();
    const QVector<MemberContracts::Contract>& contracts() const { return m_contracts; }
    QString shownText(int row, int column) const;
    bool frozenMarkShown() const;
    bool newContractOffered() const;

Q_SIGNALS:
    void newContractRequested();

private:
    TFSDM& m_dm;
    int m_member = 0;
    QVector<MemberContracts::Contract> m_contracts;
    QTableWidget* m_table;
    QLabel* m_frozen;
    QPushButton* m_new;
};

} // namespace mirava
