#pragma once

#include "members/MemberSubPage.h"

#include <memory>

namespace mirava {

class TDBGrid;
class TFSDM;

// "Geçmiş": every contract of the member, as holder or as second member, with the names of its members.
class MemberContractHistoryPage : public MemberSubPage {
    Q_OBJECT
public:
    explicit MemberContractHistoryPage(TFSDM& dm, QWidget* parent = nullptr);
    ~MemberContractHistoryPage() override;

    void showMember(TDDSet& member) override;
    void leave() override;
    TDDSet& contracts() { return *m_contracts; }

private:
    std::unique_ptr<TDDSet> m_contracts;
    TDBGrid* m_grid;
};

} // namespace mirava
