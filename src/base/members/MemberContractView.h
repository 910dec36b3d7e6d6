#pragma once

namespace mirava {

class DbObjectInstaller;

// The view VWUYEUYELIK: for every member card, the running contract that ends first (as holder or
// second member), with its start UYEBASLAMA and actual end UYEBITIS; empty for members without one.
class MemberContractView {
public:
    static void install(DbObjectInstaller& installer);
};

} // namespace mirava
