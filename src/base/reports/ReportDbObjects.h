#pragma once

namespace mirava {

class DbObjectInstaller;

// The views the report menu reads: VW_SPA_UYE_ISTATISTIK, one row per membership running today with
// the counts the distribution reports add up (a double membership counts two members).
class ReportDbObjects {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
