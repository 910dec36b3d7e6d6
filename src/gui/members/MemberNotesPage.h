#pragma once

#include "members/MemberSubPage.h"

#include <memory>

namespace mirava {

class TDBGrid;
class TDDSet;
class TFSDM;

// "Özel": the member's private notes, newest first, edited in the list; a new note is dated today.
class MemberNotesPage : public MemberSubPage {
    Q_OBJECT
public:
    MemberNotesPage(TFSDM& dm, TDDSet& member, QWidget* parent = nullptr);
    ~MemberNotesPage() override;

    void showMember(TDDSet& member) override;
    bool settle() override;
    void leave() override;
    TDDSet& notes() { return *m_notes; }
    // The notes may be written as the card's rights allow.
    void setPermitted(int kinds);

private:
    std::unique_ptr<TDDSet> m_notes;
    TDBGrid* m_grid;
};

} // namespace mirava
