#pragma once

#include <QString>

namespace mirava {

class TFSDM;

// Whether a simple dialog lets its user save. Simple dialogs check rights only where the working
// parameter asks for it and someone is logged in; then the add flag of the user group's USERD row
// for the dialog's caption decides, and without such a row any authority level above 0 may save.
class SimpleFormRights {
public:
    explicit SimpleFormRights(TFSDM& dm);

    // Whether rights apply to simple dialogs at all for the current login.
    bool checked();
    // The user group's right to save in the dialog of this caption. False as well when the rights
    // cannot be read: a dialog that cannot check must not save.
    bool canSave(const QString& caption);

private:
    TFSDM& m_dm;
};

} // namespace mirava
