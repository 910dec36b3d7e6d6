/*
 * Declares the exercise group's three tables: members' body measurements by date, each member's
 * programme lines, and the exercise catalogue that those lines point into through EGZERSIZID. Only
 * the two member tables declare an identity key, while the catalogue's EGZERSIZID is a plain
 * integer.
 */
#include "data/catalogue/ExerciseTables.h"

namespace mirava {

// Texts whose size is not stated are 50 characters.

const CatalogueGroup& ExerciseTables::group() {
    // The function-local static is built on the first call, and every later call returns the same
    // object. C++ makes that first initialisation thread-safe.
    static const CatalogueGroup group{
        "Egzersiz",
        1,
        {
            TableDef{"UYEOLCUM",
                     {Ident("UYEOLCUMID"), Int("UYEID"), Dt("TARIH"), Flt("AGIRLIK"), Flt("OMUZ"),
                      Flt("GOGUS"), Flt("BEL"), Flt("KALCA"), Flt("UYLUK"), Flt("BICEPS"), Flt("BODYFATY"),
                      Flt("SIVIORANIY"), Flt("ICORGYAGY"), Flt("KASKUTLESI"), Flt("KEMIKKUTLESI"),
                      Flt("KALORIIHT"), Flt("FIZAKTIDERECESI")}},
            TableDef{"UYEEGZERSIZ",
                     {Ident("UYEEGZID"), Int("UYEID"), Int("EGZERSIZID"), Int("ADET"), Int("SEFER"),
                      Int("SIRA"), Int("GUN"), Txt("MAKINE", 30), Txt("ACIKLAMA", 50), Dt("BASLA"),
                      Dt("BITIR")}},
            TableDef{"EGZERSIZ",
                     {Int("EGZERSIZID"), Txt("GRUBU", 50), Txt("ADI", 100), Int("STDADET"),
                      Int("TEKRARSAYISI"), Txt("MAKINE", 30), Txt("FILM", 100), Blob("FOTO"),
                      Memo("ACIKLAMA")}},
        }};
    return group;
}

} // namespace mirava
