#pragma once

namespace mirava {

// Registers the screens of users, groups, rights, branches and internal messages with the opener.
void registerUserScreens();

} // namespace mirava
