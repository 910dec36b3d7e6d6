/*
 * Forwards each message routine to the current data module's message service, or to
 * ConsoleMessageService's instance while no data module exists, so the routines work even before
 * one is made.
 */
#include "datamodule/Messages.h"

#include "datamodule/TFSDM.h"
#include "foundation/ConsoleMessageService.h"

namespace mirava {

namespace {
IMessageService& service() {
    TFSDM* dm = TFSDM::current();
    return dm ? dm->messages() : ConsoleMessageService::instance();
}
} // namespace

void ShowMsg(const QString& text) {
    service().showMsg(text);
}
void ShowWarning(const QString& text) {
    service().showWarning(text);
}
void ShowError(const QString& text) {
    service().showError(text);
}
bool Confirm(const QString& text) {
    return service().confirm(text);
}
ConfirmResult Confirm3(const QString& text) {
    return service().confirm3(text);
}
void ShowWait(const QString& text) {
    service().showWait(text);
}
void HideWait() {
    service().hideWait();
}

} // namespace mirava
