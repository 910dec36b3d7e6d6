/*
 * Declares the screens group: FORMLAR holds one configuration row per screen, named by FORMADI,
 * and FORMDETAY holds design rows tied to a screen by that same FORMADI.
 */
#include "data/catalogue/ScreenTables.h"

namespace mirava {

const CatalogueGroup& ScreenTables::group() {
    // FORMLAR declares no numeric key, and FORMADI is the only column it shares with FORMDETAY.
    // Renaming or resizing it on one side alone would break the match between a screen and its
    // design rows.
    static const CatalogueGroup group{
        "Ekranlar",
        1,
        {
            TableDef{
                "FORMLAR",
                {Txt("FORMADI", 50),    Txt("CAPTION", 100),   Small("WSTATE"),      Int("MAXKAYIT"),
                 Txt("LBASLIK", 100),   Txt("KBASLIK", 100),   Txt("DBASLIK", 100),  Small("LGIRIS"),
                 Small("DGIRIS"),       Txt("TARIHALANI", 15), Int("TARIHARALIGI"),  Txt("TABALAN", 15),
                 Int("TABGENISLIK"),    Txt("TABSQL", 250),    Txt("TABS", 150),     Txt("ETABLENAME", 50),
                 Txt("ECOLUMNS", 100),  Txt("EORDER", 15),     Txt("EFILTER", 150),  Txt("ZORUNLUALAN", 100),
                 Txt("ETIKETLER", 250), Memo("RDBDDIZAYN"),    Memo("DBDDIZAYN"),    Int("WIDTH"),
                 Int("HEIGHT"),         Int("ETIKETPASIF"),    Int("TASARIMAKTIF"),  Int("KAYITSAYFASIAKTIF"),
                 Txt("DETAYTABLO", 30), Txt("DETAYKEY", 30),   Txt("MASTERKEY", 30), Memo("FSCRIPT"),
                 Memo("SCRIPTEVENTS"),  Txt("CLASSNAME", 50),  Int("KAYITAKTIF")}},
            // Removing a screen's design deletes its rows here by screen name.
            TableDef{"FORMDETAY", {Int("FORMDETAYID"), Txt("FORMADI", 50)}},
        }};
    // Static, so every caller sees the same group object.
    return group;
}

} // namespace mirava
