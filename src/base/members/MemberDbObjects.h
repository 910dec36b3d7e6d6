#pragma once

namespace mirava {

class DbObjectInstaller;

// The member subsystem's views and triggers: the shared member look-up QUYEADSOYAD and the guard
// that keeps a stored payment card's ID as it was given.
class MemberDbObjects {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
