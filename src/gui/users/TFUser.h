#pragma once

#include "users/TFUserSimple.h"

namespace mirava {

// The full user definition: the simple card plus the authority level, e-mail, cost centres and the
// module pages of the family's other programs.
class TFUser : public TFUserSimple {
    Q_OBJECT
public:
    explicit TFUser(TFSDM& dm);
};

} // namespace mirava
