#pragma once

#include <QString>

namespace mirava {

// Copies a file to a new name, replacing an older copy; a failure is shown with the message box.
bool CopyFileTo(const QString& source, const QString& target);

} // namespace mirava
