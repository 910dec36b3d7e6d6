#pragma once

namespace mirava {

class DbObjectInstaller;

// The member account's database objects: the visit list with each day's sales and payments.
class AccountDbObjects {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
