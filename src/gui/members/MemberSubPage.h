#pragma once

#include <QWidget>

namespace mirava {

class TDDSet;

// A sub-page of the member card. Its rows are read only while it is shown, for the member shown.
class MemberSubPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The page is shown, or the member changed while it is: read the member's rows.
    virtual void showMember(TDDSet& member) = 0;
    // What was typed on the page is written. False when that failed: the user has been shown why and
    // the rows stay as typed, so whoever was about to leave the page stays and it can be saved again.
    virtual bool settle() { return true; }
    // The page is left or the card closes: what was typed is saved, and the rows are let go. Callers
    // that can still stay on the page settle() first.
    virtual void leave() = 0;
};

} // namespace mirava
