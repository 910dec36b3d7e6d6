#pragma once

namespace mirava {

// Makes the member account screens known to the screen opener by class name.
class AccountScreens {
public:
    static void registerScreens();
};

} // namespace mirava
