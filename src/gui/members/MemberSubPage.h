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
    // The page is left or the card closes: what was typed is saved, and the rows are let go.
    virtual void leave() = 0;
};

} // namespace mirava
