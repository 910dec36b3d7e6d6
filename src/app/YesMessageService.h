#pragma once

#include "foundation/ConsoleMessageService.h"

namespace mirava {

// A headless run told "--yes": every confirmation is answered yes, everything else is shown as on
// the console.
class YesMessageService : public ConsoleMessageService {
public:
    bool confirm(const QString& text) override;
    ConfirmResult confirm3(const QString& text) override;
};

} // namespace mirava
