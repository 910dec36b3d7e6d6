#pragma once

#include "datamodule/Messages.h"
#include "foundation/MiravaError.h"

namespace mirava {

// Wraps a screen's command so that a refusal of its rules is shown where the command was given and
// leaves the screen usable: connect menus, keys and buttons through it.
template <typename Step> auto showingFailure(Step step) {
    return [step = std::move(step)] {
        try {
            step();
        } catch (const MiravaError& e) {
            ShowError(e.text());
        }
    };
}

} // namespace mirava
