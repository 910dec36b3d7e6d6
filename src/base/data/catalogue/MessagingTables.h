#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Messaging: the address book.
class MessagingTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
