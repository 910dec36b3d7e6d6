#pragma once

class QDateEdit;
class QDoubleSpinBox;
class QWidget;

namespace mirava {

// Editors every card uses alike, so the same kind of field looks and reads the same on each card.
class CardEditors {
public:
    // A day in the program's format that can also be empty (shown blank).
    static QDateEdit* date(QWidget* parent);
    // An amount in the Turkish number format.
    static QDoubleSpinBox* amount(QWidget* parent, double minimum, int decimals);
};

} // namespace mirava
