#pragma once

#include "members/MemberSubPage.h"

#include <memory>

namespace mirava {

class FieldBinder;
class TDDSet;
class TFSDM;

// "Özgeçmiş": the member's medical history, one row per member; a member without one gets a new row
// on entering the page, kept with "&Medikal Özgeçmişi Kaydet".
class MemberHealthPage : public MemberSubPage {
    Q_OBJECT
public:
    MemberHealthPage(TFSDM& dm, TDDSet& member, QWidget* parent = nullptr);
    ~MemberHealthPage() override;

    void showMember(TDDSet& member) override;
    bool settle() override;
    void leave() override;
    bool save();
    TDDSet& history() { return *m_history; }
    void setPermitted(int kinds);

private:
    bool filledIn() const;

    std::unique_ptr<TDDSet> m_history;
    FieldBinder* m_binder;
};

} // namespace mirava
