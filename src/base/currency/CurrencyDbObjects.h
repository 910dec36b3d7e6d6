#pragma once

namespace mirava {

class DbObjectInstaller;

// The rate function every view, report and screen converts amounts through: FNGET_KUR(date,
// currency, rate number). The shared server keeps it as an SQL function; the embedded engine gets
// the same rules as a C++ function on every connection.
class CurrencyDbObjects {
public:
    // Once per process, before the first connection opens.
    static void registerFunctions();
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
