#include "data/catalogue/CoreTables.h"

namespace mirava {

// Texts whose size is not stated are 50 characters.

const CatalogueGroup& CoreTables::group() {
    static const CatalogueGroup group{
        "Sistem",
        1,
        {
            TableDef{"SAYACLAR", {Txt("TABLENAME", 50), Int("SIRANO")}},
            TableDef{"CONFIG",
                     {Ident("CONFIGID"), Txt("PROGNAME", 50), Txt("SECTIONSTR", 200), Txt("KEYNAME", 200),
                      Txt("VALUESTR", 200), Small("TYPES"), Txt("ALTERNATIVES", 255)}},
            // The change log keeps only the first 15 characters of the user and the table, 25 of the record
            // number and 100 of the change summary; the field dump and timed statements are unbounded.
            TableDef{"LOG",
                     {Ident("LOGID"), Dt("TARIH"), Dt("SAAT"), Txt("USER", 15), Txt("ISLEM", 50),
                      Txt("TABLE", 15), Txt("KAYITNO", 25), Txt("DEGISIKLIK", 100), Memo("ICERIK1")}},
            TableDef{"GENELBILGI",
                     {Ident("GENELBILGIID"), Dt("TARIH"), Dt("SAAT"), Txt("FORMADI", 50), Int("KAYITNO"),
                      Txt("ACIKLAMA", 250), Txt("TUR", 15), Txt("YETKILI", 15)}},
        }};
    return group;
}

} // namespace mirava
