#pragma once

namespace mirava {

class TFSDM;

// The invoice of a desk transaction ("Fatura Ya&z"): the template "UYEFAT.FR3" over the saved
// account row and its member.
class DeskInvoice {
public:
    // Throws MiravaError when the rows cannot be read or the report cannot be shown.
    static void print(TFSDM& dm, int accountRowId, int memberId);
};

} // namespace mirava
