/*
 * Declares the "Doviz" group at version 2 with three tables, built once on the first call.
 * DOVIZISL adds one column list, KODU then TARIH.
 */
#include "data/catalogue/CurrencyTables.h"

namespace mirava {

const CatalogueGroup& CurrencyTables::group() {
    // Its marker reads "Tablo Katalogu Doviz 2 Uygulandi"; raising the version makes the next
    // start apply these tables again.
    static const CatalogueGroup group{
        "Doviz",
        2,
        {
            TableDef{"DOVIZ", {Txt("KODU", 5), Txt("ADI", 25), Txt("TCMBKODU", 5)}},
            TableDef{"DOVIZISL",
                     {Ident("ID"), Dt("TARIH"), Txt("KODU", 5), Flt("KUR1"), Flt("KUR2"), Flt("KUR3"),
                      Flt("KUR4"), Flt("MBDOVSATIS"), Flt("MBEFALIS"), Flt("MBEFSATIS")},
                     {{"KODU", "TARIH"}}},
            TableDef{"DOVIZBOZISL",
                     {Ident("DOVIZBOZID"), Dt("TARIH"), Dt("SAAT"), Txt("ADOVIZKODU", 5), Flt("ADOVIZTUTAR"),
                      Txt("VDOVIZKODU", 5), Flt("VDOVIZTUTAR"), Txt("YETKILI", 15), Txt("ENO", 50),
                      Txt("ODANO", 15), Txt("ACIKLAMA", 50), Flt("TLTUTAR"), Int("SIRANO"), Flt("KUR"),
                      Txt("DEPT", 5)}},
        }};
    return group;
}

} // namespace mirava
