#pragma once

#include "foundation/IMessageService.h"

#include <QString>

namespace mirava {

// The message boxes every rule calls by name; they go to the current data module's message service.
void ShowMsg(const QString& text);
void ShowWarning(const QString& text);
void ShowError(const QString& text);
bool Confirm(const QString& text);
ConfirmResult Confirm3(const QString& text);
void ShowWait(const QString& text);
void HideWait();

} // namespace mirava
