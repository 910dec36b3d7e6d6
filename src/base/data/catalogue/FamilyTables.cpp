#include "data/catalogue/FamilyTables.h"

namespace mirava {

// Tables kept only for the family's other programs, which nothing here reads or writes, declare just
// their keys.

const CatalogueGroup& FamilyTables::group() {
    static const CatalogueGroup group{
        "Diger Programlar",
        1,
        {
            // The hotel programs' working date; this program always works on today.
            TableDef{"PTARIH", {Int("PTARIHID"), Dt("TARIH")}},
            TableDef{"OTEL", {Int("OTELID")}},
            TableDef{"SBIRIM", {Int("SBIRIMID")}},
            TableDef{"TAKVIM", {Int("TAKVIMID")}},
            TableDef{"DEPO", {Int("DEPOID")}},
            TableDef{"TBL_NOTLAR", {Int("TBL_NOTLARID")}},
            TableDef{"ISTAKIP", {Int("ISTAKIPID")}},
            TableDef{"ISTAKIPDEPARTMAN", {Int("ISTAKIPDEPARTMANID")}},
        }};
    return group;
}

} // namespace mirava
