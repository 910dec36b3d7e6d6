#pragma once

namespace mirava {

class TFSDM;

// "Kart Bas": the member card template "UYEKART.FR3" over the member, the member's photo and the
// membership running today.
class MemberCardReport {
public:
    static void print(TFSDM& dm, int memberId);
};

} // namespace mirava
