#pragma once

namespace mirava {

// Makes the currency screens known to the screen opener by class name.
class CurrencyScreens {
public:
    static void registerScreens();
};

} // namespace mirava
