#pragma once

namespace mirava {

class TFSDM;

// The invoice of a desk transaction ("Fatura Ya&z"): the template "UYEFAT.FR3" over the saved
// account row and its member.
class DeskInvoice {
public:
    static void print(TFSDM& dm, int accountRowId, int memberId);
};

} // namespace mirava
