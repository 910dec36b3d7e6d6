#pragma once

#include <QString>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QWidget;

namespace mirava {

class TMiravaDB;

// Editors every card uses alike, so the same kind of field looks and reads the same on each card.
class CardEditors {
public:
    // A day in the program's format that can also be empty (shown blank).
    static QDateEdit* date(QWidget* parent);
    // An amount in the Turkish number format.
    static QDoubleSpinBox* amount(QWidget* parent, double minimum, int decimals);
    // A choice of rows: the query's first column is the stored id, its second the name shown; the
    // first item is empty. A failed read is shown and leaves only the empty item.
    static QComboBox* choices(QWidget* parent, TMiravaDB& db, const QString& sql);
};

} // namespace mirava
