/*
 * Shows each question with " [e]" appended, then answers yes without reading any input.
 */
#include "YesMessageService.h"

namespace mirava {

bool YesMessageService::confirm(const QString& text) {
    showMsg(text + " [e]");
    return true;
}

ConfirmResult YesMessageService::confirm3(const QString& text) {
    showMsg(text + " [e]");
    return ConfirmResult::Yes;
}

} // namespace mirava
