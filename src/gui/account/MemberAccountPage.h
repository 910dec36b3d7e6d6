#pragma once

#include "account/MemberAccountRows.h"
#include "members/MemberSubPage.h"

#include <memory>

namespace mirava {

class TDBGrid;
class TDDSet;
class TFSDM;

// "Hesap": the member's payments, invoices and desk rows, with what each does to the balance. A
// row marked "S.Kur" takes the rate of the member's currency on its day when it is saved.
class MemberAccountPage : public MemberSubPage {
    Q_OBJECT
public:
    MemberAccountPage(TFSDM& dm, TDDSet& member, QWidget* parent = nullptr);
    ~MemberAccountPage() override;

    void showMember(TDDSet& member) override;
    bool settle() override;
    void leave() override;
    TDDSet& rows() { return *m_rows; }
    void setPermitted(int kinds);

private:
    TFSDM& m_dm;
    TDDSet& m_member;
    MemberAccountRows m_rules;
    std::unique_ptr<TDDSet> m_rows;
    TDBGrid* m_grid;
};

} // namespace mirava
