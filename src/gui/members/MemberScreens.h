#pragma once

namespace mirava {

// Makes the membership definition screens known to the screen opener by class name.
class MemberScreens {
public:
    static void registerScreens();
};

} // namespace mirava
