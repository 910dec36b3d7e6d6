#pragma once

#include "data/catalogue/CatalogueGroup.h"

namespace mirava {

// Members: the member card with its notes, health record and photos, the desk's side records (children
// in care, lost property, complaints, activities), the identity card and the stored payment cards.
class MemberTables {
public:
    static const CatalogueGroup& group();
};

} // namespace mirava
