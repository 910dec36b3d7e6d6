#pragma once

namespace mirava {

class DbObjectInstaller;

// The contracts' database objects: the running contracts per person (VW_AKTIFUYELIK) and the
// freeze guard that holds for every workstation: freezes of one contract never overlap, and a
// freeze touching a month whose accrual is written can be neither added, changed nor removed.
class ContractDbObjects {
public:
    static constexpr const char* kOverlapText = "iç içe dondurma kaydı giremezsiniz!";
    static constexpr const char* kAccruedText =
        "Geçerli tarihlere ait dönemin tahakkuk işlemleri var! Dondurma kaydını değiştirimez/silemezsiniz.";

    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
